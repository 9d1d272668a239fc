#pragma once
// The cut list of a calculated box: every panel by itself (to be placed on the
// sheets one by one) and the same panels with identical ones gathered into one line
// with their count (the lid and the base, equal boards), as a woodworker reads it.

#include "calc/box_result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvanel::design {

// One panel to cut, named as the window names it (the lid, the base, "№ 3").
struct CutPiece {
    PanelSize panel;
    std::string name;
};

// Identical panels: the same two sizes, in either order.
struct CutGroup {
    std::string name;                   // the members' names joined: "№ 1, № 3"
    std::int32_t first = 0, second = 0; // mm, as the first member has them
    int count = 0;
    std::vector<std::size_t> members; // indices into CutList::pieces, in cut-list order
};

struct CutList {
    std::vector<CutPiece> pieces; // lid, base, № 1 ...
    std::vector<CutGroup> groups; // in the order of each group's first member
};

// The panel's name in the window's cut list.
std::string panelName(const PanelSize& panel);

CutList cutList(const BoxResult& result);

} // namespace torvanel::design
