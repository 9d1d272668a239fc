// What must hold whatever the design: the frequency grid, the effect of the line's loss
// and of the drive, the largest level only where a limit is given (the amplifier's
// included), the power balance of a lossless line, the validation of every input
// against the one table of limits, and finite curves for everything the limits take.

#include "acoustics/drawn_line.h"
#include "acoustics/parameter_limits.h"
#include "acoustics/response.h"
#include "tests/acoustics/designs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace torvanel::acoustics {
namespace {

using test::workedDriver;
using test::workedLine;

TEST(Grid, TwentyFourPointsAnOctaveFromTenHertz) {
    const auto grid = frequencyGrid();
    ASSERT_EQ(grid.size(), 136u);
    EXPECT_DOUBLE_EQ(grid[0], 10.0);
    EXPECT_DOUBLE_EQ(grid[24], 20.0);
    EXPECT_DOUBLE_EQ(grid[120], 320.0);
    EXPECT_NEAR(grid[135], 10.0 * std::exp2(135.0 / 24.0), 1e-9);
    const auto curves = responseCurves(workedLine(), workedDriver());
    for (std::size_t i = 0; i < grid.size(); ++i)
        EXPECT_EQ(curves[i].fHz, grid[i]);
}

// A lossy line damps its resonances, so both of the two lowest impedance peaks come
// out lower than in the lossless line, and lower still as the loss grows.
TEST(Loss, LowersTheTwoLowestImpedancePeaks) {
    Driver d = workedDriver();
    test::TwinPeaks previous = test::twinPeaks(Response(workedLine(), d));
    for (double loss : {0.01, 0.05, 0.2}) {
        SCOPED_TRACE(loss);
        d.lossNpPerM = loss;
        const test::TwinPeaks t = test::twinPeaks(Response(workedLine(), d));
        ASSERT_GT(t.upper.fHz, 0);
        EXPECT_LT(t.lower.value, previous.lower.value);
        EXPECT_LT(t.upper.value, previous.upper.value);
        previous = t;
    }
}

// Everything is linear in the drive: twice the voltage is 6.02 dB more at every
// frequency from either source, twice the excursion and mouth velocity, the same
// impedance and group delay, and the same largest level.
TEST(Drive, DoubledVoltageAddsSixDecibelsEverywhere) {
    const double sixDb = 20.0 * std::log10(2.0);
    Line line = workedLine();
    line.drivers = 2;
    Driver d = workedDriver();
    d.leMh = 1.2;
    d.lossNpPerM = 0.03;
    d.xmaxMm = 12;
    d.peW = 300;
    const auto base = responseCurves(line, d);
    d.volts *= 2;
    const auto doubled = responseCurves(line, d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        SCOPED_TRACE(base[i].fHz);
        const Point& a = base[i];
        const Point& b = doubled[i];
        EXPECT_NEAR(b.splDb - a.splDb, sixDb, 1e-9);
        EXPECT_NEAR(b.splConeDb - a.splConeDb, sixDb, 1e-9);
        EXPECT_NEAR(b.splMouthDb - a.splMouthDb, sixDb, 1e-9);
        EXPECT_NEAR(b.excursionMm, 2 * a.excursionMm, 1e-12 * a.excursionMm);
        EXPECT_NEAR(b.velocityMs, 2 * a.velocityMs, 1e-12 * a.velocityMs);
        EXPECT_NEAR(b.zOhm, a.zOhm, 1e-12 * a.zOhm);
        EXPECT_NEAR(b.zPhaseDeg, a.zPhaseDeg, 1e-9);
        EXPECT_NEAR(b.groupDelayMs, a.groupDelayMs, 1e-9);
        ASSERT_TRUE(a.splMaxDb && b.splMaxDb);
        EXPECT_NEAR(*b.splMaxDb, *a.splMaxDb, 1e-9);
    }
}

// The largest level exists exactly when Xmax or Pe is given; with both it is the lower
// of the two single-limit levels at each frequency.
TEST(MaxSpl, OnlyWithALimitAndTheLowerOfTheTwo) {
    Driver none = workedDriver();
    Driver xmax = none;
    xmax.xmaxMm = 15;
    Driver pe = none;
    pe.peW = 500;
    Driver both = xmax;
    both.peW = 500;
    const auto cNone = responseCurves(workedLine(), none);
    const auto cXmax = responseCurves(workedLine(), xmax);
    const auto cPe = responseCurves(workedLine(), pe);
    const auto cBoth = responseCurves(workedLine(), both);
    for (std::size_t i = 0; i < cNone.size(); ++i) {
        SCOPED_TRACE(cNone[i].fHz);
        EXPECT_FALSE(cNone[i].splMaxDb);
        ASSERT_TRUE(cXmax[i].splMaxDb && cPe[i].splMaxDb && cBoth[i].splMaxDb);
        EXPECT_DOUBLE_EQ(*cBoth[i].splMaxDb, std::min(*cXmax[i].splMaxDb, *cPe[i].splMaxDb));
    }
}

// At the largest level set by one limit alone, the cone travels exactly Xmax, or each
// voice coil (carrying its share of the current of the parallel drivers) dissipates
// exactly Pe.
TEST(MaxSpl, ReachesTheLimitThatSetsIt) {
    for (int drivers : {1, 2}) {
        Line line = workedLine();
        line.drivers = drivers;
        Driver xmax = workedDriver();
        xmax.xmaxMm = 12;
        xmax.leMh = 0.8;
        Driver pe = xmax;
        pe.xmaxMm.reset();
        pe.peW = 250;
        const auto cXmax = responseCurves(line, xmax);
        const auto cPe = responseCurves(line, pe);
        for (std::size_t i = 0; i < cXmax.size(); i += 5) {
            SCOPED_TRACE(std::to_string(drivers) + " drivers at " + std::to_string(cXmax[i].fHz) + " Hz");
            const Point& a = cXmax[i];
            EXPECT_NEAR(a.excursionMm * std::pow(10.0, (*a.splMaxDb - a.splDb) / 20), 12.0, 1e-9);
            const Point& b = cPe[i];
            const double volts = pe.volts * std::pow(10.0, (*b.splMaxDb - b.splDb) / 20);
            const double current = volts / (drivers * b.zOhm); // A RMS in one voice coil
            EXPECT_NEAR(current * current * pe.reOhm, 250.0, 1e-9);
        }
    }
}

// The amplifier gives at most √(P·Re) volts: where it sets the largest level, the level
// is the one at that drive; with Xmax and Pe as well, the lowest of the three.
TEST(MaxSpl, AmplifierDrivesAtMostTheSquareRootOfPowerTimesRe) {
    Driver amp = workedDriver();
    amp.ampW = 100;
    Driver all = amp;
    all.xmaxMm = 15;
    all.peW = 500;
    Driver noAmp = all;
    noAmp.ampW.reset();
    const auto cAmp = responseCurves(workedLine(), amp);
    const auto cAll = responseCurves(workedLine(), all);
    const auto cNoAmp = responseCurves(workedLine(), noAmp);
    const double volts = std::sqrt(100 * amp.reOhm);
    for (std::size_t i = 0; i < cAmp.size(); ++i) {
        SCOPED_TRACE(cAmp[i].fHz);
        ASSERT_TRUE(cAmp[i].splMaxDb && cAll[i].splMaxDb && cNoAmp[i].splMaxDb);
        EXPECT_NEAR(*cAmp[i].splMaxDb - cAmp[i].splDb, 20 * std::log10(volts / amp.volts), 1e-9);
        EXPECT_DOUBLE_EQ(*cAll[i].splMaxDb, std::min(*cAmp[i].splMaxDb, *cNoAmp[i].splMaxDb));
    }
}

// With a lossless line, the electrical power into the drivers equals the heat in the
// voice coils and the suspensions plus the power the cones and the mouth radiate. The
// radiation resistances are those of a baffled piston and of an unflanged pipe.
TEST(Energy, PowerInEqualsLossesPlusRadiation) {
    constexpr double c = 344.0, rho = 1.205, pi = std::numbers::pi;
    struct Case {
        Line line;
        Driver driver;
    };
    const Case cases[] = {
        {workedLine(), workedDriver()},
        {{330, 2, 500, 2200}, {22, 4, 0.35, 110, 3.2, 1.5}},
    };
    for (const Case& k : cases) {
        const Response r(k.line, k.driver);
        const double sd = k.line.coneAreaCm2 * 1e-4, s = k.line.lineAreaCm2 * 1e-4;
        const double n = k.line.drivers, eg = k.driver.volts, re = k.driver.reOhm;
        for (double f : {12.0, 25.0, 35.0, 47.0, 90.0, 300.0}) {
            SCOPED_TRACE(f);
            const Point p = r.at(f);
            const double omega = 2 * pi * f, kw = omega / c;
            const double zRe = p.zOhm * std::cos(p.zPhaseDeg * pi / 180);
            const double powerIn = eg * eg * zRe / (p.zOhm * p.zOhm);
            const double current = eg / (n * p.zOhm);                            // A RMS in one driver
            const double u = p.excursionMm / 1000 * omega / std::numbers::sqrt2; // m/s RMS
            const double uMouth = p.velocityMs * s / std::numbers::sqrt2;        // m³/s RMS
            const double area = n * sd, b2 = area / pi, a2 = s / pi;
            const double heat = n * current * current * re + n * r.mechanics().rmsNsPerM * u * u;
            const double front = rho * c / area * kw * kw * b2 / 2 * (area * u) * (area * u);
            const double mouth = rho * c / s * kw * kw * a2 / 4 * uMouth * uMouth;
            EXPECT_NEAR(heat + front + mouth, powerIn, 1e-9 * powerIn);
        }
    }
}

// At the lowest frequencies the mouth's output nearly cancels the cones': the total
// lies far below each source alone.
TEST(Sources, CancelBelowTheTuning) {
    const Point p = Response(workedLine(), workedDriver()).at(10.0);
    EXPECT_LT(p.splDb, p.splConeDb - 10);
    EXPECT_LT(p.splDb, p.splMouthDb - 10);
    EXPECT_NEAR(p.splConeDb, p.splMouthDb, 1.0);
}

// ---- validation ---------------------------------------------------------------

struct Field {
    Input input;
    std::function<void(Line&, Driver&, double)> set;
    bool zeroAllowed; // Le and the loss may be 0
};

const Field kFields[] = {
    {Input::ConeArea, [](Line& l, Driver&, double v) { l.coneAreaCm2 = v; }, false},
    {Input::LineArea, [](Line& l, Driver&, double v) { l.lineAreaCm2 = v; }, false},
    {Input::LineLength, [](Line& l, Driver&, double v) { l.lineLengthMm = v; }, false},
    {Input::Fs, [](Line&, Driver& d, double v) { d.fsHz = v; }, false},
    {Input::Qms, [](Line&, Driver& d, double v) { d.qms = v; }, false},
    {Input::Qes, [](Line&, Driver& d, double v) { d.qes = v; }, false},
    {Input::Vas, [](Line&, Driver& d, double v) { d.vasLitres = v; }, false},
    {Input::Re, [](Line&, Driver& d, double v) { d.reOhm = v; }, false},
    {Input::Le, [](Line&, Driver& d, double v) { d.leMh = v; }, true},
    {Input::Xmax, [](Line&, Driver& d, double v) { d.xmaxMm = v; }, false},
    {Input::Pe, [](Line&, Driver& d, double v) { d.peW = v; }, false},
    {Input::Volts, [](Line&, Driver& d, double v) { d.volts = v; }, false},
    {Input::Loss, [](Line&, Driver& d, double v) { d.lossNpPerM = v; }, true},
};

TEST(Validation, AcceptsTheWorkedExampleWithAndWithoutOptions) {
    EXPECT_TRUE(invalidInputs(workedLine(), workedDriver()).empty());
    Line line = workedLine();
    line.drivers = 2;
    Driver d = workedDriver();
    d.leMh = 1;
    d.xmaxMm = 15;
    d.peW = 500;
    d.lossNpPerM = 0.1;
    EXPECT_FALSE(firstInvalidInput(line, d));
}

TEST(Validation, RejectsEachUnusableValueOfEachField) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Field& field : kFields) {
        for (double bad : {0.0, -0.0, -1.0, -1e-300, std::nan(""), inf, -inf}) {
            Line line = workedLine();
            Driver d = workedDriver();
            field.set(line, d, bad);
            SCOPED_TRACE("field " + std::to_string(static_cast<int>(field.input)) + " = " +
                         std::to_string(bad));
            if (bad == 0 && field.zeroAllowed) {
                EXPECT_TRUE(invalidInputs(line, d).empty());
                continue;
            }
            EXPECT_EQ(invalidInputs(line, d), std::vector<Input>{field.input});
            EXPECT_EQ(firstInvalidInput(line, d), field.input);
        }
    }
}

