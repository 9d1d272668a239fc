#pragma once
// The main window's calculation replayed in memory, as a user at the keyboard gives it:
// the window opens, each field in Tab order takes the focus and, when it has an entry,
// its text in one edit; the page is chosen, the calculate button pressed, and pressed
// once more when the window has raised the port height and moved the focus to ask for
// it. torvanel-cut calculates this way, and so does the design window's tuning match.

#include "calc/calculator.h"
#include "calc/controls.h"
#include "calc/memory_window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace torvanel {

struct ReplayEntries {
    // The fields given a text, each at most once; the others keep the text a new window has.
    std::vector<std::pair<Ctl, std::string>> entries;
    int layout = 0;              // the page pressed on: 0 for T1 ... 3 for T4
    std::string separator = "."; // the decimal separator the window reads numbers with

    // The text given to a field; null when it has none.
    const std::string* given(Ctl field) const;
};

// What a caller may watch of the replay.
struct ReplayWatch {
    // After each step, with the entry to name for what the window showed in it: the field
    // being left or edited, or Ctl::None for the window opening, the page and the press.
    // What the window showed is the watcher's to take; false ends the replay there.
    // Without a watcher anything shown ends it.
    std::function<bool(MemoryWindow& window, Ctl entry)> step;
    // The port height was below the basket diameter: the window has raised it and asks
    // for the second press, which follows this call.
    std::function<void(MemoryWindow& window)> raised;
};

enum class ReplayEnd {
    Completed,      // the calculation completed: Calculator::lastResult() holds the box
    Stopped,        // the window showed something (the watcher said stop)
    HeightStillLow, // after the second press the port height is still below the basket
    NotCompleted,   // the press ended without a box and without a word
};

// Runs the calculation of the entries through window and calc (both as new).
ReplayEnd replayCalculation(MemoryWindow& window, Calculator& calc, const ReplayEntries& in,
                            const ReplayWatch& watch = {});

} // namespace torvanel
