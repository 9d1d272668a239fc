#include "calc/replay.h"

#include <algorithm>

namespace torvanel {

const std::string* ReplayEntries::given(Ctl field) const {
    auto f = std::ranges::find(entries, field, &std::pair<Ctl, std::string>::first);
    return f == entries.end() ? nullptr : &f->second;
}

ReplayEnd replayCalculation(MemoryWindow& w, Calculator& calc, const ReplayEntries& in,
                            const ReplayWatch& watch) {
    auto collect = [&](Ctl entry) { return watch.step ? watch.step(w, entry) : w.takeShown().empty(); };
    calc.setDecimalSeparator(in.separator);
    calc.FormCreate();
    calc.windowShown();
    if (!collect(Ctl::None)) return ReplayEnd::Stopped;

    WindowUser user(w, calc);
    Ctl previous = Ctl::None;
    for (Ctl c : kTabOrder) {
        if (c == Ctl::ButCalc) break;
        user.focus(c);
        if (!collect(previous)) return ReplayEnd::Stopped;
        if (const std::string* text = in.given(c)) {
            user.paste(*text);
            if (!collect(c)) return ReplayEnd::Stopped;
        }
        previous = c;
    }

    if (in.layout != 0) {
        w.setActivePage(in.layout);
        calc.pageSelected(in.layout);
        if (!collect(Ctl::None)) return ReplayEnd::Stopped;
    }
    auto press = [&] {
        user.focus(Ctl::ButCalc);
        if (!collect(previous)) return false;
        previous = Ctl::None;
        calc.calcClicked();
        return collect(Ctl::None);
    };
    if (!press()) return ReplayEnd::Stopped;
    if (!calc.lastResult() && w.focused() == Ctl::EdPWid) {
        // The port height was below the basket diameter: the window has raised it and asks,
        // by moving the focus, for a second press of the button.
        if (watch.raised) watch.raised(w);
        previous = Ctl::EdPWid;
        if (!press()) return ReplayEnd::Stopped;
        // A fractional basket diameter: the field rounds the raised height down again.
        if (!calc.lastResult() && w.focused() == Ctl::EdPWid) return ReplayEnd::HeightStillLow;
    }
    return calc.lastResult() ? ReplayEnd::Completed : ReplayEnd::NotCompleted;
}

} // namespace torvanel
