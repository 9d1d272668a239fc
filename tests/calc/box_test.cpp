// The calculate command: its checks in order, the four layouts' cut lists, the knee
// check, and the page handlers around it.
#include "tests/calc/fake_window.h"

#include <gtest/gtest.h>

namespace torvanel::testing {
namespace {

class Calculate : public ::testing::Test {
  protected:
    void SetUp() override {
        calc.FormCreate();
        calc.windowShown();
        // The fields of the worked example, put in place without running anything.
        win.set(Ctl::EdSd, "490");
        win.set(Ctl::EdDcorz, "300");
        win.set(Ctl::EdPHei, "320");
        win.set(Ctl::EdPWid, "115");
        win.set(Ctl::EdPLen, "1950");
        win.set(Ctl::EdBoxTh, "18");
    }

    // Sets the page on the window itself, so a test of the page-change handler has to call
    // calc.pageSelected as well.
    void calculate(int page) {
        win.setActivePage(page);
        user.clickCalc();
    }

    // Label numbers run on from the lid through the base to the boards, so one loop reads the
    // whole cut list: on page 0, lid 29 and five boards give labels 29 to 35.
    std::vector<std::string> labels(int page) {
        std::vector<std::string> out;
        const PageLabels& p = kPageLabels[page];
        for (int n = p.lid; n < p.firstPanel + p.panels; ++n)
            out.push_back(win.label(n));
        return out;
    }

