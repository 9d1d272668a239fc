#pragma once
// The drawing of a box's section as a model, in millimetres, for any back-end to
// paint: the section of the labyrinth seen from above (x to the right along the box
// width, y downwards along its depth, the box's corner at 0, 0) with every numbered
// board at its place, the opening, the closed end of the line where the driver
// belongs and the channel width; beside it the view of the box's right end, BH wide,
// with the lid and the base; dimension lines for the width, depth and height; the
// board numbers and a caption under everything. Given the drivers' board (cut_outs.h),
// each driver is drawn where it sits, at its basket's size and its mounting depth, in
// place of the closed end's square.
//
// Labels are placed from measured text extents: none leaves the drawing's bounds and
// none overlaps another label or the caption. The margins around the box grow with
// the texts they hold.

#include "calc/box_result.h"
#include "design/cut_outs.h"
#include "design/geometry.h"
#include "design/text_measure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvanel::design {

struct DrawnBoard {
    std::size_t panel = 0; // index into BoxResult::panels()
    int number = 0;        // 1..7
    Rect rect;             // in the section, mm
    bool standing = false; // its length runs along y
};

enum class LabelKind { Number, Dimension, Opening, ClosedEnd, Caption };

struct Label {
    LabelKind kind = LabelKind::Number;
    std::string text;
    Point centre;        // where the text's middle is drawn, mm
    Box extent;          // the room it takes, margin included, mm
    bool leader = false; // drawn away from its anchor: a thin line joins them
    Point anchor;        // what the label names
};

// A dimension line between two points, with extension lines from the object.
struct Dimension {
    enum class Of { Width, Depth, Height, Channel } of = Of::Width;
    std::int64_t mm = 0;    // the measured length
    Point from, to;         // the dimension line itself, arrow tip to arrow tip
    Point fromBase, toBase; // where the extension lines start (on the object)
    std::size_t label = 0;  // index into SectionDrawing::labels
};

struct SectionDrawing {
    int layout = 0;
    double fontSize = 0;              // mm, the em height of every label
    Box bounds;                       // everything drawn lies inside, whole mm
    Rect outline;                     // the section: the lid's and the base's outline, BW x BD
    std::vector<DrawnBoard> boards;   // numbered boards, № 1 first
    Rect opening;                     // in the section: PW across the channel, T through the wall
    std::int64_t openingHeight = 0;   // mm, the port height PH (the opening's size across the section)
    Rect closedEnd;                   // the channel's last PW x PW at the closed end
    std::vector<DrawnDriver> drivers; // where they sit; none drawn: the closed end's square is
    Rect endView;                     // the right end of the box seen from the right: BH x BD
    Rect endLid, endBase;             // the lid and the base in the end view, T x BD
    bool openingInEndView = false;
    Rect endOpening;                   // in the end view when the line opens at the right end: PH x PW
    std::vector<Dimension> dimensions; // width, depth, height, channel
    std::vector<Label> labels;         // numbers, dimension texts, opening, closed end, caption (last)
};

// The drawing of a completed calculation; text extents come from the measure.
SectionDrawing sectionDrawing(const BoxResult& result, const TextMeasure& measure,
                              const DriverBoard* drivers = nullptr);

// "Раскладка T2", the drawing's title "Раскладка T2: разрез лабиринта и вид с правого
// торца, мм" (layout 0-based).
std::string layoutName(int layout);
std::string sectionTitle(int layout);

} // namespace torvanel::design
