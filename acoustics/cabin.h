#pragma once
// What a car's cabin does to the bass: the gain of the pressure at the listener in the
// closed cabin over the same source's pressure in free space.
//
// Below the cabin's first length mode the closed cabin acts as a pressure chamber: the
// level rises towards low frequencies by a slope of s dB an octave. Above the corner fc
// the cabin leaves the response as the box gives it. The model gain, in dB:
//
//     G(f) = (s / κ) · log₂(1 + (fc / f)^κ),   κ = 3
//
// tends to s dB an octave below fc and to 0 above it; κ sets how sharp the knee is. A
// measured cabin is a table of frequency and dB, interpolated linearly in dB over the
// logarithm of the frequency; outside its range there is no value.

#include "acoustics/response.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace torvanel::acoustics {

class Cabin {
  public:
    enum class Preset { None, Sedan, Compact, Hatchback, Wagon, Suv };

    struct Point {
        double fHz = 0;
        double gainDb = 0;
    };

    // Free space: no gain at any frequency.
    Cabin() = default;
    static Cabin preset(Preset preset);
    // A cabin of the given longest inner length: the corner is c / (2 L).
    static Cabin ofLength(double lengthM, double slopeDbPerOctave);
    static Cabin ofCorner(double cornerHz, double slopeDbPerOctave);
    // A measured transfer function: frequencies above 0 and rising, at least one point.
    // Throws std::invalid_argument otherwise.
    static Cabin measured(std::vector<Point> points);

    // The gain in dB at f; none outside a measurement's range.
    std::optional<double> gainDb(double fHz) const;

    bool isFree() const { return m_kind == Kind::Free; }
    bool isMeasured() const { return m_kind == Kind::Measured; }
    double cornerHz() const { return m_cornerHz; }
    double slopeDbPerOctave() const { return m_slope; }
    const std::vector<Point>& points() const { return m_points; }

  private:
    enum class Kind { Free, Model, Measured };
    Kind m_kind = Kind::Free;
    double m_cornerHz = 0;
    double m_slope = 0;
    std::vector<Point> m_points;
};

inline constexpr double kCabinKnee = 3;

// The preset's corner (Hz) and slope (dB an octave); {0, 0} for Preset::None.
std::pair<double, double> cabinPresetCurve(Cabin::Preset preset);

// The preset's name on the command line, in scripts and in files: "none", "sedan",
// "compact", "hatchback", "wagon", "suv".
std::string_view cabinPresetName(Cabin::Preset preset);
std::optional<Cabin::Preset> cabinPresetNamed(std::string_view name);

// Gives each point its in-car levels: the total pressure's level and the largest level,
// each raised by the cabin's gain at the point's frequency. The gain applies to the sum of
// the cone and the mouth, so their cancellation below the tuning stays. In free space, or
// where a measurement has no value, the in-car levels are left absent.
void applyCabin(std::span<Point> points, const Cabin& cabin);

} // namespace torvanel::acoustics
