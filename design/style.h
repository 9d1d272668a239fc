#pragma once
// The drawings' one style: the colour, line width and dashes of every element of the
// section and the sheets, the dimension ticks and the halo under the board numbers. Every
// back-end (the SVG and DXF writers, the Qt painter) takes them from here and only
// translates them.
//
// Widths are in line units: one unit is an outline, one millimetre in the SVG writer and
// one device pixel (cosmetic) on screen. A dash pattern is in line widths, as QPen has it
// (the SVG writer multiplies by the width).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace torvanel::design {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "#rrggbb".
std::string hex(Rgb c);

struct Dash {
    double on = 0, off = 0; // line widths; on == 0: solid
    bool solid() const { return on <= 0; }
};

struct Stroke {
    Rgb colour;
    double width = 1; // line units
    Dash dash;
};

struct ElementStyle {
    std::optional<Rgb> fill; // none: not filled
    std::optional<Stroke> stroke;
};

enum class Element {
    // The section.
    Lid,           // the section's outline: the lid seen from above, dashed
    ClosedEnd,     // the closed end's square, when no driver is drawn
    Board,         // a numbered board
    Opening,       // where the line opens
    EndView,       // the box's right end
    EndBoard,      // the lid and the base in the end view
    EndOpening,    // the opening seen in the end view
    DriverFlange,  // a driver's flange on the board's outer face
    DriverBody,    // a driver's body in the channel
    DimensionLine, // dimension and extension lines
    DimensionTick, // the oblique ticks at a dimension's ends
    Leader,        // a thin line from a moved label to what it names
    // The sheets.
    Sheet,       // a plywood sheet
    Offcut,      // the reusable offcut
    OffcutHatch, // the offcut's hatching
    Part,        // a part on the sheet
    CutOut,      // a driver's cut-out, on a board or a part
    SawCut,      // a saw cut's line, through the middle of its kerf
};

// The styles, by element.
ElementStyle styleOf(Element element);

// The palette.
namespace palette {
inline constexpr Rgb kLidFill{0xdc, 0xec, 0xf7};
inline constexpr Rgb kLidLine{0x88, 0xaa, 0xaa};
inline constexpr Rgb kBoardFill{0xc8, 0x9b, 0x5e};
inline constexpr Rgb kBoardLine{0x5a, 0x3d, 0x1a};
inline constexpr Rgb kOpening{0xd0, 0x20, 0x20};
inline constexpr Rgb kClosedFill{0xf3, 0xd0, 0xd0};
inline constexpr Rgb kClosedLine{0xb0, 0x40, 0x40};
inline constexpr Rgb kDriverFill{0x50, 0x50, 0x58};
inline constexpr Rgb kDriverLine{0x20, 0x20, 0x24};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kLeader{0x60, 0x60, 0x60};
inline constexpr Rgb kSheetFill{0xf4, 0xea, 0xd8};
inline constexpr Rgb kOffcutFill{0xe4, 0xf0, 0xe0};
inline constexpr Rgb kOffcutLine{0x4a, 0x8a, 0x40};
inline constexpr Rgb kOffcutHatch{0x92, 0xc1, 0x8a};
inline constexpr Rgb kSawCut{0x1a, 0x4f, 0xa0};
inline constexpr Rgb kWhite{0xff, 0xff, 0xff};
inline constexpr Rgb kCutOutFill = kWhite;
} // namespace palette

// Text colours: black, the opening's name in the opening's colour, a saw cut's number in
// the cuts' colour; a white halo under the board numbers and the cut numbers.
inline constexpr Rgb kTextColour = palette::kBlack;
inline constexpr Rgb kOpeningTextColour = palette::kOpening;
inline constexpr Rgb kSawCutTextColour = palette::kSawCut;
inline constexpr Rgb kHaloColour = palette::kWhite;
inline constexpr Rgb kBackground = palette::kWhite;

// The half-length of a dimension's oblique tick, mm, for the drawing's font size.
inline double tickSize(double fontSize) {
    return fontSize / 3;
}

// The width of the white halo under a board's number, mm.
inline double haloWidth(double fontSize) {
    return std::max(0.5, fontSize / 6);
}

// The hatching's spacing in an offcut, mm.
inline double hatchStep(double fontSize) {
    return 4 * fontSize;
}

// A saw cut's number, as a share of the part labels' size.
inline constexpr double kSawCutFontShare = 0.6;

} // namespace torvanel::design
