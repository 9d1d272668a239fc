#pragma once
// The box on show in the design window, as every tab reads it: whether a calculation is
// on show, its cut list and its drivers' board. The window sets it when the main window's
// calculation completes or is cleared; the tabs, the exports and the printout only read it.

#include "calc/controls.h"
#include "design/cut_list.h"
#include "design/cut_outs.h"

#include <optional>
#include <string>

namespace torvanel::ui {

// The entries of the main window: what a calculation is made from.
inline constexpr Ctl kCalculationEntries[] = {
    Ctl::EdSd, Ctl::SpEdNs, Ctl::EdDcorz, Ctl::EdDmont, Ctl::EdHmont, Ctl::EdPHz,   Ctl::EdRatio,
    Ctl::EdPS, Ctl::EdPHei, Ctl::EdPWid,  Ctl::EdWLen,  Ctl::EdPLen,  Ctl::EdBoxTh, Ctl::EdBoxMag};

struct DesignBox {
    bool calculated = false; // a completed calculation is on show
    design::CutList list;    // its cut list; empty without one
    // Its drivers' board with their cut-outs; none when the entries do not place them.
    std::optional<design::DriverBoard> drivers;

    const design::DriverBoard* driverBoard() const { return drivers ? &*drivers : nullptr; }
    // Why the drivers do not fit on their board; empty when they do.
    std::string misfit() const { return drivers ? design::fitText(*drivers, list) : std::string(); }
};

} // namespace torvanel::ui
