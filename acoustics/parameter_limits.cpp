// The parameters' limits. Each range holds every real driver, fill and amplifier with a
// wide margin, and stops where the model would stop computing finite values: a resonance
// or a coil resistance towards 0 makes the moving mass and the force factor run away.

#include "acoustics/parameter_limits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvanel::acoustics {
namespace {

using Absent = Limits::Absent;

constexpr std::array<Limits, 15> kLimits{{
    {Input::Fs, "fs", "Hz", 1, true, 1000, true, Absent::Required, 0, false},
    {Input::Qms, "qms", "", 0.1, true, 200, true, Absent::Required, 0, false},
    {Input::Qes, "qes", "", 0.05, true, 100, true, Absent::Required, 0, false},
    {Input::Vas, "vas", "l", 0.01, true, 10000, true, Absent::Required, 0, false},
    {Input::Re, "re", "Ohm", 0.1, true, 100, true, Absent::Required, 0, false},
    {Input::Le, "le", "mH", 0, true, 100, true, Absent::Default, 0, false},
    {Input::Xmax, "xmax", "mm", 0.1, true, 200, true, Absent::Omitted, 0, false},
    {Input::Pe, "pe", "W", 0.1, true, 100000, true, Absent::Omitted, 0, false},
    {Input::Volts, "volts", "V", 0.01, true, 1000, true, Absent::Default, 2.83, false},
    {Input::Loss, "loss", "Np/m", 0, true, 10, true, Absent::Default, 0, false},
    {Input::Amp, "amp", "W", 0.1, true, 100000, true, Absent::Omitted, 0, false},
    {Input::FillDensity, "fill-density", "kg/m3", 0, true, 200, true, Absent::Default, 0, false},
    {Input::FillLength, "fill-length", "mm", 1, true, 100000, true, Absent::Omitted, 0, false},
    {Input::FibreDiameter, "fibre-diameter", "um", 1, true, 100, true, Absent::Default, 6, false},
    {Input::FlowResistivity, "flow-resistivity", "Pa*s/m2", 100, true, 1e6, true, Absent::Required, 0, false},
}};

} // namespace

bool Limits::contains(double v) const {
    if (!std::isfinite(v)) return false;
    if (leastIncluded ? v < least : v <= least) return false;
    if (mostIncluded ? v > most : v >= most) return false;
    return !whole || v == std::floor(v);
}

std::span<const Limits> parameterLimits() {
    return kLimits;
}

const Limits* limitsOf(Input input) {
    const auto found = std::ranges::find(kLimits, input, &Limits::input);
    return found == kLimits.end() ? nullptr : &*found;
}

} // namespace torvanel::acoustics
