// The fill: a straight line with fibre against an independent solution of the same
// description (the wave equation integrated along the line, Garai and Pompoli's medium
// written out here), the power the fill takes where the empty drawn line takes none,
// what a light fill does to the worked example's box, and the flags of the relations'
// fitted range.

#include "acoustics/drawn_line.h"
#include "acoustics/fill.h"
#include "acoustics/response.h"
#include "tests/acoustics/designs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

namespace torvanel::acoustics {
namespace {

using Complex = std::complex<double>;
constexpr double kRho = 1.205, kC = 344.0, kPi = std::numbers::pi;

// The description, written out for the independent solution.
struct Medium {
    Complex gamma;     // 1/m
    Complex impedance; // Pa·s/m
};

Medium fibre(double f, double sigma) {
    const double x = kRho * f / sigma, k = 2 * kPi * f / kC;
    const Complex zc = kRho * kC * Complex(1 + 0.078 * std::pow(x, -0.623), -0.074 * std::pow(x, -0.660));
    const Complex kc = k * Complex(1 + 0.121 * std::pow(x, -0.530), -0.159 * std::pow(x, -0.571));
    return {Complex(0, 1) * kc, zc};
}

double sigmaOf(const Fill& fill) {
    switch (fill.material) {
    case Fill::Material::Polyester:
        return 25.989 * std::pow(fill.densityKgM3, 1.404);
    case Fill::Material::Wool:
        return 3.18e-9 * std::pow(fill.densityKgM3, 1.53) / std::pow(fill.fibreDiameterUm * 1e-6, 2);
    case Fill::Material::Resistivity:
        return fill.flowResistivity;
    }
    return 0;
}

struct Independent {
    Complex inputImpedance, mouthTransfer;
};

// dp/dx = -γ Z U, dU/dx = -γ p / Z (Z the channel's impedance, per area) integrated by
// fourth-order Runge-Kutta from the mouth, p = Zm U, back to the closed end.
Independent integrate(const Line& line, const Fill& fill, double loss, double f) {
    const double s = line.lineAreaCm2 * 1e-4, length = line.lineLengthMm * 1e-3;
    const double filledTo = std::min(fill.lengthMm.value_or(line.lineLengthMm) * 1e-3, length);
    const double k = 2 * kPi * f / kC, ka = k * std::sqrt(s / kPi);
    const Medium empty{Complex(loss, k), kRho * kC};
    const Medium filled = fibre(f, sigmaOf(fill));
    const auto at = [&](double x) { return x < filledTo ? filled : empty; };
    const auto derivative = [&](double x, Complex p, Complex u, Complex& dp, Complex& du) {
        const Medium m = at(x);
        const Complex z = m.impedance / s;
        dp = -m.gamma * z * u;
        du = -m.gamma * p / z;
    };
    Complex p = kRho * kC / s * Complex(ka * ka / 4, 0.6 * ka), u = 1; // at the mouth
    // Steps that end on the fill's boundary, integrating from the mouth (x = L) to 0.
    for (const auto& [from, to] : {std::pair{length, filledTo}, std::pair{filledTo, 0.0}}) {
        const int n = 20000;
        const double h = (to - from) / n;
        for (int i = 0; i < n; ++i) {
            // The medium of the step: its middle's.
            const double x = from + h * (i + 0.5);
            const auto d = [&](Complex pp, Complex uu, Complex& dp, Complex& du) {
                derivative(x, pp, uu, dp, du);
            };
            Complex k1p, k1u, k2p, k2u, k3p, k3u, k4p, k4u;
            d(p, u, k1p, k1u);
            d(p + h / 2 * k1p, u + h / 2 * k1u, k2p, k2u);
            d(p + h / 2 * k2p, u + h / 2 * k2u, k3p, k3u);
            d(p + h * k3p, u + h * k3u, k4p, k4u);
            p += h / 6 * (k1p + 2.0 * k2p + 2.0 * k3p + k4p);
            u += h / 6 * (k1u + 2.0 * k2u + 2.0 * k3u + k4u);
        }
    }
    return {p / u, 1.0 / u};
}

double db(Complex v) {
    return 20 * std::log10(std::abs(v));
}

Fill polyester(double density, std::optional<double> lengthMm) {
    Fill f;
    f.densityKgM3 = density;
    f.lengthMm = lengthMm;
    return f;
}

TEST(Fill, StraightLineAgreesWithTheWaveEquationIntegrated) {
    Fill wool;
    wool.material = Fill::Material::Wool;
    wool.densityKgM3 = 30;
    Fill given;
    given.material = Fill::Material::Resistivity;
    given.densityKgM3 = 1;
    given.flowResistivity = 5000;
    given.lengthMm = 1000;
    struct Case {
        const char* name;
        Fill fill;
        double loss;
    };
    const Case cases[] = {
        {"polyester over half", polyester(8, 2365.0 / 2), 0},
        {"wool, whole line", wool, 0},
        {"given resistivity, 1 m, lossy rest", given, 0.2},
    };
    const Line line = test::workedLine();
    const auto grid = frequencyGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver driver = test::workedDriver();
        driver.lossNpPerM = c.loss;
        const Response r(line, driver, LineModel{nullptr, c.fill});
        for (std::size_t i = 0; i < grid.size(); i += 9) {
            SCOPED_TRACE(grid[i]);
            const Independent expected = integrate(line, c.fill, c.loss, grid[i]);
            const LineAt got = r.line().at(grid[i]);
            EXPECT_NEAR(db(got.inputImpedance), db(expected.inputImpedance), 0.01);
            EXPECT_NEAR(db(got.mouthTransfer), db(expected.mouthTransfer), 0.01);
            // The curves carry the line: the mouth against the cones, and their sum.
            const Point p = r.at(grid[i]);
            EXPECT_NEAR(p.splMouthDb - p.splConeDb, db(expected.mouthTransfer), 0.01);
            EXPECT_NEAR(p.splDb - p.splConeDb, db(1.0 - expected.mouthTransfer), 0.01);
        }
    }
}

// Power into the line at the closed end against the power its mouth radiates, for a
// volume velocity of 1 m³/s: equal in the empty, lossless drawn line (its turns store
// but take nothing), less out than in once filled.
TEST(Fill, TakesPowerWhereTheEmptyDrawnLineTakesNone) {
    const BoxResult box = *test::resultOf(3, test::kExample);
    const auto drawn = std::make_shared<const DrawnLine>(*DrawnLine::of(box));
    const double s = drawn->areaMm2() * 1e-6;
    const Response empty(test::workedLine(), test::workedDriver(), LineModel{drawn, {}});
    const Response filled(test::workedLine(), test::workedDriver(),
                          LineModel{drawn, polyester(10, std::nullopt)});
    for (double f : {15.0, 27.0, 55.0, 81.0, 140.0, 260.0, 400.0}) {
        SCOPED_TRACE(f);
        const double ka = 2 * kPi * f / kC * std::sqrt(s / kPi);
        const double radiation = kRho * kC / s * ka * ka / 4; // the mouth's resistance
        const LineAt e = empty.line().at(f), d = filled.line().at(f);
        EXPECT_NEAR(radiation * std::norm(e.mouthTransfer), e.inputImpedance.real(),
                    1e-5 * e.inputImpedance.real());
        EXPECT_LT(radiation * std::norm(d.mouthTransfer), 0.999 * d.inputImpedance.real());
    }
}

// A light polyester fill (8 kg/m³) over the first half of the worked example's box as
// drawn (T1): the peak of the third resonance, 13 dB above the passband when empty,
// falls by far more than 15 dB, and the output at the empty box's tuning by about 6 dB.
TEST(Fill, LightPolyesterOverHalfTheExampleBox) {
    const BoxResult box = *test::resultOf(0, test::kExample);
    const auto drawn = std::make_shared<const DrawnLine>(*DrawnLine::of(box));
    const Response empty(test::workedLine(), test::workedDriver(), LineModel{drawn, {}});
    const Response filled(test::workedLine(), test::workedDriver(),
                          LineModel{drawn, polyester(8, drawn->centrelineMm() / 2)});
    const double tuning = *empty.line().tuningHz();
    Point peak = empty.at(2.5 * tuning);
    for (double f = 2.5 * tuning; f < 3.5 * tuning; f *= 1.001)
        if (const Point p = empty.at(f); p.splDb > peak.splDb) peak = p;
    EXPECT_GT(peak.splDb - empty.at(2 * tuning).splDb, 10);
    EXPECT_LT(filled.at(peak.fHz).splDb, peak.splDb - 15);
    EXPECT_NEAR(filled.at(tuning).splDb - empty.at(tuning).splDb, -6, 1);
}

TEST(Fill, RangeOfTheFittedRelations) {
    EXPECT_FALSE(fillRange(Fill{}));
    const std::optional<FillRange> light = fillRange(polyester(8, std::nullopt)); // σ ≈ 480 Pa·s/m²
    ASSERT_TRUE(light);
    EXPECT_FALSE(light->belowFitted);
    EXPECT_TRUE(light->aboveFitted); // X = 1.2 at the grid's top
    Fill dense;
    dense.material = Fill::Material::Wool;
    dense.densityKgM3 = 100;
    const std::optional<FillRange> wool = fillRange(dense);
    ASSERT_TRUE(wool);
    EXPECT_TRUE(wool->belowFitted);
    EXPECT_FALSE(wool->aboveFitted);
    EXPECT_NEAR(wool->lowestX * wool->sigma, kRho * 10, 1e-9);
}

// Settings and project files keep a material by its name: every material has one of its
// own that reads back as it, and the list holds every material once, in the enum's order.
TEST(Fill, EveryMaterialNamedOnceAndReadBack) {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < std::size(kFillMaterials); ++i) {
        const Fill::Material m = kFillMaterials[i];
        EXPECT_EQ(static_cast<std::size_t>(m), i);
        const std::string_view name = fillMaterialName(m);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(fillMaterialNamed(name), m);
        EXPECT_EQ(std::ranges::count(names, name), 0) << name;
        names.push_back(name);
    }
    for (std::string_view unknown : {"", "Wool", "cotton", "polyester "})
        EXPECT_FALSE(fillMaterialNamed(unknown)) << unknown;
}

} // namespace
} // namespace torvanel::acoustics
