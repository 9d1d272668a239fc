#pragma once
// The air the model works in.

namespace torvanel::acoustics {

inline constexpr double kSoundSpeed = 344.0; // m/s
inline constexpr double kAirDensity = 1.205; // kg/m³

} // namespace torvanel::acoustics