    // win must stay declared first: calc and user are built from it.
    FakeWindow win;
    Calculator calc{win};
    User user{win, calc};
};

// With a port 115 wide and 320 high and walls of 18, the height is 320 + 2 x 18 = 356 in all four
// layouts. The depth takes two channels and three walls in layouts 0 and 1, 2 x 115 + 3 x 18 =
// 284, and three channels and four walls in layouts 2 and 3, 3 x 115 + 4 x 18 = 417.
struct LayoutCase {
    int page;
    const char* width;
    const char* depth;
    std::vector<std::string> labels; // lid, base, panels 1..n
};

class Layouts : public Calculate, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, WorkedExampleCutList) {
    const LayoutCase& c = GetParam();
    calculate(c.page);
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "356");
    EXPECT_EQ(win.str(Ctl::EdBoxWid), c.width);
    EXPECT_EQ(win.str(Ctl::EdBoxDep), c.depth);
    EXPECT_EQ(labels(c.page), c.labels);
    EXPECT_TRUE(win.printEnabled());
    EXPECT_EQ(calc.values().BoxTh, 18);
    EXPECT_EQ(calc.values().Dcorz, 300);
    // Only the page shown at start-up had its placeholders emptied; the others keep theirs.
    for (int other = 1; other < kPageCount; ++other) {
        if (other != c.page) {
            EXPECT_EQ(win.label(kPageLabels[other].lid).substr(0, 5), "Label");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layouts,
    ::testing::Values(LayoutCase{0,
                                 "1108",
                                 "284",
                                 {"1108 x 284 мм", "1108 x 284 мм", "1108 x 320 мм", "248 x 320 мм",
                                  "1108 x 320 мм", "133 x 320 мм", "957 x 320 мм"}},
                      LayoutCase{1,
                                 "1166",
                                 "284",
                                 {"1166 x 284 мм", "1166 x 284 мм", "1033 x 320 мм", "248 x 320 мм",
                                  "1166 x 320 мм", "133 x 320 мм", "882 x 320 мм", "266 x 320 мм"}},
                      LayoutCase{2,
                                 "821",
                                 "417",
                                 {"821 x 417 мм", "821 x 417 мм", "821 x 320 мм", "381 x 320 мм",
                                  "821 x 320 мм", "266 x 320 мм", "670 x 320 мм", "670 x 320 мм"}},
                      LayoutCase{3,
                                 "860",
                                 "417",
                                 {"860 x 417 мм", "860 x 417 мм", "727 x 320 мм", "381 x 320 мм",
                                  "860 x 320 мм", "266 x 320 мм", "576 x 320 мм", "576 x 320 мм",
                                  "399 x 320 мм"}}));

// The width follows from the knee: layouts 0 and 2 add 115 + 2 x 18 = 151, so 957 gives 1108;
// layouts 1 and 3 add 284, so 882 gives 1166.
struct KneeCase {
    int page;
    const char* portLength;
    const char* knee;  // the partition's line; nullptr when the knee check stops
    const char* width; // box width
};

class Knee : public Calculate, public ::testing::WithParamInterface<KneeCase> {};

TEST_P(Knee, LengthTiesAndTheThreeChannelCheck) {
    const KneeCase& c = GetParam();
    win.set(Ctl::EdBoxWid, "old");
    win.set(Ctl::EdBoxDep, "old");
    win.set(Ctl::EdPLen, c.portLength);
    win.takeEvents();
    calculate(c.page);
    const PageLabels& p = kPageLabels[c.page];
    // The height is written before the knee check, so it stands even when that check stops the
    // run.
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "356");
    if (c.knee) {
        EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
        // The fifth board is the partition in all four layouts, and its first number is the knee.
        EXPECT_EQ(win.label(p.firstPanel + 4), c.knee);
        EXPECT_EQ(win.str(Ctl::EdBoxWid), c.width);
    } else {
        EXPECT_EQ(
            win.takeShown(),
            (std::vector<Shown>{{Shown::Message, "Неудачная реализация лабиринта: длина колен мала.\n"
                                                 "В блоке \"Порт\" увеличьте высоту и уменьшите ширину."}}));
        EXPECT_EQ(win.str(Ctl::EdBoxWid), "old");
        EXPECT_EQ(win.str(Ctl::EdBoxDep), "old");
        EXPECT_EQ(labels(c.page), std::vector<std::string>(2 + p.panels, ""));
        EXPECT_FALSE(win.printEnabled());
        EXPECT_EQ(win.focused(), Ctl::ButCalc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Knee,
    ::testing::Values(KneeCase{0, "1951", "958 x 320 мм", "1109"},
                      KneeCase{0, "1953", "958 x 320 мм", "1109"}, KneeCase{0, "30", "-3 x 320 мм", "148"},
                      KneeCase{1, "30", "-78 x 320 мм", "206"}, KneeCase{2, "455", "172 x 320 мм", "323"},
                      KneeCase{2, "452", nullptr, nullptr}, KneeCase{3, "500", nullptr, nullptr}));

TEST_F(Calculate, ShortPortInLayoutT2KeepsNegativeSizes) {
    win.set(Ctl::EdPLen, "30");
    calculate(1);
    // At this port length the box is 206 wide, as in the knee cases, and this board is shorter by
    // 115 + 18, leaving 73.
    EXPECT_EQ(win.label(61), "73 x 320 мм");
}

TEST_F(Calculate, TypedResultIsWhatTheLabelsShowAndIsClearedWithThem) {
    EXPECT_FALSE(calc.lastResult());
    calculate(3);
    ASSERT_TRUE(calc.lastResult());
    const BoxResult r = *calc.lastResult();
    EXPECT_EQ(r.layout, 3);
    EXPECT_EQ(std::vector<std::int32_t>(
                  {r.height, r.width, r.depth, r.knee, r.portHeight, r.portWidth, r.portLength, r.wall}),
              std::vector<std::int32_t>({356, 860, 417, 576, 320, 115, 1950, 18}));
    const PageLabels& p = kPageLabels[3];
    const std::vector<std::string> shown = labels(3);
    ASSERT_EQ(r.panels().size(), shown.size());
    // Board numbers start at 1 after the lid and base, which carry 0: entry 2 is board 1.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PanelSize& panel = r.panels()[i];
        EXPECT_EQ(std::to_string(panel.first) + " x " + std::to_string(panel.second) + " мм", shown[i]);
        EXPECT_EQ(panel.role, i == 0 ? PanelRole::Lid : i == 1 ? PanelRole::Base : PanelRole::Board);
        EXPECT_EQ(panel.number, i < 2 ? 0 : int(i) - 1);
    }
    EXPECT_EQ(r.boardCount(), std::size_t(p.panels));

    // A calculation stopped by the knee check leaves none; a page change clears it.
    win.set(Ctl::EdPLen, "500");
    // The same page's earlier result would still be there if the stopped run did not clear it.
    calculate(3);
    win.takeShown();
    EXPECT_FALSE(calc.lastResult());
    win.set(Ctl::EdPLen, "1950");
    calculate(0);
    ASSERT_TRUE(calc.lastResult());
    EXPECT_EQ(calc.lastResult()->width, 1108);
    calc.pageSelected(1);
    EXPECT_FALSE(calc.lastResult());
}

// CheckL1 compares the knee with one and a half port widths, rounded half to even: 1.5 x 115 =
// 172.5 goes down to 172, and 1.5 x 117 = 175.5 goes up to 176. An equal knee passes. A failure
// shows the message but moves no focus.
TEST(KneeCheck, RoundsOneAndAHalfWidthsToEven) {
    FakeWindow win;
    Calculator calc(win);
    EXPECT_TRUE(calc.CheckL1(172, 115));
    EXPECT_FALSE(calc.CheckL1(175, 117)); // 175.5 goes to 176
    EXPECT_TRUE(calc.CheckL1(176, 117));
    EXPECT_EQ(win.takeShown().size(), 1u);
    EXPECT_EQ(win.focused(), Ctl::None);
}

struct StopCase {
    const char* name;
    Ctl field;
    const char* text;
    const char* message;
    // The field that gets the focus, which need not be the one at fault: a missing port length
    // sends it to EdWLen.
    Ctl focus;
};

class Stops : public Calculate, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stops, MessageFirstThenFocusAndNothingComputed) {
    const StopCase& c = GetParam();
    win.set(c.field, c.text);
    win.set(Ctl::EdBoxWid, "old");
    // Drops what was logged so far, so that the last two events belong to the click.
    win.takeEvents();
    calculate(0);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Message, c.message}}));
    auto events = win.takeEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2], "message");
    EXPECT_EQ(events.back(), "focus " + std::string(ctlName(c.focus)));
    EXPECT_EQ(win.focused(), c.focus);
    EXPECT_EQ(win.str(Ctl::EdBoxWid), "old");
    // Empty here but 356 after a knee stop: these checks all come before the first size is
    // written.
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "");
    EXPECT_EQ(win.label(29), "");
    EXPECT_FALSE(win.printEnabled());
}