TEST(Validation, DriverCountAtLeastOne) {
    for (int n : {0, -1, std::numeric_limits<int>::min()}) {
        Line line = workedLine();
        line.drivers = n;
        EXPECT_EQ(invalidInputs(line, workedDriver()), std::vector<Input>{Input::Drivers}) << n;
    }
}

TEST(Validation, ListsEveryBadFieldInOrder) {
    Line line = workedLine();
    Driver d = workedDriver();
    d.volts = 0;
    line.lineLengthMm = -5;
    d.qes = std::nan("");
    d.peW = -1;
    EXPECT_EQ(invalidInputs(line, d),
              (std::vector<Input>{Input::LineLength, Input::Qes, Input::Pe, Input::Volts}));
    EXPECT_EQ(firstInvalidInput(line, d), Input::LineLength);
}

// ---- the table of limits ------------------------------------------------------

// Every parameter of the driver, the amplifier and the fill once, in the order of Input,
// each default within its own limits.
TEST(Limits, OneEntryForEachParameter) {
    std::vector<Input> listed;
    for (const Limits& l : parameterLimits()) {
        SCOPED_TRACE(std::string(l.name));
        listed.push_back(l.input);
        EXPECT_EQ(limitsOf(l.input), &l);
        EXPECT_LT(l.least, l.most);
        EXPECT_TRUE(l.absent != Limits::Absent::Default || l.contains(l.defaultValue));
    }
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    EXPECT_EQ(listed.front(), Input::Fs);
    EXPECT_EQ(listed.size(), std::size_t(Input::FlowResistivity) - std::size_t(Input::Fs) + 1);
    for (Input line : {Input::ConeArea, Input::Drivers, Input::LineArea, Input::LineLength})
        EXPECT_EQ(limitsOf(line), nullptr);
}

