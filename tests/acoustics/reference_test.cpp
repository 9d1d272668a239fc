// The worked example against the figures of an independent computation, and the
// impedance dip of tuned lines, which must sit at the line's tuning frequency.

#include "acoustics/response.h"
#include "tests/acoustics/designs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace torvanel::acoustics {
namespace {

using test::tunedLengthMm;
using test::twinPeaks;
using test::workedDriver;
using test::workedLine;

Driver workedDriverWithLimits() {
    Driver d = workedDriver();
    d.xmaxMm = 15;
    d.peW = 500;
    return d;
}

double splMax(const Point& p) {
    return p.splMaxDb.value_or(std::numeric_limits<double>::quiet_NaN());
}

// A figure given to one decimal is met when the value lies within ±0.05 of it; any
// other figure within ±0.5 %.
struct Figure {
    const char* what;
    double fHz;
    double (*get)(const Point&);
    double expected;
    bool oneDecimal;
};

// The reference figures were given to one decimal. Two of them are one step low:
// the model gives 91.899 dB at 30 Hz and 124.753 dB at 40 Hz, which the reference
// wrote as 91.8 and 124.7, cutting the digits off rather than rounding. The table
// holds the rounded values.
const Figure kFigures[] = {
    {"SPL", 40, [](const Point& p) { return p.splDb; }, 100.0, true},
    {"SPL", 30, [](const Point& p) { return p.splDb; }, 91.9, true},
    {"excursion mm", 30, [](const Point& p) { return p.excursionMm; }, 0.96, false},
    {"mouth velocity m/s", 30, [](const Point& p) { return p.velocityMs; }, 0.54, false},
    {"max SPL", 20, splMax, 93.5, true},
    {"max SPL", 40, splMax, 124.8, true},
    {"max SPL", 80, splMax, 121.2, true},
    {"group delay ms", 40, [](const Point& p) { return p.groupDelayMs; }, 25.0, true},
};

TEST(WorkedExample, ReferenceFigures) {
    const Response r(workedLine(), workedDriverWithLimits());
    for (const Figure& fig : kFigures) {
        SCOPED_TRACE(std::string(fig.what) + " at " + std::to_string(fig.fHz) + " Hz");
        const double v = fig.get(r.at(fig.fHz));
        const double tolerance = fig.oneDecimal ? 0.05 : 0.005 * fig.expected;
        EXPECT_NEAR(v, fig.expected, tolerance);
    }
}

TEST(WorkedExample, ConeStandsStillAtTheTuning) {
    const Response r(workedLine(), workedDriver());
    EXPECT_LT(r.at(35).excursionMm, 0.02); // against 0.96 mm at 30 Hz
}

// At 20 and 40 Hz the cone reaches Xmax first, at 80 Hz the voice coil reaches Pe.
TEST(WorkedExample, WhichLimitSetsTheMaximum) {
    const Response r(workedLine(), workedDriverWithLimits());
    struct Case {
        double fHz;
        bool excursionLimited;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{80, false}}) {
        SCOPED_TRACE(c.fHz);
        const Point p = r.at(c.fHz);
        ASSERT_TRUE(p.splMaxDb);
        const double gain = std::pow(10.0, (*p.splMaxDb - p.splDb) / 20.0);
        if (c.excursionLimited)
            EXPECT_NEAR(p.excursionMm * gain, 15.0, 1e-9);
        else
            EXPECT_LT(p.excursionMm * gain, 15.0);
    }
}

// Well above the line's resonances the voice coil's inductance sets the phase of the
// impedance: with Le = 1.5 mH it is about +42° at 400 Hz, with a plain resistance about
// -9° (the moving mass, seen through the motor, looks like a capacitance).
TEST(WorkedExample, InductanceSetsThePhaseAt400Hz) {
    Driver d = workedDriver();
    EXPECT_NEAR(Response(workedLine(), d).at(400).zPhaseDeg, -9, 0.5);
    d.leMh = 1.5;
    EXPECT_NEAR(Response(workedLine(), d).at(400).zPhaseDeg, 42, 0.5);
}