// Port height and width have to be whole numbers, so 320.5 counts as not given. With a cone area
// of 490 the basket has to be at least 271.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stops,
    ::testing::Values(StopCase{"cone", Ctl::EdSd, "abc", "Площадь диффузора задана неверно.", Ctl::EdSd},
                      StopCase{"basket", Ctl::EdDcorz, "", "Диаметр корзины задан неверно.", Ctl::EdDcorz},
                      StopCase{"small_basket", Ctl::EdDcorz, "270",
                               "Диаметр корзины не может быть меньше 271 мм.", Ctl::EdDcorz},
                      StopCase{"height", Ctl::EdPHei, "320.5", "Не задана высота порта", Ctl::EdPHei},
                      StopCase{"length", Ctl::EdPLen, "", "Не определена длина порта", Ctl::EdWLen},
                      StopCase{"width", Ctl::EdPWid, "115.5", "Не определена ширина порта", Ctl::EdPWid},
                      StopCase{"wall", Ctl::EdBoxTh, "", "Не задана толщина стенок", Ctl::EdBoxTh}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calculate, WorkingValuesAreWrittenOnlyByReadsThatSucceed) {
    win.set(Ctl::EdDcorz, "abc");
    calculate(0);
    // The area is read first, so it is stored although the basket's read then stops the run; the
    // basket keeps its 0.
    EXPECT_EQ(calc.values().Sd, 490);
    EXPECT_EQ(calc.values().Dcorz, 0);

    win.set(Ctl::EdDcorz, "300");
    win.set(Ctl::EdSd, "400");
    win.set(Ctl::EdBoxTh, "x");
    calculate(0);
    EXPECT_EQ(calc.values().Sd, 400);
    EXPECT_EQ(calc.values().Dcorz, 300);
    EXPECT_EQ(calc.values().BoxTh, 18);
}

TEST_F(Calculate, BasketEqualToItsMinimumPasses) {
    win.set(Ctl::EdDcorz, "271");
    calculate(0);
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
    // An area of 0 brings the minimum down to 0, so a basket of 0 passes too.
    win.set(Ctl::EdSd, "0");
    win.set(Ctl::EdDcorz, "0");
    calculate(0);
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
    EXPECT_TRUE(win.printEnabled());
}