// Sets one parameter, the fill given (wool, so that every fill parameter counts).
void setParameter(Input input, double v, Driver& d, Fill& fill) {
    switch (input) {
    case Input::Fs:
        d.fsHz = v;
        break;
    case Input::Qms:
        d.qms = v;
        break;
    case Input::Qes:
        d.qes = v;
        break;
    case Input::Vas:
        d.vasLitres = v;
        break;
    case Input::Re:
        d.reOhm = v;
        break;
    case Input::Le:
        d.leMh = v;
        break;
    case Input::Xmax:
        d.xmaxMm = v;
        break;
    case Input::Pe:
        d.peW = v;
        break;
    case Input::Volts:
        d.volts = v;
        break;
    case Input::Loss:
        d.lossNpPerM = v;
        break;
    case Input::Amp:
        d.ampW = v;
        break;
    case Input::FillDensity:
        fill.densityKgM3 = v;
        break;
    case Input::FillLength:
        fill.lengthMm = v;
        break;
    case Input::FibreDiameter:
        fill.fibreDiameterUm = v;
        break;
    case Input::FlowResistivity:
        fill.material = Fill::Material::Resistivity;
        fill.flowResistivity = v;
        break;
    default:
        break;
    }
}

Fill someWool() {
    Fill f;
    f.material = Fill::Material::Wool;
    f.densityKgM3 = 20;
    return f;
}

