/*
 * Builds a Cabin from a preset, a length, a corner and slope, or a measured table, and evaluates
 * its gain in dB at a frequency. Presets other than None and lengths go through ofCorner, so its
 * checks cover them too. The factories reject unusable input up front, and gainDb relies on that
 * when it divides and indexes. applyCabin then adds the gain to the levels of a computed response.
 */
#include "acoustics/cabin.h"

#include "acoustics/air.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace torvanel::acoustics {

namespace {

struct PresetRow {
    Cabin::Preset preset;
    std::string_view name;
    double cornerHz;
    double slopeDbPerOctave;
};

// Corner and slope by body type, fitted to published averaged in-cabin transfer
// functions (see docs/response.md).
constexpr std::array<PresetRow, 6> kPresets{{
    {Cabin::Preset::None, "none", 0, 0},
    {Cabin::Preset::Sedan, "sedan", 70, 9},
    {Cabin::Preset::Compact, "compact", 80, 13.5},
    {Cabin::Preset::Hatchback, "hatchback", 80, 12},
    {Cabin::Preset::Wagon, "wagon", 70, 11},
    {Cabin::Preset::Suv, "suv", 55, 10},
}};

// Searches by value, so the table's order need not follow the enum; a value without a row throws,
// also out of the callers.
const PresetRow& rowOf(Cabin::Preset preset) {
    for (const PresetRow& r : kPresets)
        if (r.preset == preset) return r;
    throw std::invalid_argument("unknown cabin preset");
}

} // namespace

Cabin Cabin::preset(Preset preset) {
    const PresetRow& r = rowOf(preset);
    // None's row holds a corner of 0, which ofCorner would reject.
    return preset == Preset::None ? Cabin() : ofCorner(r.cornerHz, r.slopeDbPerOctave);
}

Cabin Cabin::ofLength(double lengthM, double slopeDbPerOctave) {
    // The negated comparison also catches NaN.
    if (!(lengthM > 0) || !std::isfinite(lengthM))
        throw std::invalid_argument("cabin length must be above 0");
    // A length of 2.15 m gives 344 / 4.3 = 80 Hz.
    return ofCorner(kSoundSpeed / (2 * lengthM), slopeDbPerOctave);
}

Cabin Cabin::ofCorner(double cornerHz, double slopeDbPerOctave) {
    if (!(cornerHz > 0) || !std::isfinite(cornerHz))
        throw std::invalid_argument("cabin corner must be above 0");
    // A slope of 0 is accepted: the cabin then adds 0 dB, yet isFree() stays false.
    if (!std::isfinite(slopeDbPerOctave) || slopeDbPerOctave < 0)
        throw std::invalid_argument("cabin slope must be 0 or above");
    Cabin c;
    c.m_kind = Kind::Model;
    c.m_cornerHz = cornerHz;
    c.m_slope = slopeDbPerOctave;
    return c;
}

Cabin Cabin::measured(std::vector<Point> points) {
    if (points.empty()) throw std::invalid_argument("a measured cabin needs a point");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (!(p.fHz > 0) || !std::isfinite(p.fHz) || !std::isfinite(p.gainDb))
            throw std::invalid_argument("a measured cabin's points must be finite, frequencies above 0");
        // Strictly rising, since lower_bound needs sorted points and two equal frequencies would
        // make gainDb's interpolation divide by log 1 = 0.
        if (i > 0 && !(p.fHz > points[i - 1].fHz))
            throw std::invalid_argument("a measured cabin's frequencies must rise");
    }
    Cabin c;
    c.m_kind = Kind::Measured;
    c.m_points = std::move(points);
    return c;
}

std::optional<double> Cabin::gainDb(double fHz) const {
    if (!(fHz > 0) || !std::isfinite(fHz)) return std::nullopt;
    switch (m_kind) {
    case Kind::Free:
        return 0.0;
    case Kind::Model:
        // At the corner the gain is s / 3: for the sedan 3 dB at 70 Hz, and 3 · log₂(9) ≈ 9.5 dB
        // an octave lower.
        return m_slope / kCabinKnee * std::log2(1 + std::pow(m_cornerHz / fHz, kCabinKnee));
    case Kind::Measured:
        break;
    }
    // front() and back() exist because measured() refuses an empty table; past this check
    // lower_bound can't return end().
    if (fHz < m_points.front().fHz || fHz > m_points.back().fHz) return std::nullopt;
    const auto above = std::lower_bound(m_points.begin(), m_points.end(), fHz,
                                        [](const Point& p, double f) { return p.fHz < f; });
    if (above->fHz == fHz || above == m_points.begin()) return above->gainDb;
    const Point& lo = *(above - 1);
    const Point& hi = *above;
    // Between 20 Hz at 12 dB and 80 Hz at 4 dB, 40 Hz gives t = 0.5 and so 8 dB.
    const double t = std::log(fHz / lo.fHz) / std::log(hi.fHz / lo.fHz);
    return lo.gainDb + t * (hi.gainDb - lo.gainDb);
}

void applyCabin(std::span<Point> points, const Cabin& cabin) {
    for (Point& p : points) {
        // gainDb returns 0 for free space, so isFree() has to be asked first to leave the levels
        // absent. Both fields are overwritten from the unchanged base levels, so applying another
        // cabin doesn't accumulate.
        const std::optional<double> gain = cabin.isFree() ? std::nullopt : cabin.gainDb(p.fHz);
        p.splCabinDb = gain ? std::optional(p.splDb + *gain) : std::nullopt;
        p.splMaxCabinDb = gain && p.splMaxDb ? std::optional(*p.splMaxDb + *gain) : std::nullopt;
    }
}

std::pair<double, double> cabinPresetCurve(Cabin::Preset preset) {
    const PresetRow& r = rowOf(preset);
    return {r.cornerHz, r.slopeDbPerOctave};
}

std::string_view cabinPresetName(Cabin::Preset preset) {
    return rowOf(preset).name;
}

std::optional<Cabin::Preset> cabinPresetNamed(std::string_view name) {
    for (const PresetRow& r : kPresets)
        if (r.name == name) return r.preset;
    return std::nullopt;
}

} // namespace torvanel::acoustics
