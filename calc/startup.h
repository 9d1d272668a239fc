#pragma once
// The values the program starts with, in one place: the texts the fields show when the
// main window opens and the defaults the calculation falls back on when a field does not
// read as a number. The Qt window, the in-memory window and the calculation all take
// them from here.

#include "calc/controls.h"
#include "texts/startup_texts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace torvanel::startup {

// ---- the calculation's defaults --------------------------------------------------------

inline constexpr std::int32_t kConeArea = 490; // cm², cone area of one driver
inline constexpr std::int32_t kDrivers = 1;    // number of drivers
inline constexpr double kRatio = 1.5;          // port cross-section over total cone area
inline constexpr double kFrequency = 40;       // Hz, tuning frequency
inline constexpr double kBasket = 320;         // mm, basket diameter
inline constexpr std::int32_t kWall = 18;      // mm, wall thickness
inline constexpr double kMagnetGap = 30;       // mm, gap between magnet and wall
inline constexpr double kLeastPortWidth = 1.5; // mm, the port width never goes below this

// The same defaults as text (kConeAreaText ...) are in startup_texts.h, with the
// texts: torvanel-cut's help shows them.

// ---- the fields' texts when the window opens -------------------------------------------

// One field and the text it shows before anything has been calculated.
struct StartText {
    Ctl field;
    std::string_view text;
};

// The fields that open with a text; every other field opens empty.
inline constexpr std::array<StartText, 3> kStartTexts{{
    {Ctl::SpEdNs, kDriversText},
    {Ctl::EdBoxTh, kWallText},
    {Ctl::EdBoxMag, kMagnetGapText},
}};

// The text control c shows when the window opens: its entry of kStartTexts, a number
// marker's digit ("1".."7"), or empty.
std::string_view startText(Ctl c);

} // namespace torvanel::startup
