#pragma once
// The sheet the panels are cut from and the saw's kerf, with their limits: what the
// packer takes, and what a project keeps and the windows and torvanel-cut offer.

#include <cstdint>

namespace torvanel::design {

// The largest sheet side and kerf taken anywhere (the window's fields, torvanel-cut's
// options, the packer), mm: a panel saw's table is a few metres long and its blade a few
// millimetres thick. They also keep every sum and product of the search far from overflow.
inline constexpr std::int64_t kMaxSheetSide = 10000;
inline constexpr std::int64_t kMaxKerf = 100;

// The defaults are a standard sheet of plywood and a panel saw's kerf.
struct Sheet {
    std::int64_t width = 2440, height = 1220; // mm
    std::int64_t kerf = 3;                    // saw cut between two parts, mm; none at the sheet's edges
    bool operator==(const Sheet&) const = default;
};

} // namespace torvanel::design
