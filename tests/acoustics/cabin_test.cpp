// The cabin's gain: the presets against the published averaged sedan and the knee's
// limits, a cabin of a given length, and a measured transfer function.
#include "acoustics/cabin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace torvanel::acoustics {
namespace {

// The averaged measured sedan: frequency (Hz) and gain (dB) over free space.
TEST(Cabin, SedanPresetWithinOneDecibelOfTheAveragedSedan) {
    const Cabin sedan = Cabin::preset(Cabin::Preset::Sedan);
    const struct { double f, db; } measured[] = {{20, 17}, {40, 8}, {63, 3}, {80, 1.3}};
    for (const auto& m : measured)
        EXPECT_NEAR(*sedan.gainDb(m.f), m.db, 1.0) << m.f << " Hz";
}

// Far below the corner every octave down adds the slope; far above the gain vanishes;
// at the corner itself the knee gives s/3 · log2(2) = s/3.
TEST(Cabin, PresetsTendToTheirSlopeBelowAndToNothingAbove) {
    for (Cabin::Preset p : {Cabin::Preset::Sedan, Cabin::Preset::Compact, Cabin::Preset::Hatchback,
                            Cabin::Preset::Wagon, Cabin::Preset::Suv}) {
        const Cabin c = Cabin::preset(p);
        const auto [corner, slope] = cabinPresetCurve(p);
        SCOPED_TRACE(std::string(cabinPresetName(p)));
        EXPECT_NEAR(*c.gainDb(corner / 64) - *c.gainDb(corner / 32), slope, 1e-3);
        EXPECT_NEAR(*c.gainDb(corner * 16), 0, 0.01);
        EXPECT_NEAR(*c.gainDb(corner), slope / 3, 1e-12);
        EXPECT_EQ(cabinPresetNamed(cabinPresetName(p)), p);
    }
    const std::pair<double, double> sedan{70, 9}, compact{80, 13.5}, hatch{80, 12}, wagon{70, 11},
        suv{55, 10};
    EXPECT_EQ(cabinPresetCurve(Cabin::Preset::Sedan), sedan);
    EXPECT_EQ(cabinPresetCurve(Cabin::Preset::Compact), compact);
    EXPECT_EQ(cabinPresetCurve(Cabin::Preset::Hatchback), hatch);
    EXPECT_EQ(cabinPresetCurve(Cabin::Preset::Wagon), wagon);
    EXPECT_EQ(cabinPresetCurve(Cabin::Preset::Suv), suv);
}

TEST(Cabin, FreeSpaceAddsNothing) {
    for (const Cabin& c : {Cabin(), Cabin::preset(Cabin::Preset::None)}) {
        EXPECT_TRUE(c.isFree());
        EXPECT_EQ(*c.gainDb(10), 0);
        EXPECT_EQ(*c.gainDb(300), 0);
    }
    EXPECT_EQ(cabinPresetNamed("none"), Cabin::Preset::None);
    EXPECT_EQ(cabinPresetNamed("Sedan"), std::nullopt);
}

// A 2.45 m cabin: its first length mode c / 2L = 344 / 4.9 = 70.2 Hz is the corner.
TEST(Cabin, OfLengthPutsTheCornerAtTheFirstLengthMode) {
    const Cabin c = Cabin::ofLength(2.45, 9);
    EXPECT_NEAR(c.cornerHz(), 344.0 / 4.9, 1e-9);
    EXPECT_NEAR(*c.gainDb(c.cornerHz()), 3, 1e-12);
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_THROW(Cabin::ofLength(bad, 9), std::invalid_argument);
    EXPECT_THROW(Cabin::ofLength(2, -1), std::invalid_argument);
}

// Linear in dB over the logarithm of the frequency, nothing outside the measured range.
TEST(Cabin, MeasuredIsInterpolatedOverLogFrequency) {
    const Cabin c = Cabin::measured({{20, 12}, {80, 0}, {160, -2}});
    EXPECT_TRUE(c.isMeasured());
    const struct {
        double f;
        std::optional<double> db;
    } cases[] = {{20, 12},  {40, 6},     {80, 0},      {std::sqrt(80.0 * 160), -1},
                 {160, -2}, {19.99, {}}, {160.01, {}}, {0, {}}};
    for (const auto& k : cases) {
        const std::optional<double> g = c.gainDb(k.f);
        ASSERT_EQ(g.has_value(), k.db.has_value()) << k.f;
        if (g) {
            EXPECT_NEAR(*g, *k.db, 1e-12) << k.f;
        }
    }
    EXPECT_EQ(Cabin::measured({{50, 4}}).gainDb(50), 4);
    EXPECT_EQ(Cabin::measured({{50, 4}}).gainDb(51), std::nullopt);
}

TEST(Cabin, MeasuredRefusesPointsThatCannotBeATransferFunction) {
    using P = std::vector<Cabin::Point>;
    for (const P& bad : {P{}, P{{20, 1}, {20, 2}}, P{{40, 1}, {20, 2}}, P{{0, 1}}, P{{20, double(NAN)}},
                         P{{double(INFINITY), 1}}})
        EXPECT_THROW(Cabin::measured(bad), std::invalid_argument);
}

} // namespace
} // namespace torvanel::acoustics
