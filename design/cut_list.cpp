/*
 * Names each panel of a box and gathers panels of equal size into groups. The pieces are filled in
 * completely first, because the groups refer to them by index.
 */
#include "design/cut_list.h"

#include "texts/design_texts.h"

#include <algorithm>

namespace torvanel::design {

std::string panelName(const PanelSize& panel) {
    switch (panel.role) {
    case PanelRole::Lid:
        return std::string(texts::kLid);
    case PanelRole::Base:
        return std::string(texts::kBase);
    case PanelRole::Board:
        break;
    }
    return std::string(texts::kPanelNumber) + std::to_string(panel.number);
}

CutList cutList(const BoxResult& result) {
    CutList list;
    for (const PanelSize& p : result.panels())
        list.pieces.push_back({p, panelName(p)});
    // Compares the sorted sizes, so 600 × 340 matches 340 × 600. The role plays no part: a board
    // as large as the lid joins its group.
    auto same = [](const PanelSize& a, const PanelSize& b) {
        return std::minmax(a.first, a.second) == std::minmax(b.first, b.second);
    };
    for (std::size_t i = 0; i < list.pieces.size(); ++i) {
        const PanelSize& p = list.pieces[i].panel;
        // Comparing with the first member is enough, since all members of a group share the same
        // two sizes.
        auto group = std::ranges::find_if(
            list.groups, [&](const CutGroup& g) { return same(list.pieces[g.members.front()].panel, p); });
        if (group == list.groups.end()) {
            list.groups.push_back({list.pieces[i].name, p.first, p.second, 1, {i}});
        } else {
            group->name += texts::kNameSeparator;
            group->name += list.pieces[i].name;
            ++group->count;
            group->members.push_back(i);
        }
    }
    return list;
}

} // namespace torvanel::design
