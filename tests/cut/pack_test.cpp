// Packing the panels on sheets: every panel placed once, inside its sheet, and one
// kerf away from every other part on the same sheet.

#include "cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvanel::cut;

namespace {

std::vector<Panel> panels(std::vector<std::pair<std::int32_t, std::int32_t>> sizes) {
    std::vector<Panel> out;
    for (auto [a, b] : sizes)
        out.push_back({"№ " + std::to_string(out.size() + 1), a, b, 1});
    return out;
}

void expectValid(const std::vector<Panel>& list, const Packing& p) {
    const SheetSize& s = p.sheet;
    ASSERT_EQ(p.placements.size(), list.size());
    std::vector<int> seen(list.size(), 0);
    double area = 0;
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const Placement& a = p.placements[i];
        ASSERT_LT(a.panel, list.size());
        ++seen[a.panel];
        const Panel& panel = list[a.panel];
        EXPECT_EQ(a.rect.w, a.rotated ? panel.second : panel.first);
        EXPECT_EQ(a.rect.h, a.rotated ? panel.first : panel.second);
        EXPECT_GE(a.sheet, 0);
        EXPECT_LT(a.sheet, p.sheets);
        EXPECT_GE(a.rect.x, 0);
        EXPECT_GE(a.rect.y, 0);
        EXPECT_LE(a.rect.x + a.rect.w, s.width) << panel.name;
        EXPECT_LE(a.rect.y + a.rect.h, s.height) << panel.name;
        area += double(panel.first) * panel.second;
        for (std::size_t j = 0; j < i; ++j) {
            const Placement& b = p.placements[j];
            if (a.sheet != b.sheet) continue;
            const bool apart =
                a.rect.x + a.rect.w + s.kerf <= b.rect.x || b.rect.x + b.rect.w + s.kerf <= a.rect.x ||
                a.rect.y + a.rect.h + s.kerf <= b.rect.y || b.rect.y + b.rect.h + s.kerf <= a.rect.y;
            EXPECT_TRUE(apart) << panel.name << " and " << list[b.panel].name << " closer than the kerf";
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 1) << list[i].name;
    std::vector<bool> used(static_cast<std::size_t>(p.sheets), false);
    for (const Placement& a : p.placements)
        used[static_cast<std::size_t>(a.sheet)] = true;
    for (bool u : used)
        EXPECT_TRUE(u) << "an empty sheet is counted";
    EXPECT_NEAR(p.materialPercent, area / (double(p.sheets) * s.width * s.height) * 100, 1e-9);
}

} // namespace

TEST(Pack, PlacementsAreValid) {
    struct Case {
        const char* what;
        std::vector<Panel> list;
        SheetSize sheet;
        int sheets; // the count a good packing reaches here
    };
    const std::vector<Case> cases{
        {"layout T4 of the worked example",
         panels({{860, 417},
                 {860, 417},
                 {727, 320},
                 {381, 320},
                 {860, 320},
                 {266, 320},
                 {576, 320},
                 {576, 320},
                 {399, 320}}),
         {},
         1},
        {"parts that only fit turned", panels({{1000, 2000}, {1200, 300}}), {2440, 1220, 3}, 1},
        {"exact fit at the sheet edges, kerf between", panels({{500, 300}, {497, 300}}), {1000, 300, 3}, 1},
        {"one kerf too wide for one sheet", panels({{500, 300}, {498, 300}}), {1000, 300, 3}, 2},
        {"many parts over several sheets, no kerf",
         panels(
             {{900, 600}, {900, 600}, {900, 600}, {900, 600}, {900, 600}, {400, 400}, {400, 400}, {100, 50}}),
         {1000, 1000, 0},
         5},
        {"wide kerf", panels({{300, 200}, {300, 200}, {300, 200}, {300, 200}}), {1000, 500, 50}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Packing p = pack(c.list, c.sheet);
        expectValid(c.list, p);
        EXPECT_EQ(p.sheets, c.sheets);
    }
}

TEST(Pack, RefusesWhatCannotBeCut) {
    EXPECT_THROW(pack(panels({{2441, 1221}}), {}), CutError);
    EXPECT_THROW(pack(panels({{2500, 100}}), {}), CutError);
    EXPECT_THROW(pack(panels({{100, 0}}), {}), CutError);
    EXPECT_THROW(pack(panels({{-3, 320}}), {}), CutError);
    try {
        pack(panels({{100, 100}, {1300, 1300}}), {});
        FAIL();
    } catch (const CutError& e) {
        EXPECT_NE(std::string(e.what()).find("№ 2"), std::string::npos);
    }
    EXPECT_EQ(pack({}, {}).sheets, 0);
}
