// The drivers' cut-outs: on the lower long wall (№ 1) of every layout, where the closed
// end's channel runs along the box's outline; centred on the channel's height, from the
// board closing the channel on, baskets apart; inside the board's face; each driver in the
// section through that board and clear of every other; on the sheets turned with their
// part; and said when they do not fit.

#include "design/cut_list.h"
#include "design/cut_list_csv.h"
#include "design/cut_outs.h"
#include "design/section.h"
#include "design/sheets.h"
#include "tests/design/designs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torvanel::design {
namespace {

bool overlapping(const Box& a, const Box& b) {
    return overlaps(a, b);
}

TEST(CutOuts, OnTheOuterBoardOfTheClosedEndsChannelInEveryLayout) {
    int fitting = 0, notFitting = 0;
    for (int layout = 0; layout < 4; ++layout)
        for (const testing::Design& design : testing::kDesigns)
            for (int count = 1; count <= 3; ++count) {
                const auto r = testing::resultOf(layout, design);
                if (!r) continue;
                SCOPED_TRACE(::testing::Message() << "T" << layout + 1 << ", port length "
                                                  << design.portLength << ", " << count << " drivers");
                const double basket = design.portHeight - 20, mountDia = basket - 25;
                const DriverMount mount{count, basket, mountDia, double(design.portWidth + design.wall - 5)};
                const DriverBoard board = driverBoard(*r, mount);
                const SectionDrawing d = sectionDrawing(*r, EstimatedSansMeasure(), &board);
                const PanelSize& panel = r->board(board.number);
                EXPECT_EQ(board.number, 1) << "the lower long wall";
                EXPECT_EQ(board.piece, 2u);

                // The board on the outline, beside the closed end's square.
                const DrawnBoard& drawn = d.boards[static_cast<std::size_t>(board.number - 1)];
                EXPECT_EQ(board.rect, drawn.rect);
                const bool atBottom = drawn.rect.y + drawn.rect.h == r->depth;
                EXPECT_TRUE(atBottom || drawn.rect.y == 0);
                EXPECT_TRUE(drawn.rect.y == d.closedEnd.y + d.closedEnd.h ||
                            drawn.rect.y + drawn.rect.h == d.closedEnd.y);

                // The channel along the board: the free stretch of the row of the section
                // just inside it that holds the closed end's square.
                const double row =
                    atBottom ? double(drawn.rect.y) - 0.5 : double(drawn.rect.y + drawn.rect.h) + 0.5;
                const double middle = double(d.closedEnd.x) + double(d.closedEnd.w) / 2;
                double lo = 0, hi = double(r->width);
                for (const DrawnBoard& b : d.boards) {
                    if (row < double(b.rect.y) || row > double(b.rect.y + b.rect.h)) continue;
                    if (double(b.rect.x + b.rect.w) <= middle) lo = std::max(lo, double(b.rect.x + b.rect.w));
                    if (double(b.rect.x) >= middle) hi = std::min(hi, double(b.rect.x));
                }
                // The closing board is the one the square touches.
                const bool closedOnTheRight = hi == double(d.closedEnd.x + d.closedEnd.w);
                EXPECT_TRUE(closedOnTheRight || lo == double(d.closedEnd.x));

                ASSERT_EQ(board.cutOuts.size(), static_cast<std::size_t>(count));
                ASSERT_EQ(d.drivers.size(), static_cast<std::size_t>(count));
                bool onTheRun = true;
                for (std::size_t i = 0; i < board.cutOuts.size(); ++i) {
                    const CutOut& c = board.cutOuts[i];
                    EXPECT_EQ(c.diameter, mountDia);
                    EXPECT_DOUBLE_EQ(c.centre.y, panel.second / 2.0) << "centred on the channel's height";
                    for (std::size_t j = 0; j < i; ++j)
                        EXPECT_GE(std::hypot(c.centre.x - board.cutOuts[j].centre.x,
                                             c.centre.y - board.cutOuts[j].centre.y),
                                  basket)
                            << "baskets overlap";
                    // In the section: the flange on the outer face, the body through the board.
                    const DrawnDriver& driver = d.drivers[i];
                    EXPECT_DOUBLE_EQ(driver.flange.x + driver.flange.w / 2,
                                     double(drawn.rect.x) + c.centre.x);
                    EXPECT_DOUBLE_EQ(driver.flange.w, basket);
                    EXPECT_DOUBLE_EQ(driver.body.w, mountDia);
                    EXPECT_DOUBLE_EQ(driver.body.h, mount.mountDepth);
                    EXPECT_FALSE(overlapping(driver.flange, toBox(d.outline)));
                    onTheRun = onTheRun && driver.flange.x >= lo && driver.flange.right() <= hi;
                }
                // The first basket starts at the board closing the channel, over the square.
                const Box& first = d.drivers.front().flange;
                EXPECT_DOUBLE_EQ(closedOnTheRight ? first.right() : first.x, closedOnTheRight ? hi : lo);
                EXPECT_TRUE(overlapping(toBox(d.closedEnd), d.drivers.front().body));

                EXPECT_EQ(board.fits, onTheRun);
                if (!board.fits) {
                    ++notFitting;
                    continue;
                }
                ++fitting;
                for (const CutOut& c : board.cutOuts)
                    EXPECT_TRUE(within({c.centre.x - basket / 2, c.centre.y - basket / 2, basket, basket},
                                       {0, 0, double(panel.first), double(panel.second)}))
                        << "a basket off the board's face";
                for (const DrawnDriver& driver : d.drivers) {
                    EXPECT_TRUE(overlapping(driver.body, toBox(drawn.rect))) << "not through its board";
                    for (const DrawnBoard& b : d.boards)
                        if (b.number != board.number) {
                            EXPECT_FALSE(overlapping(driver.body, toBox(b.rect))) << "into № " << b.number;
                        }
                }
            }
    EXPECT_GE(fitting, 20);
    EXPECT_GE(notFitting, 5);
}

// More drivers than the channel is long, or a basket taller than the channel: said, with
// the sizes needed and given.
TEST(CutOuts, DriversThatDoNotFitAreSaid) {
    const auto r = testing::resultOf(0, testing::kDesigns[0]); // T1: the channel is 1072 mm long, 320 high
    ASSERT_TRUE(r);
    const CutList list = cutList(*r);
    struct Case {
        DriverMount mount;
        bool fits;
    };
    for (const Case& c : {Case{{3, 300, 280, 150}, true}, Case{{4, 300, 280, 150}, false},
                          Case{{1, 330, 290, 150}, false}, Case{{1, 320, 290, 150}, true}}) {
        SCOPED_TRACE(c.mount.count);
        const DriverBoard board = driverBoard(*r, c.mount);
        EXPECT_EQ(board.fits, c.fits);
        EXPECT_EQ(fitText(board, list).empty(), c.fits);
    }
    const DriverBoard four = driverBoard(*r, {4, 300, 280, 150});
    EXPECT_DOUBLE_EQ(four.runTo - four.runFrom, 1072);
    EXPECT_EQ(fitText(four, list), "Динамики (4 шт., корзина ⌀300 мм) не помещаются на детали «№ 1»: нужно "
                                   "1200 x 300 мм, есть 1072 x 320 мм");
    EXPECT_EQ(cutOutLine(four, list), "№ 1 — вырез ⌀280 × 4");
    EXPECT_EQ(cutOutLine(driverBoard(*r, {1, 300, 282.5, 150}), list), "№ 1 — вырез ⌀282,5 × 1");
    EXPECT_EQ(cutListCsv(list, CsvStyle::Plain, &four).substr(cutListCsv(list).size()),
              "cutout,№ 1,280,,,4\n");
}

// On the sheets the cut-outs keep their place on the part, turned with it.
TEST(CutOuts, OnTheSheetsTurnedWithTheirPart) {
    const auto r = testing::resultOf(2, testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const CutList list = cutList(*r);
    LayoutOptions options;
    options.drivers = driverBoard(*r, {2, 300, 280, 150});
    int turned = 0, lying = 0;
    for (const Sheet& sheet : {Sheet{2440, 1220, 3}, Sheet{400, 2440, 3}}) {
        const SheetLayout sl = sheetLayout(list, sheet, EstimatedSansMeasure(), options);
        int found = 0;
        for (const SheetDrawing& d : sl.drawings)
            for (const SheetCutOut& c : d.cutOuts) {
                const SheetPart& part = d.parts[c.part];
                ASSERT_EQ(part.piece, options.drivers->piece);
                const CutOut& hole = options.drivers->cutOuts[static_cast<std::size_t>(found++)];
                const double u =
                    part.rotated ? c.centre.y - double(part.rect.y) : c.centre.x - double(part.rect.x);
                const double v =
                    part.rotated ? c.centre.x - double(part.rect.x) : c.centre.y - double(part.rect.y);
                EXPECT_DOUBLE_EQ(u, hole.centre.x);
                EXPECT_DOUBLE_EQ(v, hole.centre.y);
                EXPECT_EQ(c.diameter, hole.diameter);
                (part.rotated ? turned : lying)++;
                // The part's label keeps clear of its cut-outs.
                const Box round{c.centre.x - c.diameter / 2, c.centre.y - c.diameter / 2, c.diameter,
                                c.diameter};
                for (const SheetLabel& l : d.labels)
                    if (l.kind == SheetLabelKind::Part && &d.parts[l.part] == &part) {
                        EXPECT_FALSE(overlaps(l.extent, round)) << l.lines.front().text;
                    }
            }
        EXPECT_EQ(found, 2);
    }
    EXPECT_GT(turned, 0);
    EXPECT_GT(lying, 0);
}

} // namespace
} // namespace torvanel::design
