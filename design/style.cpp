/*
 * Turns an element of a drawing into its colours and line, through one switch that serves the
 * writers. Widths come from three shared constants and colours from the palette, so elements that
 * should look alike share a case or a constant. Nothing is kept between calls.
 */
#include "design/style.h"

#include <cstdio>

namespace torvanel::design {
namespace {

using namespace palette;

// Line widths, in line units.
constexpr double kOutline = 1, kHeavy = 2, kThin = 0.6;

} // namespace

// The buffer fits exactly: the hash, six digits and the closing zero. A component is at most 255,
// so two digits suffice.
std::string hex(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

ElementStyle styleOf(Element e) {
    switch (e) {
    case Element::Lid:
        return {kLidFill, Stroke{kLidLine, kOutline, {6, 4}}};
    case Element::ClosedEnd:
        return {kClosedFill, Stroke{kClosedLine, kOutline, {}}};
    case Element::Board:
    case Element::EndBoard:
    case Element::Part:
        return {kBoardFill, Stroke{kBoardLine, kOutline, {}}};
    case Element::Opening:
        // Two widths on and one and a half off, at width 2: dashes of 4 and gaps of 3 units.
        return {std::nullopt, Stroke{kOpening, kHeavy, {2, 1.5}}};
    case Element::EndView:
        return {kLidFill, Stroke{kBoardLine, kOutline, {}}};
    case Element::EndOpening:
        return {kWhite, Stroke{kOpening, kHeavy, {2, 1.5}}};
    case Element::DriverFlange:
    case Element::DriverBody:
        return {kDriverFill, Stroke{kDriverLine, kOutline, {}}};
    case Element::DimensionLine:
        return {std::nullopt, Stroke{kBlack, kThin, {}}};
    case Element::DimensionTick:
        return {std::nullopt, Stroke{kBlack, kOutline, {}}};
    case Element::Leader:
        return {std::nullopt, Stroke{kLeader, kThin, {}}};
    case Element::Sheet:
        return {kSheetFill, Stroke{kBoardLine, kHeavy, {}}};
    case Element::Offcut:
        return {kOffcutFill, Stroke{kOffcutLine, kOutline, {8, 5}}};
    case Element::OffcutHatch:
        return {std::nullopt, Stroke{kOffcutHatch, kThin, {}}};
    case Element::CutOut:
        return {kCutOutFill, Stroke{kBoardLine, kOutline, {}}};
    case Element::SawCut:
        return {std::nullopt, Stroke{kSawCut, kThin, {4, 3}}};
    }
    // Reached just for a value outside the enumerators: neither fill nor stroke.
    return {};
}

} // namespace torvanel::design
