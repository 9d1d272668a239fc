#pragma once
// The four labyrinth layouts as data. Every size is a whole number of millimetres,
// a sum of the port length PL, the port width PW, the wall thickness T, the knee
// length K, the box width BW and the box depth BD with small integer factors.

#include <array>
#include <cstdint>
#include <optional>

namespace torvanel {

// a*PL + b*PW + c*T + d*K + e*BW + f*BD
struct Linear {
    int pl = 0, pw = 0, t = 0, k = 0, bw = 0, bd = 0;
};

struct Layout {
    Linear kneeNumerator; // N; the knee length K is round(N / divisor)
    int divisor;          // 2 for two channels, 3 for three
    bool kneeCheck;       // three-channel layouts must have knees of at least 1.5 PW
    Linear width;         // BW
    Linear depth;         // BD
    int panels;           // numbered panels, each PH high
    std::array<Linear, 7> panelLength;
};

extern const std::array<Layout, 4> kLayouts;

// The whole result of one layout, every size within the 32-bit range.
struct LayoutSizes {
    std::int32_t knee = 0, width = 0, depth = 0;
    std::array<std::int32_t, 7> panel{};
};

struct LayoutInput {
    std::int32_t portLength, portWidth, wall;
};

// The knee length of a layout: round(N / divisor), halves to the even neighbour.
// Throws an ArithmeticFault (IntegerOverflow) when N leaves the 32-bit range.
std::int32_t kneeLength(const Layout& layout, const LayoutInput& in);

// Box width, depth and panel lengths for a knee length already checked.
// Throws an ArithmeticFault (IntegerOverflow) when a size leaves the 32-bit range.
LayoutSizes layoutSizes(const Layout& layout, const LayoutInput& in, std::int32_t knee);

} // namespace torvanel
