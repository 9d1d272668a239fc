// The saw's cuts for the workshop: each kind of cut in words, the totals per sheet and for
// the job, and the CSV of the cuts.

#include "design/saw_cuts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvanel::design {
namespace {

TEST(SawCuts, EachKindOfCutInWords) {
    struct Case {
        std::vector<int> path;
        bool across;
        CutAxis axis;
        int measuredFrom;
        const char* text;
    };
    const Case cases[]{
        {{}, true, CutAxis::X, 0, "Рез 3: поперёк листа, 486 мм от левого края листа"},
        {{}, false, CutAxis::Y, 0, "Рез 3: вдоль листа, 486 мм от верхнего края листа"},
        {{}, true, CutAxis::Y, 2, "Рез 3: поперёк листа, 486 мм от реза 2"},
        {{1}, true, CutAxis::Y, 2, "Рез 3: поперёк полосы 1, 486 мм от реза 2"},
        {{2}, false, CutAxis::Y, 0, "Рез 3: вдоль полосы 2, 486 мм от верхнего края листа"},
        {{2, 3}, true, CutAxis::X, 1, "Рез 3: поперёк куска 2.3, 486 мм от реза 1"},
        {{1, 2, 1}, false, CutAxis::X, 0, "Рез 3: вдоль куска 1.2.1, 486 мм от левого края листа"},
    };
    for (const Case& c : cases) {
        Cut cut;
        cut.step = 3;
        cut.axis = c.axis;
        cut.piece = {100, 200, 900, 1000};
        cut.at = c.axis == CutAxis::X ? 586 : 686; // 486 right of the piece's left or below its top edge
        cut.path = c.path;
        cut.across = c.across;
        cut.measuredFrom = c.measuredFrom;
        EXPECT_EQ(cutText(cut), c.text);
    }
}

// The edge each cut is measured from is the one the saw meets: the sheet's own left or top
// edge when the piece starts there, else the edge the named earlier cut of the sheet left
// (one kerf past it), a cut of the same direction whose line runs along the whole piece.
TEST(SawCuts, EachCutNamesTheEdgeItIsMeasuredFrom) {
    const std::vector<std::pair<std::vector<Part>, Sheet>> plans{
        {{{1108, 284}, {1108, 284}, {1108, 320}, {1108, 320}, {248, 320}, {133, 320}, {957, 320}},
         {2440, 1220, 3}},
        {std::vector<Part>(9, Part{500, 300}), {1600, 1000, 4}},
        {{{700, 400}, {650, 380}, {300, 200}, {300, 200}, {120, 90}, {1210, 100}}, {1250, 620, 3}},
    };
    for (const auto& [parts, sheet] : plans) {
        const Plan plan = pack(parts, sheet);
        ASSERT_FALSE(plan.cuts.empty());
        for (const Cut& c : plan.cuts) {
            SCOPED_TRACE(cutText(c));
            const std::int64_t edge = c.axis == CutAxis::X ? c.piece.x : c.piece.y;
            if (c.measuredFrom == 0) {
                EXPECT_EQ(edge, 0);
                continue;
            }
            ASSERT_LT(c.measuredFrom, c.step);
            const auto from = std::ranges::find_if(
                plan.cuts, [&](const Cut& e) { return e.sheet == c.sheet && e.step == c.measuredFrom; });
            ASSERT_NE(from, plan.cuts.end());
            EXPECT_EQ(from->axis, c.axis);
            EXPECT_EQ(from->at + sheet.kerf, edge);
            const std::int64_t low = c.axis == CutAxis::X ? c.piece.y : c.piece.x;
            const std::int64_t high = low + (c.axis == CutAxis::X ? c.piece.h : c.piece.w);
            EXPECT_LE(from->from, low);
            EXPECT_GE(from->to, high);
        }
    }
}

// Four parts tiling a sheet with one kerf between them: whichever way the saw starts,
// three cuts of 1603 mm in all; the CSV lists them in order.
TEST(SawCuts, TotalsAndCsv) {
    const Plan p = pack(std::vector<Part>(4, Part{500, 300}), {1003, 603, 3});
    ASSERT_EQ(p.sheets, 1);
    EXPECT_EQ(cutTotals(p).count, 3);
    EXPECT_EQ(cutTotals(p).length, 1603);
    const std::vector<std::string> lines = sheetCutLines(p, 0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "Лист 1: резов 3, общая длина 1603 мм");
    EXPECT_EQ(jobCutsText(cutTotals(p)), "Всего резов: 3, общая длина 1603 мм");

    const Plan two = pack(std::vector<Part>{{500, 300}, {497, 300}, {600, 300}}, {1000, 300, 3});
    ASSERT_EQ(two.sheets, 2);
    EXPECT_EQ(cutsCsv(two), "sheet,step,axis,at_mm,from_mm,to_mm\n"
                            "1,1,x,500,0,300\n"
                            "2,1,x,600,0,300\n");
    EXPECT_EQ(cutTotalsPerSheet(two).size(), 2u);
    EXPECT_EQ(cutsCsv(two, CsvStyle::Russian).substr(3, 8), "sheet;st");
}

} // namespace
} // namespace torvanel::design