// -5 is a valid number, so the read stores it; the fault comes only in the arithmetic after it, is
// shown as an error rather than a message, and moves no focus.
TEST_F(Calculate, NegativeConeAreaIsAFaultAfterStoringIt) {
    win.set(Ctl::EdSd, "-5");
    calculate(0);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Invalid floating point operation."}}));
    EXPECT_EQ(calc.values().Sd, -5);
    EXPECT_EQ(win.focused(), Ctl::ButCalc);
}

TEST_F(Calculate, LowPortIsRaisedToTheBasketWithoutAMessage) {
    win.set(Ctl::EdPHei, "320");
    calculate(0); // a first result to see that it stays
    // 299 is below the basket's 300, so the run raises the height, moves to the width and ends
    // there; it takes another click to calculate.
    win.set(Ctl::EdPHei, "299");
    calculate(0);
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
    EXPECT_EQ(win.str(Ctl::EdPHei), "300");
    EXPECT_EQ(win.focused(), Ctl::EdPWid);
    // Entering the width recomputed it for the new height: 490 x 1.5 / 300 x 100.
    EXPECT_EQ(win.str(Ctl::EdPWid), "245");
    EXPECT_EQ(win.label(29), "");
    // The stopped run empties the cut list and disables printing, but the earlier box width stays
    // in its field.
    EXPECT_EQ(win.str(Ctl::EdBoxWid), "1108");
    EXPECT_FALSE(win.printEnabled());

    win.set(Ctl::EdPHei, "300");
    calculate(0); // equal to the basket: passes (leaving the width runs its exit first)
    EXPECT_TRUE(win.printEnabled());
}

TEST_F(Calculate, SizesBeyond32BitsAreReportedAndNotWritten) {
    // The depth needs 2 x 2000000000, past 2147483647, while the height, 320 + 36, does not depend
    // on the port width and is already written.
    win.set(Ctl::EdPWid, "2000000000");
    calculate(0);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Integer overflow."}}));
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "356");
    EXPECT_EQ(win.str(Ctl::EdBoxWid), "");
    EXPECT_EQ(labels(0), std::vector<std::string>(7, ""));
    EXPECT_FALSE(win.printEnabled());

    win.set(Ctl::EdPWid, "115");
    // Now the height itself overflows, 2147483647 + 36, so its field keeps the 356 of the run
    // before.
    win.set(Ctl::EdPHei, "2147483647");
    calculate(0);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Integer overflow."}}));
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "356");

    win.set(Ctl::EdPHei, "320");
    win.set(Ctl::EdPLen, "-2147483648");
    calculate(1);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Integer overflow."}}));
}

TEST_F(Calculate, ChangingTabsEmptiesTheResults) {
    calculate(0);
    calc.pageSelected(1);
    win.setActivePage(1);
    EXPECT_EQ(win.str(Ctl::EdBoxWid), "");
    EXPECT_EQ(win.str(Ctl::EdBoxDep), "");
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "356");
    EXPECT_EQ(labels(1), std::vector<std::string>(8, ""));
    EXPECT_FALSE(win.printEnabled());
    EXPECT_EQ(win.label(29), "1108 x 284 мм") << "the page left keeps its lines while hidden";
    // A page's lines are emptied when it is selected, not when it is left.
    calc.pageSelected(0);
    EXPECT_EQ(win.label(29), "");
}

TEST_F(Calculate, TheButtonTakesTheFocusBeforeCalculating) {
    // The width typed but not yet left: clicking the button runs the width's exit first.
    user.enter(Ctl::EdDcorz, "300");
    user.enter(Ctl::EdDmont, "250");
    user.enter(Ctl::EdHmont, "100");
    user.enter(Ctl::EdPHz, "35");
    user.enter(Ctl::EdPHei, "320");
    user.enter(Ctl::EdPWid, "300");
    user.clickCalc();
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
    EXPECT_EQ(win.str(Ctl::EdPWid), "300");
    // 320 x 300 mm is 960 cm², so the area was refreshed by the width's exit, set off when the
    // click took the focus.
    EXPECT_EQ(win.str(Ctl::EdPS), "960");
    EXPECT_EQ(win.label(34), "318 x 320 мм"); // PW + T
    EXPECT_TRUE(win.printEnabled());
}

} // namespace
} // namespace torvanel::testing
