#pragma once
// The drivers' place and their cut-outs. The drivers sit on the outer board of the first
// channel at the line's closed end: each through a round cut-out of its mounting diameter,
// its flange (the basket's diameter) on the board's outer face, its body reaching the
// mounting depth into the channel. The cut-outs are centred on the channel's height and
// spaced along the channel from the board closing it, one basket apart, so that no two
// baskets overlap.
//
// Which board that is comes from the layouts' geometry (calc/layouts.h): of the closed
// end's square, the side no board touches is where the channel runs on; of the two
// boards along that run, the one on the box's outline is the driver's board.
//
// A board's face: u along its first size (its length), from its end nearer the section's
// origin (its left end, or its upper end when it stands), v along its second size (the
// channel's height), from 0 to the port height. On a sheet the face lies as its part is
// placed: u along x, or along y when the part is turned.

#include "calc/box_result.h"
#include "design/cut_list.h"
#include "design/geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace torvanel::design {

// The drivers as the calculation has them (its working values), mm.
struct DriverMount {
    int count = 1;
    double basket = 0;        // the flange's diameter
    double mountDiameter = 0; // the cut-out's diameter
    double mountDepth = 0;    // from the flange's underside to the back of the magnet
};

struct CutOut {
    Point centre;      // on the board's face (u, v), mm
    double diameter{}; // mm
};

// A driver in the section, seen from above: its flange on the board's outer face and its
// body through the board into the channel.
struct DrawnDriver {
    Box flange; // the basket's diameter wide, outside the box
    Box body;   // the mounting diameter wide, the mounting depth deep from the outer face
};

struct DriverBoard {
    std::size_t piece = 0; // index into CutList::pieces (and BoxResult::panels())
    int number = 0;        // the board's number
    Rect rect;             // the board in the section
    DriverMount mount;
    std::vector<CutOut> cutOuts;      // one per driver, from the closed end on
    std::vector<DrawnDriver> drivers; // the same in the section
    // The stretch of the board's face open to the channel, along u, mm.
    double runFrom = 0, runTo = 0;
    // Every basket lies on that stretch and within the channel's height, none over another.
    bool fits = true;
};

// The drivers' board of a completed calculation and its cut-outs.
DriverBoard driverBoard(const BoxResult& result, const DriverMount& mount);

// "№ 1 — вырез ⌀290 × 2".
std::string cutOutLine(const DriverBoard& board, const CutList& list);

// Empty when the drivers fit; else "Динамики (2 шт., корзина ⌀320 мм) не помещаются на
// доске № 1: нужно 640 x 320 мм, есть 590 x 340 мм".
std::string fitText(const DriverBoard& board, const CutList& list);

// A diameter as the drawings write it: whole millimetres, else one decimal with a comma.
std::string diameterText(double mm);

} // namespace torvanel::design
