#pragma once
// The packer's plans as guillotine trees and the greedy packing; for the packer's own
// files only. Sizes are in units: every part and the sheet one kerf longer and wider
// than in mm (packing.cpp).

#include "design/packing.h"

#include <cstdint>
#include <span>
#include <vector>

namespace torvanel::design::packer {

using i64 = std::int64_t;

// A piece of a sheet in units: cut in two, holding one part, or left empty.
struct Node {
    enum class Kind { Empty, Part, Split };
    Rect piece;
    Kind kind = Kind::Empty;
    std::size_t part = 0;
    bool vertical = false; // a Split's cut runs top to bottom (a line x = at)
    i64 at = 0;            // where a Split's second piece starts, units from the sheet's corner
    int first = -1, second = -1;
};
using Tree = std::vector<Node>; // node 0 is the sheet
inline Node& at(Tree& t, int n) {
    return t[static_cast<std::size_t>(n)];
}
inline const Node& at(const Tree& t, int n) {
    return t[static_cast<std::size_t>(n)];
}

// Cuts node `n` `offset` units from its left (vertical) or top edge.
void split(Tree& t, int n, bool vertical, i64 offset);

// Real area of an empty piece of w x h units (none when it is no wider than the kerf).
i64 offcutArea(i64 w, i64 h, i64 k);

// Puts a part of w x h units into the corner of node n, trimming the piece to the part
// with one or two cuts; of the two orders, the one leaving the larger waste piece.
void putPart(Tree& t, int n, std::size_t part, i64 w, i64 h, i64 k);

// The greedy packing, the plan whenever the exact search gives none: orders by area, by
// longer side and by shorter side, both ways of splitting the rest of a piece; the
// packing with the fewest sheets, the first one found on a tie.
std::vector<Tree> greedy(std::span<const Part> parts, i64 sw, i64 sh, i64 k);

} // namespace torvanel::design::packer
