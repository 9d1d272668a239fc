#pragma once
// The main window's calculation run headless, as torvanel-cut runs it: every field
// entered in the window's tab order (a given text pasted in one edit), the layout's page
// chosen and "Рассчитать !" pressed, a second time when the window has raised the port
// height and asks for it. The tests of the tuning match drive the real calculation
// through it.

#include "calc/box_result.h"
#include "calc/calculator.h"
#include "calc/memory_window.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvanel::acoustics::test {

using Entries = std::vector<std::pair<Ctl, std::string>>;

// The box and the main window's fields after the calculation; empty box when the window
// showed a message or a fault instead.
struct Calculated {
    std::optional<BoxResult> box;
    std::string coneArea, drivers, portArea, portLength; // EdSd, SpEdNs, EdPS, EdPLen as left
};

inline Calculated calculate(const Entries& entries, int layout) {
    MemoryWindow w;
    Calculator calc(w);
    calc.setDecimalSeparator(".");
    calc.FormCreate();
    calc.windowShown();
    WindowUser user(w, calc);
    for (Ctl c : kTabOrder) {
        if (c == Ctl::ButCalc) break;
        user.focus(c);
        for (const auto& [field, text] : entries)
            if (field == c) user.paste(text);
    }
    if (layout != 0) {
        w.setActivePage(layout);
        calc.pageSelected(layout);
    }
    user.clickCalc();
    if (!calc.lastResult() && w.focused() == Ctl::EdPWid) user.clickCalc(); // the raised port height
    Calculated out;
    if (w.takeShown().empty()) out.box = calc.lastResult();
    out.coneArea = w.str(Ctl::EdSd);
    out.drivers = w.str(Ctl::SpEdNs);
    out.portArea = w.str(Ctl::EdPS);
    out.portLength = w.str(Ctl::EdPLen);
    return out;
}

} // namespace torvanel::acoustics::test
