/*
 * Estimates a line's extent by adding up one width per UTF-8 character, chosen from its first
 * byte.
 */
#include "design/text_measure.h"

namespace torvanel::design {

TextSize EstimatedSansMeasure::measure(std::string_view utf8, double fontSize) const {
    double em = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue; // continuation byte of the character before
        if (c == ' ')
            em += 0.35;
        else if (c < 0x80)
            em += 0.62;
        else
            em += 0.78;
    }
    // For two digits, a space and an é at size 10: 2.37 em, so 23.7 wide and 12.5 high.
    return {em * fontSize, 1.25 * fontSize};
}

} // namespace torvanel::design