// invalidInputs() follows the table: each end taken, the values just past it refused.
TEST(Limits, InvalidInputsFollowTheTable) {
    for (const Limits& l : parameterLimits()) {
        SCOPED_TRACE(std::string(l.name));
        const auto verdict = [&](double v) {
            Driver d = workedDriver();
            Fill fill = someWool();
            setParameter(l.input, v, d, fill);
            return invalidInputs(workedLine(), d, fill);
        };
        EXPECT_TRUE(verdict(l.least).empty());
        EXPECT_TRUE(verdict(l.most).empty());
        const std::vector<Input> refused{l.input};
        if (l.input != Input::FillDensity) { // a density below 0 is refused, but 0 itself is no fill
            EXPECT_EQ(verdict(std::nextafter(l.least, -INFINITY)), refused);
        }
        EXPECT_EQ(verdict(std::nextafter(l.most, INFINITY)), refused);
        EXPECT_EQ(verdict(std::nan("")), refused);
    }
    // Without fill its other parameters are not looked at.
    Fill none;
    none.fibreDiameterUm = -1;
    none.lengthMm = 0;
    EXPECT_TRUE(invalidInputs(workedLine(), workedDriver(), none).empty());
}

// The values that once hung the command line's chart (a resonance and a coil resistance
// of 1e-30 made every level the same to 13 digits) now stand outside the limits and are
// refused with their names.
TEST(Limits, DegenerateDriverIsRefused) {
    Driver d = workedDriver();
    d.fsHz = 1e-30;
    d.reOhm = 1e-30;
    d.lossNpPerM = 100;
    d.vasLitres = 100000;
    const Curves c = computeCurves(workedLine(), d);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.invalid, (std::vector<Input>{Input::Fs, Input::Vas, Input::Re, Input::Loss}));
    EXPECT_FALSE(c.refusal().empty());
}

