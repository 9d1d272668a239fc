#pragma once
// The calculation's defaults as text: what the main window's fields show when it opens and
// what torvanel-cut's help says an entry left out becomes. The numbers themselves are the
// calculation's (startup.h), which includes this header.

#include <string_view>

namespace torvanel::startup {

// The same defaults as the command line and the help show them.
inline constexpr std::string_view kConeAreaText = "490";
inline constexpr std::string_view kDriversText = "1";
inline constexpr std::string_view kRatioText = "1.5";
inline constexpr std::string_view kFrequencyText = "40";
inline constexpr std::string_view kWallText = "18";
inline constexpr std::string_view kMagnetGapText = "30";

} // namespace torvanel::startup
