/*
 * Looks up a control's opening text, answering number markers before searching the table.
 */
#include "calc/startup.h"

namespace torvanel::startup {

std::string_view startText(Ctl c) {
    if (isMarker(c)) return markerText(c);
    for (const StartText& s : kStartTexts)
        if (s.field == c) return s.text;
    return {};
}

} // namespace torvanel::startup
