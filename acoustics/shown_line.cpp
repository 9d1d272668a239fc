/*
 * Checks the field texts one at a time and fills in the line only after all four have passed, so
 * no partly read line is returned.
 */
#include "acoustics/shown_line.h"

namespace torvanel::acoustics {

ShownLine shownLine(const LineFields& f, const Separator& sep) {
    ShownLine out;
    // On failure this also records the field in out, so each check below can return out as it
    // stands; "0" fails like unreadable text.
    auto positive = [&](std::string_view text, LineField field) -> std::optional<double> {
        const std::optional<double> v = readReal(text, sep);
        if (v && *v > 0) return v;
        out.unread = field;
        return std::nullopt;
    };
    const auto cone = positive(f.coneArea, LineField::ConeArea);
    if (!cone) return out;
    const auto drivers = readInt(f.drivers);
    if (!drivers || *drivers <= 0) {
        out.unread = LineField::Drivers;
        return out;
    }
    const auto area = positive(f.lineArea, LineField::LineArea);
    if (!area) return out;
    const auto length = positive(f.lineLength, LineField::LineLength);
    if (!length) return out;
    Line line;
    line.coneAreaCm2 = *cone;
    line.drivers = *drivers;
    line.lineAreaCm2 = *area;
    line.lineLengthMm = *length;
    out.line = line;
    return out;
}

ShownLine shownLine(const MemoryWindow& w, const Calculator& calc) {
    // Positional: the order must match LineFields' members, as two swapped texts would still
    // compile.
    return shownLine({w.str(Ctl::EdSd), w.str(Ctl::SpEdNs), w.str(Ctl::EdPS), w.str(Ctl::EdPLen)},
                     calc.separator());
}

} // namespace torvanel::acoustics