// Reference: peaks near 19.7 and 45.6 Hz, the dip between them at 34.9 Hz. The model
// puts the dip at 34.973 Hz, which the reference again cut off to 34.9; the test holds
// it to 35.0 ± 0.05.
TEST(WorkedExample, ImpedancePeaksAndDip) {
    const test::TwinPeaks t = twinPeaks(Response(workedLine(), workedDriver()));
    EXPECT_NEAR(t.lower.fHz, 19.7, 0.05);
    EXPECT_NEAR(t.dip.fHz, 35.0, 0.05);
    EXPECT_NEAR(t.upper.fHz, 45.6, 0.05);
    EXPECT_GT(t.lower.value, 10 * t.dip.value);
    EXPECT_GT(t.upper.value, 10 * t.dip.value);
}

// A line cut to the tuning length stops the cones at its tuning frequency. With a
// plain resistive voice coil and a lossless line the impedance then falls to its dip
// between the two lowest peaks right there, whichever driver sits in the line.
struct TunedDesign {
    const char* name;
    double tuningHz;
    Line line; // lineLengthMm is filled in from the tuning
    Driver driver;
};

void PrintTo(const TunedDesign& d, std::ostream* os) {
    *os << d.name;
}

class TunedLine : public ::testing::TestWithParam<TunedDesign> {
  protected:
    Line tunedLine() const {
        Line line = GetParam().line;
        line.lineLengthMm = tunedLengthMm(GetParam().tuningHz, line.lineAreaCm2);
        return line;
    }
};

TEST_P(TunedLine, ImpedanceDipAtTheTuning) {
    const TunedDesign& d = GetParam();
    ASSERT_FALSE(firstInvalidInput(tunedLine(), d.driver));
    const test::TwinPeaks t = twinPeaks(Response(tunedLine(), d.driver));
    ASSERT_GT(t.upper.fHz, 0) << "fewer than two peaks";
    EXPECT_NEAR(t.dip.fHz, d.tuningHz, 0.01 * d.tuningHz);
    EXPECT_LT(t.lower.fHz, d.tuningHz);
    EXPECT_GT(t.upper.fHz, d.tuningHz);
}

// The voice coil's inductance pulls the impedance dip below the tuning (by 3 % for
// 1.5 mH with the two 12-inch drivers), but where the cones stand still is set by the
// line: the excursion's dip stays at the tuning.
TEST_P(TunedLine, ExcursionDipAtTheTuningWithInductance) {
    const TunedDesign& d = GetParam();
    Driver driver = d.driver;
    driver.leMh = 1.5;
    const auto dips = test::extrema(Response(tunedLine(), driver), 0.8 * d.tuningHz, 1.25 * d.tuningHz,
                                    [](const Point& p) { return p.excursionMm; });
    const test::Extremum* lowest = nullptr;
    for (const test::Extremum& e : dips)
        if (!e.peak && (!lowest || e.value < lowest->value)) lowest = &e;
    ASSERT_TRUE(lowest) << "no excursion dip near the tuning";
    EXPECT_NEAR(lowest->fHz, d.tuningHz, 0.01 * d.tuningHz);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, TunedLine,
    ::testing::Values(TunedDesign{"worked_example", 35, {490, 1, 735, 0}, {28, 5, 0.45, 80, 3.5}},
                      TunedDesign{"two_12in_low", 28, {330, 2, 500, 0}, {22, 4, 0.35, 110, 3.2}},
                      TunedDesign{"10in_narrow_line", 45, {220, 1, 200, 0}, {35, 6, 0.5, 40, 6}},
                      TunedDesign{"18in_wide_line", 25, {1200, 1, 1800, 0}, {20, 8, 0.3, 300, 5.4}},
                      TunedDesign{"two_8in_low_qms", 55, {132, 2, 250, 0}, {45, 3, 0.6, 25, 3.6}},
                      TunedDesign{"high_q_driver_above_tuning", 32, {490, 1, 600, 0}, {40, 10, 1.1, 60, 7}}),
    [](const ::testing::TestParamInfo<TunedDesign>& info) { return std::string(info.param.name); });

} // namespace
} // namespace torvanel::acoustics
