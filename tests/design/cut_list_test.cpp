// The cut list: every panel by itself, and identical panels gathered with their count.

#include "design/cut_list.h"
#include "tests/design/designs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvanel::design {
namespace {

// One expected row of the cut list. The defaulted comparison lets a whole list be checked with a
// single EXPECT_EQ; a group's members are left out and are checked by the last test.
struct Group {
    std::string name;
    std::int32_t first, second;
    int count;
    bool operator==(const Group&) const = default;
};

// Keeps the order of the list's groups, so comparing the result checks the order of the rows as
// well as their contents.
std::vector<Group> groupsOf(const CutList& list) {
    std::vector<Group> out;
    for (const CutGroup& g : list.groups)
        out.push_back({g.name, g.first, g.second, g.count});
    return out;
}

TEST(CutList, WorkedExampleGathersTheLidAndBaseAndEqualBoards) {
    const testing::Design example{1950, 115, 18, 320};
    // One list per layout, in layout order. A group stands where its first panel would: in the
    // first layout № 3 has the size of № 1, so both come before № 2.
    const std::vector<std::vector<Group>> expected{
        {{"Крышка, Дно", 1108, 284, 2},
         {"№ 1, № 3", 1108, 320, 2},
         {"№ 2", 248, 320, 1},
         {"№ 4", 133, 320, 1},
         {"№ 5", 957, 320, 1}},
        {{"Крышка, Дно", 1166, 284, 2},
         {"№ 1", 1033, 320, 1},
         {"№ 2", 248, 320, 1},
         {"№ 3", 1166, 320, 1},
         {"№ 4", 133, 320, 1},
         {"№ 5", 882, 320, 1},
         {"№ 6", 266, 320, 1}},
        {{"Крышка, Дно", 821, 417, 2},
         {"№ 1, № 3", 821, 320, 2},
         {"№ 2", 381, 320, 1},
         {"№ 4", 266, 320, 1},
         {"№ 5, № 6", 670, 320, 2}},
        {{"Крышка, Дно", 860, 417, 2},
         {"№ 1", 727, 320, 1},
         {"№ 2", 381, 320, 1},
         {"№ 3", 860, 320, 1},
         {"№ 4", 266, 320, 1},
         {"№ 5, № 6", 576, 320, 2},
         {"№ 7", 399, 320, 1}},
    };
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const CutList list = cutList(*testing::resultOf(layout, example));
        EXPECT_EQ(groupsOf(list), expected[static_cast<std::size_t>(layout)]);
        // The numbered boards plus the lid and base: 5 + 2 = 7 pieces in the first layout. It must
        // hold before the pieces are indexed below.
        ASSERT_EQ(list.pieces.size(), std::size_t(kLayouts[static_cast<std::size_t>(layout)].panels + 2));
        EXPECT_EQ(list.pieces[0].name, "Крышка");
        EXPECT_EQ(list.pieces[1].name, "Дно");
        // Boards are numbered from 1 after the two covers, so the last of 7 pieces is № 5.
        EXPECT_EQ(list.pieces.back().name, "№ " + std::to_string(list.pieces.size() - 2));
    }
}

TEST(CutList, GroupsCoverEveryPieceOnceWithItsOwnSizes) {
    for (const testing::Design& d : testing::kDesigns) {
        for (int layout = 0; layout < 4; ++layout) {
            const auto r = testing::resultOf(layout, d);
            if (!r) continue;
            const CutList list = cutList(*r);
            // How many times the groups name each piece, by its index in the list.
            std::vector<int> seen(list.pieces.size(), 0);
            for (const CutGroup& g : list.groups) {
                EXPECT_EQ(g.count, int(g.members.size()));
                for (std::size_t m : g.members) {
                    ++seen[m];
                    const PanelSize& p = list.pieces[m].panel;
                    // Sizes are compared as smaller and larger, so a panel of 284 x 1108 matches a
                    // group of 1108 x 284.
                    EXPECT_EQ(std::minmax(p.first, p.second), std::minmax(g.first, g.second)) << g.name;
                }
            }
            // A 0 would be a piece missing from the groups, a 2 one that is counted twice.
            EXPECT_TRUE(std::ranges::all_of(seen, [](int n) { return n == 1; }));
            // Panels of different sizes never share a line.
            for (std::size_t a = 0; a < list.groups.size(); ++a)
                for (std::size_t b = 0; b < a; ++b)
                    EXPECT_NE(std::minmax(list.groups[a].first, list.groups[a].second),
                              std::minmax(list.groups[b].first, list.groups[b].second));
        }
    }
}

} // namespace
} // namespace torvanel::design
