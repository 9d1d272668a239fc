// The order of exit and enter events, and the rule that a handler moving the focus
// cuts the rest of the move short without running any exit twice.
#include "calc/focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace torvanel {
namespace {

// Checks in which order a focus move runs exit and enter handlers, and the control tables behind
// that order. FocusSequence calls a Recorder, which logs the event and then runs the callback a
// test may have set for that control. The tests move to a starting control, clear the log, move
// again and compare the whole log, so a missing event fails as surely as an extra one. The tests
// after these read the tables directly: names, nesting and the Tab order.
class Recorder final : public FocusHandlers {
  public:
    void runExit(Ctl c) override {
        // Logged before the callback runs, so the events of a move started inside the callback
        // follow the event that started it.
        log.push_back("exit " + std::string(ctlName(c)));
        if (auto it = onExit.find(c); it != onExit.end()) it->second();
    }
    void runEnter(Ctl c) override {
        log.push_back("enter " + std::string(ctlName(c)));
        if (auto it = onEnter.find(c); it != onEnter.end()) it->second();
    }

    std::vector<std::string> log;
    std::map<Ctl, std::function<void()>> onExit, onEnter;
};

using Log = std::vector<std::string>;

TEST(FocusSequence, ExitsInnermostFirstThenEntersOutermostFirst) {
    Recorder r;
    FocusSequence seq(r);
    // Nothing has the focus yet, so there is no exit. Form contains both controls but gets no
    // event of its own.
    seq.moveTo(Ctl::EdSd);
    EXPECT_EQ(r.log, (Log{"enter GroupBox5", "enter EdSd"}));

    r.log.clear();
    seq.moveTo(Ctl::SpEdNs);
    EXPECT_EQ(r.log, (Log{"exit EdSd", "enter SpEdNs"})) << "no group event inside the group";

    r.log.clear();
    seq.moveTo(Ctl::Edit7);
    EXPECT_EQ(r.log, (Log{"exit SpEdNs", "exit GroupBox5", "enter PControl1", "enter TS2", "enter Edit7"}));

    r.log.clear();
    seq.moveTo(Ctl::Edit7);
    EXPECT_TRUE(r.log.empty()) << "arriving where the focus already is runs nothing";

    r.log.clear();
    // PControl1 holds TS2, which holds Edit7. The focus never left PControl1, so this move has
    // exits only.
    seq.moveTo(Ctl::PControl1);
    EXPECT_EQ(r.log, (Log{"exit Edit7", "exit TS2"}));
}

TEST(FocusSequence, AHandlerMovingTheFocusCutsTheMoveShort) {
    Recorder r;
    FocusSequence seq(r);
    seq.moveTo(Ctl::EdSd);
    // The group's exit has already run when this moves back inside, so the group is entered again.
    // The outer move to EdPWid is dropped and none of its enters appear.
    r.onExit[Ctl::GroupBox5] = [&] { seq.moveTo(Ctl::EdDcorz); };
    r.log.clear();
    seq.moveTo(Ctl::EdPWid);
    EXPECT_EQ(r.log, (Log{"exit EdSd", "exit GroupBox5", "enter GroupBox5", "enter EdDcorz"}));
    EXPECT_EQ(seq.point(), Ctl::EdDcorz);
    EXPECT_EQ(seq.target(), Ctl::EdDcorz);
}

TEST(FocusSequence, ExitsThatRanDoNotRunAgain) {
    Recorder r;
    FocusSequence seq(r);
    seq.moveTo(Ctl::EdPHz);
    // The field's own exit moves the focus into the same group.
    bool moved = false;
    r.onExit[Ctl::EdPHz] = [&] {
        // Moves on the first call only: a repeated exit would still show in the log, but could not
        // start another move.
        if (std::exchange(moved, true)) return;
        seq.moveTo(Ctl::EdPS);
    };
    r.log.clear();
    seq.moveTo(Ctl::EdBoxTh);
    EXPECT_EQ(r.log, (Log{"exit EdPHz", "enter EdPS"}));
}

TEST(FocusSequence, AMoveDuringTheEntersStartsFromWhereTheyStood) {
    Recorder r;
    FocusSequence seq(r);
    seq.moveTo(Ctl::EdSd);
    // GroupBox3 is already entered when this runs, so the new move has to exit it. ButCalc is not
    // entered yet and gets neither event.
    r.onEnter[Ctl::GroupBox3] = [&] { seq.moveTo(Ctl::EdPHei); };
    r.log.clear();
    seq.moveTo(Ctl::ButCalc);
    EXPECT_EQ(r.log, (Log{"exit EdSd", "exit GroupBox5", "enter GroupBox3", "exit GroupBox3",
                          "enter GroupBox4", "enter EdPHei"}));
}

TEST(FocusSequence, SettleAfterAFaultMakesTheFocusedControlThePoint) {
    Recorder r;
    FocusSequence seq(r);
    seq.moveTo(Ctl::EdPHz);
    r.onExit[Ctl::EdPHz] = [] { throw 1; };
    EXPECT_THROW(seq.moveTo(Ctl::EdRatio), int);
    // The throw left the move half done. After settle the next move starts from EdRatio, so
    // EdRatio is exited although its enter never ran, and the exit of EdPHz is not tried again.
    seq.settle();
    r.onExit.clear();
    r.log.clear();
    seq.moveTo(Ctl::EdBoxTh);
    EXPECT_EQ(r.log, (Log{"exit EdRatio", "exit GroupBox4", "enter GroupBox3", "enter EdBoxTh"}));
}

TEST(Controls, NamesRoundTripAndContainersNest) {
    for (int i = 1; i < kCtlCount; ++i) {
        const Ctl c = static_cast<Ctl>(i);
        EXPECT_EQ(ctlByName(ctlName(c)), c);
        EXPECT_TRUE(contains(Ctl::Form, c));
    }
    EXPECT_FALSE(ctlByName("Nothing").has_value());
    EXPECT_EQ(markerText(Ctl::Edit18), "7");
    EXPECT_EQ(markerText(Ctl::Edit19), "1");
    EXPECT_TRUE(contains(Ctl::TS4, Ctl::Edit12));
    EXPECT_FALSE(contains(Ctl::GroupBox5, Ctl::EdPHz));
}

// Tab and Shift+Tab walk the window's whole tab-order list from wherever the focus is:
// a control that is no stop (clicked into) still has its place in the list.
struct TabCase {
    Ctl from;
    bool forward;
    int page; // the active page
    Ctl expected;
};

class NextTabStop : public testing::TestWithParam<TabCase> {};

TEST_P(NextTabStop, WalksTheListFromTheFocusedControl) {
    const TabCase& c = GetParam();
    EXPECT_EQ(nextTabStop(c.from, c.forward, c.page), c.expected)
        << ctlName(c.from) << (c.forward ? " Tab" : " Shift+Tab") << " got "
        << ctlName(nextTabStop(c.from, c.forward, c.page));
}

// EdPLen is passed over: Tab from it gives EdBoxTh, and Shift+Tab from EdBoxTh gives EdWLen. The
// list wraps between ButCalc and EdSd, which is also where the controls on the pages lead. With no
// focus there is no next stop.
INSTANTIATE_TEST_SUITE_P(
    TabOrder, NextTabStop,
    testing::Values(TabCase{Ctl::EdPLen, true, 0, Ctl::EdBoxTh}, TabCase{Ctl::EdPLen, false, 0, Ctl::EdWLen},
                    TabCase{Ctl::EdBoxHei, true, 0, Ctl::ButCalc},
                    TabCase{Ctl::EdBoxHei, false, 0, Ctl::EdBoxMag},
                    TabCase{Ctl::EdBoxDep, true, 0, Ctl::ButCalc},
                    TabCase{Ctl::EdBoxWid, false, 0, Ctl::EdBoxMag}, TabCase{Ctl::Edit3, true, 0, Ctl::EdSd},
                    TabCase{Ctl::Edit3, false, 0, Ctl::ButCalc}, TabCase{Ctl::Edit11, true, 1, Ctl::EdSd},
                    TabCase{Ctl::Edit6, false, 1, Ctl::ButCalc}, TabCase{Ctl::PControl1, true, 0, Ctl::EdSd},
                    TabCase{Ctl::PControl1, false, 1, Ctl::ButCalc},
                    TabCase{Ctl::ButCalc, true, 0, Ctl::EdSd}, TabCase{Ctl::EdSd, false, 0, Ctl::ButCalc},
                    TabCase{Ctl::EdHmont, true, 0, Ctl::EdPHz}, TabCase{Ctl::EdBoxTh, false, 0, Ctl::EdWLen},
                    TabCase{Ctl::None, true, 0, Ctl::None}));

TEST(TabOrder, ListHoldsEveryControlOnceAndTheStopsInTheirOrder) {
    std::vector<Ctl> stops;
    std::map<Ctl, int> seen;
    for (Ctl c : tabOrderList()) {
        ++seen[c];
        if (isTabStop(c)) stops.push_back(c);
    }
    // Indexing the map makes a missing control count as 0, so one left out fails here just as a
    // duplicate does. Values below GroupBox5 are not checked.
    for (int i = static_cast<int>(Ctl::GroupBox5); i < kCtlCount; ++i)
        EXPECT_EQ(seen[static_cast<Ctl>(i)], 1) << ctlName(static_cast<Ctl>(i));
    EXPECT_EQ(stops, std::vector<Ctl>(kTabOrder.begin(), kTabOrder.end()));
    // Every container comes before what it holds.
    const auto list = tabOrderList();
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(contains(list[i], list[j]) && list[i] != list[j]) << ctlName(list[i]);
}

} // namespace
} // namespace torvanel
