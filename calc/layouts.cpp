#include "calc/layouts.h"

#include "calc/arith.h"

namespace torvanel {

// Layout T1: two channels, one partition, open at the right end of the upper channel;
// the line is closed at the right end of the lower channel, by № 4.
// Layout T2: as T1, the upper channel turning down between an inner end board and
// the right end wall. Layouts T3 and T4: the same with three channels, the line closed
// at the left end of the lowest channel, by № 2.
const std::array<Layout, 4> kLayouts{{
    {
        .kneeNumerator = {.pl = 1, .t = -2},
        .divisor = 2,
        .kneeCheck = false,
        .width = {.pw = 1, .t = 2, .k = 1},
        .depth = {.pw = 2, .t = 3},
        .panels = 5,
        .panelLength = {{
            {.bw = 1},          // 1 lower long wall
            {.t = -2, .bd = 1}, // 2 left end wall
            {.bw = 1},          // 3 upper long wall
            {.pw = 1, .t = 1},  // 4 right end wall of the lower channel
            {.k = 1},           // 5 partition
        }},
        .boards = {{
            {.x = {}, .y = {.t = -1, .bd = 1}},                                         // 1 lower long wall
            {.x = {}, .y = {.t = 1}, .standing = true},                                 // 2 left end wall
            {.x = {}, .y = {}},                                                         // 3 upper long wall
            {.x = {.pw = 1, .t = 1, .k = 1}, .y = {.pw = 1, .t = 1}, .standing = true}, // 4
            {.x = {.pw = 1, .t = 1}, .y = {.pw = 1, .t = 1}},                           // 5 (upper) partition
        }},
        .opening = {.x = {.t = -1, .bw = 1}, .y = {.t = 1}, .w = {.t = 1}, .h = {.pw = 1}},
        .closedEnd =
            {.x = {.t = 1, .k = 1}, .y = {.pw = -1, .t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.pw = 1}},
        .turn = {.x = {.t = 1}, .y = {.pw = 1, .t = 1}, .w = {.pw = 1}, .h = {.t = 1}},
    },
    {
        .kneeNumerator = {.pl = 1, .pw = -1, .t = -4},
        .divisor = 2,
        .kneeCheck = false,
        .width = {.pw = 2, .t = 3, .k = 1},
        .depth = {.pw = 2, .t = 3},
        .panels = 6,
        .panelLength = {{
            {.pw = 1, .t = 2, .k = 1}, // 1 lower long wall, up to panel 4
            {.t = -2, .bd = 1},        // 2 left end wall
            {.bw = 1},                 // 3 upper long wall
            {.pw = 1, .t = 1},         // 4 inner end board
            {.k = 1},                  // 5 partition
            {.t = -1, .bd = 1},        // 6 right end wall
        }},
        .boards = {{
            {.x = {}, .y = {.t = -1, .bd = 1}},                                         // 1 lower long wall
            {.x = {}, .y = {.t = 1}, .standing = true},                                 // 2 left end wall
            {.x = {}, .y = {}},                                                         // 3 upper long wall
            {.x = {.pw = 1, .t = 1, .k = 1}, .y = {.pw = 1, .t = 1}, .standing = true}, // 4
            {.x = {.pw = 1, .t = 1}, .y = {.pw = 1, .t = 1}},                           // 5 (upper) partition
            {.x = {.t = -1, .bw = 1}, .y = {.t = 1}, .standing = true},                 // 6 right end wall
        }},
        .opening = {.x = {.pw = 1, .t = 2, .k = 1}, .y = {.t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.t = 1}},
        .closedEnd =
            {.x = {.t = 1, .k = 1}, .y = {.pw = -1, .t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.pw = 1}},
        .turn = {.x = {.t = 1}, .y = {.pw = 1, .t = 1}, .w = {.pw = 1}, .h = {.t = 1}},
    },
    {
        .kneeNumerator = {.pl = 1, .pw = 1, .t = -3},
        .divisor = 3,
        .kneeCheck = true,
        .width = {.pw = 1, .t = 2, .k = 1},
        .depth = {.pw = 3, .t = 4},
        .panels = 6,
        .panelLength = {{
            {.bw = 1},          // 1 lower long wall
            {.t = -2, .bd = 1}, // 2 left end wall
            {.bw = 1},          // 3 upper long wall
            {.pw = 2, .t = 2},  // 4 right end wall
            {.k = 1},           // 5 upper partition
            {.k = 1},           // 6 lower partition
        }},
        .boards = {{
            {.x = {}, .y = {.t = -1, .bd = 1}},                                         // 1 lower long wall
            {.x = {}, .y = {.t = 1}, .standing = true},                                 // 2 left end wall
            {.x = {}, .y = {}},                                                         // 3 upper long wall
            {.x = {.pw = 1, .t = 1, .k = 1}, .y = {.pw = 1, .t = 1}, .standing = true}, // 4
            {.x = {.pw = 1, .t = 1}, .y = {.pw = 1, .t = 1}},                           // 5 (upper) partition
            {.x = {.t = 1}, .y = {.pw = 2, .t = 2}},                                    // 6 lower partition
        }},
        .opening = {.x = {.t = -1, .bw = 1}, .y = {.t = 1}, .w = {.t = 1}, .h = {.pw = 1}},
        .closedEnd = {.x = {.t = 1}, .y = {.pw = -1, .t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.pw = 1}},
        .turn = {.x = {.t = 1}, .y = {.pw = 1, .t = 1}, .w = {.pw = 1}, .h = {.t = 1}},
    },
    {
        .kneeNumerator = {.pl = 1, .pw = -1, .t = -6},
        .divisor = 3,
        .kneeCheck = true,
        .width = {.pw = 2, .t = 3, .k = 1},
        .depth = {.pw = 3, .t = 4},
        .panels = 7,
        .panelLength = {{
            {.pw = 1, .t = 2, .k = 1}, // 1 lower long wall, up to panel 4
            {.t = -2, .bd = 1},        // 2 left end wall
            {.bw = 1},                 // 3 upper long wall
            {.pw = 2, .t = 2},         // 4 inner end board
            {.k = 1},                  // 5 upper partition
            {.k = 1},                  // 6 lower partition
            {.t = -1, .bd = 1},        // 7 right end wall
        }},
        .boards = {{
            {.x = {}, .y = {.t = -1, .bd = 1}},                                         // 1 lower long wall
            {.x = {}, .y = {.t = 1}, .standing = true},                                 // 2 left end wall
            {.x = {}, .y = {}},                                                         // 3 upper long wall
            {.x = {.pw = 1, .t = 1, .k = 1}, .y = {.pw = 1, .t = 1}, .standing = true}, // 4
            {.x = {.pw = 1, .t = 1}, .y = {.pw = 1, .t = 1}},                           // 5 (upper) partition
            {.x = {.t = 1}, .y = {.pw = 2, .t = 2}},                                    // 6 lower partition
            {.x = {.t = -1, .bw = 1}, .y = {.t = 1}, .standing = true},                 // 7 right end wall
        }},
        .opening = {.x = {.pw = 1, .t = 2, .k = 1}, .y = {.t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.t = 1}},
        .closedEnd = {.x = {.t = 1}, .y = {.pw = -1, .t = -1, .bd = 1}, .w = {.pw = 1}, .h = {.pw = 1}},
        .turn = {.x = {.t = 1}, .y = {.pw = 1, .t = 1}, .w = {.pw = 1}, .h = {.t = 1}},
    },
}};

namespace {

struct Terms {
    std::int64_t pl, pw, t, k, bw, bd;
};

// Evaluated in 64 bits, where no sum of these few terms can overflow; the result
// must fit the 32-bit sizes of the cut list.
std::int32_t eval(const Linear& f, const Terms& x) {
    return toInt32(f.pl * x.pl + f.pw * x.pw + f.t * x.t + f.k * x.k + f.bw * x.bw + f.bd * x.bd);
}

} // namespace

std::int32_t kneeLength(const Layout& layout, const LayoutInput& in) {
    const std::int32_t n = eval(layout.kneeNumerator, {in.portLength, in.portWidth, in.wall, 0, 0, 0});
    return static_cast<std::int32_t>(roundEven(static_cast<Ext>(n) / layout.divisor));
}

LayoutSizes layoutSizes(const Layout& layout, const LayoutInput& in, std::int32_t knee) {
    LayoutSizes s;
    s.knee = knee;
    Terms x{in.portLength, in.portWidth, in.wall, knee, 0, 0};
    s.width = eval(layout.width, x);
    s.depth = eval(layout.depth, x);
    x.bw = s.width;
    x.bd = s.depth;
    for (int i = 0; i < layout.panels; ++i)
        s.panel[i] = eval(layout.panelLength[i], x);
    return s;
}

BoxResult boxResult(int layout, const LayoutInput& in, std::int32_t portHeight, std::int32_t boxHeight,
                    const LayoutSizes& sizes) {
    const Layout& l = kLayouts[static_cast<std::size_t>(layout)];
    BoxResult r;
    r.layout = layout;
    r.height = boxHeight;
    r.width = sizes.width;
    r.depth = sizes.depth;
    r.knee = sizes.knee;
    r.portHeight = portHeight;
    r.portWidth = in.portWidth;
    r.portLength = in.portLength;
    r.wall = in.wall;
    r.panelSlots[0] = {PanelRole::Lid, 0, sizes.width, sizes.depth};
    r.panelSlots[1] = {PanelRole::Base, 0, sizes.width, sizes.depth};
    for (int i = 0; i < l.panels; ++i)
        r.panelSlots[static_cast<std::size_t>(i) + 2] = {PanelRole::Board, i + 1, sizes.panel[i], portHeight};
    r.panelCount = static_cast<std::size_t>(l.panels) + 2;
    return r;
}

std::int64_t evaluate(const Linear& f, const BoxResult& r) {
    return f.pl * std::int64_t{r.portLength} + f.pw * std::int64_t{r.portWidth} + f.t * std::int64_t{r.wall} +
           f.k * std::int64_t{r.knee} + f.bw * std::int64_t{r.width} + f.bd * std::int64_t{r.depth};
}

} // namespace torvanel
