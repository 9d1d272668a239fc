// The tuning: where the line's input impedance peaks the cones stand still and the
// electrical impedance dips, drawn or straight, filled or not; the figures reported for
// the worked example; and the search for the quarter-wave length that tunes a box to a
// target, on step functions and on the main window's real calculation, checked against
// the 2-D reference of the new box with the mouth's end correction.

#include "acoustics/drawn_line.h"
#include "acoustics/tuning.h"
#include "design/section.h"
#include "tests/acoustics/calculation.h"
#include "tests/acoustics/designs.h"
#include "tests/acoustics/section_modes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

namespace torvanel::acoustics {
namespace {

std::shared_ptr<const DrawnLine> drawnExample(int layout) {
    return std::make_shared<const DrawnLine>(*DrawnLine::of(*test::resultOf(layout, test::kExample)));
}

double excursion(const Point& p) {
    return p.excursionMm;
}

// The cones stand still where the line's input impedance peaks: exactly so in a lossless
// line, whatever the voice coil's inductance. Loss and fill round the peak off, and the
// moving mass then pulls the excursion's minimum a little above it (by 0.8 % for a loss
// of 0.05 Np/m, 2.5 % for 8 kg/m³ of polyester over half the line).
TEST(Tuning, ConesStandStillAtTheTuning) {
    Fill polyester;
    polyester.densityKgM3 = 8;
    polyester.lengthMm = 1200;
    struct Case {
        const char* name;
        LineModel model;
        double leMh, loss, tolerance;
    };
    const Case cases[] = {
        {"straight", {}, 1.5, 0, 0.002},
        {"drawn T1", {drawnExample(0), {}}, 1.5, 0, 0.002},
        {"drawn T4", {drawnExample(3), {}}, 0, 0, 0.002},
        {"drawn T1, lossy", {drawnExample(0), {}}, 1.5, 0.05, 0.015},
        {"drawn T2, filled", {drawnExample(1), polyester}, 1.5, 0, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver driver = test::workedDriver();
        driver.leMh = c.leMh;
        driver.lossNpPerM = c.loss;
        const Response r(test::workedLine(), driver, c.model);
        const std::optional<double> tuning = r.line().tuningHz();
        ASSERT_TRUE(tuning);
        const auto dip = test::lowestDip(r, 0.8 * *tuning, 1.25 * *tuning, excursion);
        ASSERT_TRUE(dip);
        EXPECT_NEAR(dip->fHz, *tuning, c.tolerance * *tuning);
        EXPECT_GT(dip->fHz, (1 - 0.002) * *tuning);
    }
}

// With a plain resistive voice coil and an empty line the electrical impedance dips
// between its two lowest peaks at the tuning, drawn or straight.
TEST(Tuning, ImpedanceDipsAtTheTuning) {
    for (int layout = -1; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        const LineModel model{layout < 0 ? nullptr : drawnExample(layout), {}};
        const Response r(test::workedLine(), test::workedDriver(), model);
        const test::TwinPeaks t = test::twinPeaks(r);
        ASSERT_GT(t.upper.fHz, 0);
        EXPECT_NEAR(t.dip.fHz, *r.line().tuningHz(), 0.01 * t.dip.fHz);
    }
}

// The worked example in T1, as the tab reports it: "Настройка корпуса: 30,9 Гц (задано
// 35 Гц)"; and the straight line of the port's length tunes where the calculation aimed.
TEST(Tuning, FiguresOfTheExample) {
    const BoxResult box = *test::resultOf(0, test::kExample);
    const auto drawn = drawnExample(0);
    const LineFigures f = lineFigures(test::workedLine(), drawn.get(), LineModel{drawn, {}}, 0);
    EXPECT_EQ(f.lineLengthMm, box.portLength);
    EXPECT_NEAR(f.acousticLengthMm, 2690, 1);
    ASSERT_TRUE(f.tuningHz);
    EXPECT_NEAR(*f.tuningHz, 30.85, 0.05);
    ASSERT_TRUE(f.planeWaveLimitHz);
    EXPECT_NEAR(*f.planeWaveLimitHz, 344000.0 / (2 * 340), 1e-9);

    const LineFigures straight = lineFigures(test::workedLine(), drawn.get(), LineModel{}, 0);
    EXPECT_NEAR(straight.acousticLengthMm, f.acousticLengthMm,
                1e-9); // the drawn line's, whichever is modelled
    EXPECT_NEAR(*straight.tuningHz, 35.0, 0.05);
}

// ---- the search on step functions ------------------------------------------------

// A line whose acoustic length is the quarter-wave length plus 150 mm, in steps of
// `plateauMm` (0: no steps).
TuningOf stepped(double plateauMm, int* calls = nullptr) {
    return [=](double q) -> std::optional<double> {
        if (calls) ++*calls;
        const double l = plateauMm > 0 ? std::floor(q / plateauMm) * plateauMm : q;
        return 344000.0 / (4 * (l + 150));
    };
}

TEST(Match, StepFunctions) {
    struct Case {
        const char* name;
        double plateauMm, targetHz;
        bool reachable;
    };
    const Case cases[] = {
        {"smooth", 0, 41.3, true},
        {"whole millimetres", 1, 28.7, true},
        {"plateaus of 0.7 %", 20, 33.3, true},
        {"plateaus of 4 %, target between two", 100, 344000.0 / (4 * 2700), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        const TuningMatch m = matchTuning(c.targetHz, 2000, stepped(c.plateauMm, &calls));
        EXPECT_EQ(m.matched, c.reachable);
        EXPECT_EQ(m.evaluations, calls);
        EXPECT_LE(calls, 24);
        EXPECT_EQ(m.quarterWaveMm, std::round(m.quarterWaveMm));
        EXPECT_EQ(m.tuningHz, *stepped(c.plateauMm)(m.quarterWaveMm));
        if (c.reachable) {
            EXPECT_LE(std::abs(m.tuningHz / c.targetHz - 1), kMatchTolerance);
        } else { // between two plateaus the best is the nearer one
            EXPECT_NEAR(m.tuningHz, 344000.0 / (4 * 2750), 1e-9);
        }
    }
}

TEST(Match, BacksOffWhereNoBoxResults) {
    // No box beyond 2600 mm; the target needs 2450 mm, the first step overshoots.
    const TuningOf limited = [](double q) -> std::optional<double> {
        if (q > 2600) return std::nullopt;
        return 344000.0 / (4 * (q + 150));
    };
    const TuningMatch m = matchTuning(344000.0 / (4 * 2600), 800, limited);
    EXPECT_TRUE(m.matched);
    EXPECT_NEAR(m.quarterWaveMm, 2450, 13);

    const TuningMatch none = matchTuning(40, 5000, limited);
    EXPECT_FALSE(none.matched);
    EXPECT_EQ(none.evaluations, 1);
    EXPECT_EQ(none.quarterWaveMm, 5000);
}

// ---- the search on the main window's calculation ----------------------------------

struct Project {
    const char* name;
    test::Entries entries;
    int layout;
    double targetHz;
};

void PrintTo(const Project& p, std::ostream* os) {
    *os << p.name << " T" << p.layout + 1;
}

class MatchCalculation : public ::testing::TestWithParam<Project> {};

// The box the calculation gives for the quarter-wave length found resonates, in the 2-D
// reference with the model's end correction at the mouth (0.6 a, a the radius of the
// circle of the cross-section), within 1 % of the target.
TEST_P(MatchCalculation, ReferenceResonatesAtTheTarget) {
    const Project& p = GetParam();
    const auto boxFor = [&](double quarterWave) {
        test::Entries entries = p.entries;
        entries.emplace_back(Ctl::EdWLen, std::to_string(std::llround(quarterWave)));
        return test::calculate(entries, p.layout).box;
    };
    const TuningOf tuningOf = [&](double quarterWave) -> std::optional<double> {
        const std::optional<BoxResult> box = boxFor(quarterWave);
        if (!box) return std::nullopt;
        const std::optional<DrawnLine> drawn = DrawnLine::of(*box);
        if (!drawn) return std::nullopt;
        const Line line{490, 1, double(box->portWidth) * box->portHeight / 100, double(box->portLength)};
        return ModelledLine(line, LineModel{std::make_shared<const DrawnLine>(*drawn), {}}, 0).tuningHz();
    };
    const TuningMatch m = matchTuning(p.targetHz, 344000.0 / (4 * p.targetHz), tuningOf);
    ASSERT_TRUE(m.matched) << m.tuningHz << " Hz";
    EXPECT_LE(m.evaluations, 6);

    const BoxResult box = *boxFor(m.quarterWaveMm);
    const double endCorrection = 0.6 * std::sqrt(double(box.portWidth) * box.portHeight / std::numbers::pi);
    const test::SectionModes reference =
        test::sectionModes(design::sectionDrawing(box, design::EstimatedSansMeasure()), 3, 1, endCorrection);
    EXPECT_NEAR(reference.hz[0], p.targetHz, 0.01 * p.targetHz);
}

std::vector<Project> projects() {
    const test::Entries example{
        {Ctl::EdDcorz, "320"}, {Ctl::EdDmont, "290"}, {Ctl::EdHmont, "150"}, {Ctl::EdPHz, "35"}};
    const test::Entries small{{Ctl::EdSd, "220"},   {Ctl::EdDcorz, "210"}, {Ctl::EdDmont, "190"},
                              {Ctl::EdHmont, "90"}, {Ctl::EdPHz, "45"},    {Ctl::EdRatio, "1"}};
    const test::Entries large{{Ctl::EdSd, "1200"},   {Ctl::EdDcorz, "460"}, {Ctl::EdDmont, "440"},
                              {Ctl::EdHmont, "200"}, {Ctl::EdPHz, "25"},    {Ctl::EdBoxTh, "25"}};
    std::vector<Project> out;
    for (int layout = 0; layout < 4; ++layout) {
        out.push_back({"example", example, layout, 35});
        out.push_back({"small", small, layout, 45});
        out.push_back({"large", large, layout, 22});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Projects, MatchCalculation, ::testing::ValuesIn(projects()),
                         [](const ::testing::TestParamInfo<Project>& info) {
                             return std::string(info.param.name) + "_T" +
                                    std::to_string(info.param.layout + 1);
                         });

} // namespace
} // namespace torvanel::acoustics
