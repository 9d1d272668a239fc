#pragma once
// The typed result of one completed calculate command: the outer box, the knee
// length, the port figures the layout was sized with, and every panel of the cut
// list with its role, number and two sizes. All sizes are whole millimetres. It also
// carries the tuning the port was sized for, read once here for everyone who needs it.
// The window turns it into its texts; the cut list and the drawing use it as it is.

#include <array>
#include <cstdint>
#include <span>

namespace torvanel {

enum class PanelRole { Lid, Base, Board };

struct PanelSize {
    PanelRole role = PanelRole::Board;
    int number = 0;          // 1..7 for a numbered board, 0 for the lid and the base
    std::int32_t first = 0;  // mm: a board's length, the lid's and base's width
    std::int32_t second = 0; // mm: the port height for a board, the box depth for lid and base
};

struct BoxResult {
    static constexpr std::size_t kMaxPanels = 9; // lid, base and up to seven boards

    int layout = 0;              // page index: 0 for T1 ... 3 for T4
    std::int32_t height = 0;     // mm, the port height plus lid and base
    std::int32_t width = 0;      // mm
    std::int32_t depth = 0;      // mm
    std::int32_t knee = 0;       // mm, the length of each partition
    std::int32_t portHeight = 0; // mm, PH
    std::int32_t portWidth = 0;  // mm, PW: the width of every channel
    std::int32_t portLength = 0; // mm, PL
    std::int32_t wall = 0;       // mm, T
    std::array<PanelSize, kMaxPanels> panelSlots{};
    std::size_t panelCount = 0;
    double targetHz = 0; // Hz, the tuning asked for (EdPHz) as the calculation read it; 0: none

    // Lid, base, then the numbered boards from № 1.
    std::span<const PanelSize> panels() const { return {panelSlots.data(), panelCount}; }
    // The numbered board n (1-based).
    const PanelSize& board(int n) const { return panelSlots[static_cast<std::size_t>(n) + 1]; }
    std::size_t boardCount() const { return panelCount - 2; }
};

} // namespace torvanel
