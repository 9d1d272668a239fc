// The line as drawn against the 2-D reference: the first three resonances of the air in
// the drawn section (rigid boards, p = 0 on the mouth's face) within 1 % for every
// layout over a table of designs; a straight channel at its own length; the worked
// example's boxes at their drawn tuning; the reference's convergence with its grid; and
// the paths read from the layouts.

#include "acoustics/drawn_line.h"
#include "calc/layouts.h"
#include "design/section.h"
#include "tests/acoustics/designs.h"
#include "tests/acoustics/section_modes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace torvanel::acoustics {
namespace {

using test::Design;

constexpr double kGridMm = 3; // the reference's cells, mm

design::SectionDrawing drawingOf(const BoxResult& box) {
    return design::sectionDrawing(box, design::EstimatedSansMeasure());
}

TEST(DrawnLine, StraightChannelResonatesAtItsLength) {
    for (double length : {1000.0, 2365.0, 4000.0}) {
        SCOPED_TRACE(length);
        const DrawnLine line({{PathPiece::Kind::Straight, length, 216, 0}}, 340);
        EXPECT_NEAR(line.acousticLengthMm(), length, 1e-3 * length);
        const std::vector<double> modes = line.resonancesHz(6 * line.firstResonanceHz());
        ASSERT_EQ(modes.size(), 3u);
        EXPECT_NEAR(modes[1], 3 * modes[0], 1e-3 * modes[1]);
        EXPECT_NEAR(modes[2], 5 * modes[0], 1e-3 * modes[2]);
    }
    // The reference holds the same for its straight channel.
    const test::SectionModes reference = test::straightChannelModes(2000, 216, kGridMm, 1);
    EXPECT_NEAR(test::kSoundSpeed * 1000 / (4 * reference.hz[0]), 2000, 2.0);
}

// The README's example (35 Hz: port length 2365 mm, channels 216 mm) as drawn in each
// layout: without the mouth's end correction it resonates at 32.0, 30.3, 28.6 and 26.9 Hz,
// far below the 36.4 Hz of the straight line of the port's length.
TEST(DrawnLine, ExampleBoxesResonateLowerThanTheStraightLine) {
    const double expected[] = {32.0, 30.3, 28.6, 26.9};
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const std::optional<BoxResult> box = test::resultOf(layout, test::kExample);
        ASSERT_TRUE(box);
        const std::optional<DrawnLine> line = DrawnLine::of(*box);
        ASSERT_TRUE(line);
        EXPECT_NEAR(line->firstResonanceHz(), expected[layout], 0.05);
        EXPECT_GT(line->acousticLengthMm(), box->portLength + box->portWidth);
    }
}

// The path each layout's boards leave: T1 turns once around its partition, T3 twice;
// T2 and T4 then turn down into the opening in the base.
TEST(DrawnLine, PathOfEachLayout) {
    using K = PathPiece::Kind;
    const std::vector<K> expected[] = {
        {K::Straight, K::Return, K::Straight},
        {K::Straight, K::Return, K::Straight, K::Corner, K::Straight},
        {K::Straight, K::Return, K::Straight, K::Return, K::Straight},
        {K::Straight, K::Return, K::Straight, K::Return, K::Straight, K::Corner, K::Straight},
    };
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const BoxResult box = *test::resultOf(layout, test::kExample);
        const DrawnLine line = *DrawnLine::of(box);
        std::vector<K> kinds;
        for (const PathPiece& p : line.pieces()) {
            kinds.push_back(p.kind);
            EXPECT_EQ(p.widthMm, box.portWidth);
            EXPECT_EQ(p.gapMm, p.kind == K::Return ? box.wall : 0);
        }
        EXPECT_EQ(kinds, expected[layout]);
        EXPECT_EQ(line.heightMm(), box.portHeight);
    }
}

// A box whose boards cross (a panel of negative size on T1 and T2 with a short port)
// has no path to model.
TEST(DrawnLine, NoPathThroughBoardsThatCross) {
    for (int layout : {0, 1}) {
        const Design shortPort{30, 216, 18, 340};
        const std::optional<BoxResult> box = test::resultOf(layout, shortPort);
        ASSERT_TRUE(box);
        EXPECT_FALSE(DrawnLine::of(*box)) << layout;
    }
}

// The reference converges as its grid is refined: halving the cells shrinks the step
// between two grids by more than half (the re-entrant corners at the partitions' ends
// make it a little slower than second order), and at 3 mm the first resonance lies
// within 0.05 % of the value extrapolated from the two finest grids.
TEST(Reference, ConvergesWithTheGrid) {
    const BoxResult box = *test::resultOf(0, {1000, 100, 18, 250});
    const design::SectionDrawing drawing = drawingOf(box);
    const double grids[] = {6, 4, 3, 2};
    std::vector<double> f;
    for (double h : grids)
        f.push_back(test::sectionModes(drawing, h, 1).hz[0]);
    const double order = std::log2((f[1] - f[0]) / (f[3] - f[2])); // 3 and 2 mm are 6 and 4 mm halved
    EXPECT_GT(order, 1.0);
    const double extrapolated = f[3] + (f[3] - f[2]) / (std::pow(grids[2] / grids[3], order) - 1);
    EXPECT_NEAR(f[2], extrapolated, 5e-4 * extrapolated);
}

struct Case {
    int layout;
    Design design;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "T" << c.layout + 1 << " PL " << c.design.portLength << " PW " << c.design.portWidth;
}

class AgainstReference : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstReference, FirstThreeResonancesWithinOnePercent) {
    const Case& c = GetParam();
    const std::optional<BoxResult> box = test::resultOf(c.layout, c.design);
    ASSERT_TRUE(box);
    const test::SectionModes reference = test::sectionModes(drawingOf(*box), kGridMm, 3);
    const std::optional<DrawnLine> line = DrawnLine::of(*box);
    ASSERT_TRUE(line);
    const std::vector<double> model = line->resonancesHz(1.2 * reference.hz[2]);
    ASSERT_GE(model.size(), 3u);
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(model[n], reference.hz[n], 0.01 * reference.hz[n]) << "resonance " << n + 1;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Design& d : test::referenceDesigns())
        for (int layout = 0; layout < 4; ++layout)
            if (test::resultOf(layout, d)) out.push_back({layout, d});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Designs, AgainstReference, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             std::string name = "T";
                             for (const auto& [text, value] : {std::pair{"", c.layout + 1},
                                                               {"_PL", int(c.design.portLength)},
                                                               {"_PW", int(c.design.portWidth)},
                                                               {"_T", int(c.design.wall)}})
                                 name.append(text).append(std::to_string(value));
                             return name;
                         });

} // namespace
} // namespace torvanel::acoustics
