// The calculation replayed in memory: the entries in Tab order, the page, the press and
// the second press after a raised port height, and where a replay stops.
#include "calc/memory_window.h"
#include "calc/replay.h"
#include "texts/calc_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace torvanel {
namespace {

// The box of the first ten lines: 490 cm², basket 300, mounting 250 x 100 mm, 42,68 Hz,
// ratio 0,75, port height 320 mm, on T1.
ReplayEntries firstBox() {
    return {{{Ctl::EdDcorz, "300"},
             {Ctl::EdDmont, "250"},
             {Ctl::EdHmont, "100"},
             {Ctl::EdPHz, "42,68"},
             {Ctl::EdRatio, "0,75"},
             {Ctl::EdPHei, "320"}},
            0,
            ","};
}

// Every step the watcher saw, and the messages shown in them.
struct Watched {
    std::vector<Ctl> steps;
    std::vector<std::string> shown;
    int raised = 0;
    ReplayWatch watch() {
        ReplayWatch w;
        w.step = [this](MemoryWindow& window, Ctl entry) {
            steps.push_back(entry);
            for (const Shown& s : window.takeShown())
                shown.push_back(s.text);
            return shown.empty();
        };
        w.raised = [this](MemoryWindow&) { ++raised; };
        return w;
    }
};

TEST(Replay, TheFirstBoxCompletesAsTheWindowCalculatesIt) {
    MemoryWindow w;
    Calculator calc(w);
    Watched seen;
    ASSERT_EQ(replayCalculation(w, calc, firstBox(), seen.watch()), ReplayEnd::Completed);
    const BoxResult& box = *calc.lastResult();
    EXPECT_EQ(box.layout, 0);
    EXPECT_EQ(box.height, 356);
    EXPECT_EQ(box.width, 1114);
    EXPECT_EQ(box.depth, 298);
    EXPECT_EQ(box.portHeight, 320);
    EXPECT_EQ(box.portLength, 1948);
    // The target as the calculation read it, once, with the window's separator.
    EXPECT_DOUBLE_EQ(box.targetHz, 42.68);
    EXPECT_EQ(w.str(Ctl::EdWLen), "2015");
    EXPECT_EQ(seen.raised, 0);
    EXPECT_TRUE(seen.shown.empty());
    // The window opening, each field left (the first move leaves none) and edited, the press.
    EXPECT_EQ(seen.steps.front(), Ctl::None);
    EXPECT_EQ(seen.steps.back(), Ctl::None);
    EXPECT_NE(std::ranges::find(seen.steps, Ctl::EdPHz), seen.steps.end());
}

TEST(Replay, ARaisedPortHeightIsPressedAgain) {
    // A fractional basket diameter: the height field rounds down below it, the command
    // raises it and asks for the second press, which meets the same rounding again.
    ReplayEntries in = firstBox();
    in.entries[0].second = "300,4";
    in.entries.pop_back(); // the port height left as the window has it
    in.layout = 2;
    MemoryWindow w;
    Calculator calc(w);
    Watched seen;
    EXPECT_EQ(replayCalculation(w, calc, in, seen.watch()), ReplayEnd::HeightStillLow);
    EXPECT_EQ(seen.raised, 1);
    EXPECT_TRUE(seen.shown.empty());
    // The second press leaves the port width, where the first one asked for it.
    EXPECT_NE(std::ranges::find(seen.steps, Ctl::EdPWid), seen.steps.end());
    EXPECT_FALSE(calc.lastResult());
    EXPECT_EQ(w.str(Ctl::EdPHei), "300");
    // Without a watcher the replay ends the same way.
    MemoryWindow w2;
    Calculator calc2(w2);
    EXPECT_EQ(replayCalculation(w2, calc2, in), ReplayEnd::HeightStillLow);
}

TEST(Replay, StopsAtTheFirstThingShown) {
    struct Case {
        const char* name;
        std::size_t entry;
        const char* text;
        const char* shown; // how the message shown begins
    } cases[] = {
        // The basket too small for the cone: refused at the press itself.
        {"basket", 0, "100", texts::kBasketTooSmallPrefix.data()},
        // A speaker figure that does not read: the group's exit says so on the way.
        {"speaker figure", 1, "abc", texts::kSpeakerData.data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayEntries in = firstBox();
        in.entries[c.entry].second = c.text;
        MemoryWindow w;
        Calculator calc(w);
        Watched seen;
        EXPECT_EQ(replayCalculation(w, calc, in, seen.watch()), ReplayEnd::Stopped);
        EXPECT_FALSE(calc.lastResult());
        ASSERT_EQ(seen.shown.size(), 1u);
        EXPECT_TRUE(seen.shown[0].starts_with(c.shown)) << seen.shown[0];
        // Without a watcher anything shown ends it as well: nothing of a half-given box.
        MemoryWindow w2;
        Calculator calc2(w2);
        EXPECT_EQ(replayCalculation(w2, calc2, in), ReplayEnd::Stopped);
        EXPECT_FALSE(calc2.lastResult());
    }
}

} // namespace
} // namespace torvanel
