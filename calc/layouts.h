#pragma once
// The four labyrinth layouts as data: the panel sizes and where every numbered board
// and the opening sit in the section. Every size and position is a whole number of
// millimetres, a sum of the port length PL, the port width PW, the wall thickness T,
// the knee length K, the box width BW and the box depth BD with small integer factors.
//
// Section coordinates: x runs from the box's left outer face to the right, y from the
// outer face of the upper long wall (№ 3) downwards, both in mm; the lid and the base
// cover the whole section, BW by BD.

#include "calc/box_result.h"

#include <array>
#include <cstdint>

namespace torvanel {

// a*PL + b*PW + c*T + d*K + e*BW + f*BD
struct Linear {
    int pl = 0, pw = 0, t = 0, k = 0, bw = 0, bd = 0;
};

// A rectangle of the section whose corner and sides are linear forms.
struct LinearRect {
    Linear x, y, w, h;
};

// Where a numbered board lies: its corner nearest the section's origin; it is its
// panel's length long (along x, or along y when it stands) and T thick.
struct BoardPlace {
    Linear x, y;
    bool standing = false; // its length runs along y
};

struct Layout {
    Linear kneeNumerator; // N; the knee length K is round(N / divisor)
    int divisor;          // 2 for two channels, 3 for three
    bool kneeCheck;       // three-channel layouts must have knees of at least 1.5 PW
    Linear width;         // BW
    Linear depth;         // BD
    int panels;           // numbered panels, each PH high
    std::array<Linear, 7> panelLength;
    std::array<BoardPlace, 7> boards;
    LinearRect opening;   // where the line opens: PW across the channel, T through the wall
    LinearRect closedEnd; // the last PW x PW of the channel at the line's closed end
    LinearRect turn;      // the turn gap beside the upper partition: one channel width, PW, along x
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

// The typed result of layout index for its sizes, the port height and the box height.
BoxResult boxResult(int layout, const LayoutInput& in, std::int32_t portHeight, std::int32_t boxHeight,
                    const LayoutSizes& sizes);

// A linear form evaluated for a result's PL, PW, T, K, BW and BD, in 64 bits.
std::int64_t evaluate(const Linear& f, const BoxResult& r);

} // namespace torvanel
