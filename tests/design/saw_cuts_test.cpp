// The saw's cuts for the workshop: each kind of cut in words, the totals per sheet and for
// the job, and the CSV of the cuts.

#include "saw_cuts.h"

#include <gtest/gtest.h>

namespace torvanel::design {
namespace {

TEST(SawCuts, EachKindOfCutInWords) {
    struct Case {
        std::vector<int> path;
        bool across;
        const char* text;
    };
    const Case cases[]{
        {{}, true, "Рез 3: поперёк листа, 486 мм"},
        {{}, false, "Рез 3: вдоль листа, 486 мм"},
        {{1}, true, "Рез 3: поперёк полосы 1, 486 мм"},
        {{2}, false, "Рез 3: вдоль полосы 2, 486 мм"},
        {{2, 3}, true, "Рез 3: поперёк куска 2.3, 486 мм"},
        {{1, 2, 1}, false, "Рез 3: вдоль куска 1.2.1, 486 мм"},
    };
    for (const Case& c : cases) {
        Cut cut;
        cut.step = 3;
        cut.axis = CutAxis::Y;
        cut.piece = {100, 200, 900, 1000};
        cut.at = 686; // 486 below the piece's top edge
        cut.path = c.path;
        cut.across = c.across;
        EXPECT_EQ(cutText(cut), c.text);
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