// A long, lossy line damps its mouth by e^(-αL) = e^(-1000): its flow is far below the
// smallest double, and its level, taken from the log of the line's transfer, is a finite
// number about 8700 dB below the cones' rather than -∞.
TEST(Limits, LongLossyLineKeepsAFiniteMouthLevel) {
    Line line = workedLine();
    line.lineLengthMm = 100000;
    Driver d = workedDriver();
    d.lossNpPerM = 10;
    for (const Point& p : responseCurves(line, d)) {
        SCOPED_TRACE(p.fHz);
        ASSERT_TRUE(std::isfinite(p.splMouthDb));
        EXPECT_NEAR(p.splMouthDb - p.splConeDb, -20 * 1000 / std::numbers::ln10, 10);
        EXPECT_EQ(p.velocityMs, 0);
        EXPECT_NEAR(p.splDb, p.splConeDb, 1e-9);
    }
}

// Random designs over the whole of every range, each parameter at its least, its most or
// anywhere between (evenly on a log scale), with lines from 1 mm to 100 m and 1 cm² to
// 100 m², straight and drawn, filled or not: every curve is finite.
TEST(Limits, EverythingTheLimitsTakeGivesFiniteCurves) {
    std::mt19937_64 random(20261217);
    const auto pick = [&](double least, double most) {
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
            return least;
        case 1:
            return most;
        default: {
            const double lo = std::log(std::max(least, 1e-3)), hi = std::log(most);
            return std::exp(std::uniform_real_distribution<double>(lo, hi)(random));
        }
        }
    };
    const auto chance = [&] { return std::uniform_int_distribution<int>(0, 1)(random) == 1; };
    // Drawn lines of the four layouts over wide designs.
    std::vector<std::shared_ptr<const DrawnLine>> drawn;
    for (const test::Design& d :
         {test::Design{300, 30, 10, 40}, test::kExample, test::Design{20000, 1500, 60, 3000}})
        for (int layout = 0; layout < 4; ++layout)
            if (const auto box = test::resultOf(layout, d))
                if (const auto line = DrawnLine::of(*box))
                    drawn.push_back(std::make_shared<const DrawnLine>(*line));
    ASSERT_GE(drawn.size(), 8u);

    for (int n = 0; n < 600; ++n) {
        Line line;
        line.coneAreaCm2 = std::round(pick(1, 100000));
        line.drivers = chance() ? 1 : 2;
        line.lineAreaCm2 = pick(1, 1e6);
        line.lineLengthMm = pick(1, 100000);
        Driver d;
        Fill fill;
        fill.material = static_cast<Fill::Material>(std::uniform_int_distribution<int>(0, 2)(random));
        for (const Limits& l : parameterLimits()) {
            if (l.absent == Limits::Absent::Omitted && chance()) continue;
            setParameter(l.input, pick(l.least, l.most), d, fill);
        }
        if (chance()) fill.densityKgM3 = 0;
        LineModel model{chance() ? drawn[std::size_t(n) % drawn.size()] : nullptr, fill};
        const Curves c = computeCurves(line, d, model);
        ASSERT_TRUE(c.invalid.empty());
        ASSERT_TRUE(c.finite) << "case " << n << ": fs " << d.fsHz << " qms " << d.qms << " qes " << d.qes
                              << " vas " << d.vasLitres << " re " << d.reOhm << " le " << d.leMh << " volts "
                              << d.volts << " loss " << d.lossNpPerM << " cone " << line.coneAreaCm2
                              << " area " << line.lineAreaCm2 << " length " << line.lineLengthMm << " fill "
                              << fill.densityKgM3 << " sigma " << flowResistivity(fill);
    }
}

} // namespace
} // namespace torvanel::acoustics
