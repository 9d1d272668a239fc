// Start-up, the speaker group and the port: the chains of handlers that run as the
// user moves through the fields, checked against the worked example and its variants.
#include "tests/calc/fake_window.h"

#include <gtest/gtest.h>

namespace torvanel::testing {
namespace {

// Drives the calculator through an in-memory window as a user would, and checks the texts, stored
// values and messages that the chained handlers leave behind. Each Session test starts from a
// created and shown form. User actions move the focus or change a text, the calculator's handlers
// react by writing other fields, and the test reads the window afterwards. Many tests first run
// the worked example, whose numbers (cross-section 735, height 340, width 216) are the base for
// their own. Faults appear as shown errors, so a test takes those from the window and does not
// catch exceptions.
class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        // No control holds the focus yet: the first move runs no exit handler.
        calc.FormCreate();
        calc.windowShown();
    }

    // The worked example: driver 320 / 290 / 150, 35 Hz, the port height left empty,
    // through the width, and out of the wall thickness.
    void workedExample() {
        user.enter(Ctl::EdDcorz, "320");
        user.enter(Ctl::EdDmont, "290");
        user.enter(Ctl::EdHmont, "150");
        user.enter(Ctl::EdPHz, "35");
        user.focus(Ctl::EdRatio);
        user.focus(Ctl::EdPS);
        user.focus(Ctl::EdPHei);
        user.focus(Ctl::EdPWid);
        user.focus(Ctl::EdWLen);
        user.focus(Ctl::EdBoxTh);
        user.focus(Ctl::EdBoxMag);
        // A failed ASSERT leaves only this helper; the calling test goes on. Taking the shown list
        // also empties it, so later checks see just their own messages.
        ASSERT_EQ(win.takeShown(), std::vector<Shown>{});
    }

    void expectFields(std::initializer_list<std::pair<Ctl, const char*>> expected) {
        for (auto [field, text] : expected)
            EXPECT_EQ(win.str(field), text) << ctlName(field);
    }

    FakeWindow win;
    // Built after win and before user, because each takes references to the ones above it. Keep
    // this order of declaration.
    Calculator calc{win};
    User user{win, calc};
};

TEST_F(Session, StartUpDefaults) {
    const WorkingValues& v = calc.values();
    EXPECT_EQ(v.Sd, 490);
    EXPECT_EQ(v.SdSum, 490);
    EXPECT_EQ(v.Ns, 1);
    EXPECT_EQ(v.BoxTh, 18);
    // Still zero although the fields already show 735 and 30: the texts are written at start-up,
    // but these values are filled in later by the handlers. 735 is the cone area 490 times the
    // ratio 1.5.
    EXPECT_EQ(v.Dcorz + v.Dmont + v.Hmont + v.PHei + v.PWid + v.PS + v.BoxMag, 0);
    expectFields({{Ctl::EdSd, "490"},
                  {Ctl::EdRatio, "1.5"},
                  {Ctl::EdPS, "735"},
                  {Ctl::EdBoxTh, "18"},
                  {Ctl::EdBoxMag, "30"},
                  {Ctl::EdPHei, ""},
                  {Ctl::EdPWid, ""},
                  {Ctl::EdPLen, ""}});
    EXPECT_EQ(win.label(29), "");
    EXPECT_FALSE(win.printEnabled());
}

TEST(StartUp, CommaLocaleShowsTheRatioWithAComma) {
    FakeWindow win;
    Calculator calc(win);
    // Has to come before FormCreate, which writes the ratio with the separator in force. The
    // fixture runs FormCreate in SetUp, so this test builds its own window and calculator.
    calc.setDecimalSeparator(",");
    calc.FormCreate();
    EXPECT_EQ(win.str(Ctl::EdRatio), "1,5");
}

TEST_F(Session, WorkedExampleStepByStep) {
    user.enter(Ctl::EdDcorz, "320");
    user.enter(Ctl::EdDmont, "290");
    user.enter(Ctl::EdHmont, "150");
    user.enter(Ctl::EdPHz, "35"); // leaving the speaker group: all four read, no message
    EXPECT_EQ(calc.values().Dcorz, 320);
    EXPECT_EQ(calc.values().Hmont, 150);

    user.focus(Ctl::EdRatio);
    // 86000 / 35 is 2457.14, shown rounded. The port length stays empty because there is no port
    // size yet.
    expectFields({{Ctl::EdWLen, "2457"}, {Ctl::EdPLen, ""}});

    // Counting writes shows whether a handler touched the field at all, which comparing texts
    // cannot tell when the same text is written again.
    const int psWrites = win.writes(Ctl::EdPS);
    user.focus(Ctl::EdPS);
    expectFields({{Ctl::EdRatio, "1.5"}, {Ctl::EdPS, "735"}});
    EXPECT_EQ(win.writes(Ctl::EdPS), psWrites) << "unchanged texts run nothing";

    user.focus(Ctl::EdPHei);
    user.focus(Ctl::EdWLen); // leave the height empty, passing over the width
    EXPECT_EQ(win.writes(Ctl::EdPS), psWrites + 2) << "first 5, then raised to 735";
    // The empty height is filled with 340, which is 50 more than the 290 entered for EdDmont. The
    // width follows as 735 / 340 * 100 = 216.18, shown as 216.
    expectFields({{Ctl::EdPHei, "340"}, {Ctl::EdPS, "735"}, {Ctl::EdPWid, "216"}, {Ctl::EdPLen, "2365"}});

    user.focus(Ctl::EdPWid);
    // The stored width keeps its fraction while the field shows the rounded 216.
    EXPECT_DOUBLE_EQ(calc.values().PWid, 735.0 / 340 * 100);
    EXPECT_EQ(calc.values().BoxMag, 30);
    expectFields({{Ctl::EdPWid, "216"}, {Ctl::EdPHei, "340"}, {Ctl::EdBoxMag, "30"}});

    user.focus(Ctl::EdWLen);
    expectFields({{Ctl::EdPS, "735"}, {Ctl::EdPWid, "216"}, {Ctl::EdPLen, "2365"}});
    EXPECT_EQ(win.ratioColour(), RatioColour::Window);
    EXPECT_EQ(win.ratioHint(), "");

    user.focus(Ctl::EdBoxTh);
    user.focus(Ctl::EdBoxMag);
    // The port height plus a wall on both sides: 340 + 2 * 18 = 376.
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "376");
    EXPECT_EQ(win.takeShown(), std::vector<Shown>{});
}

TEST_F(Session, WiderPortMarksTheRatio) {
    workedExample();
    user.enter(Ctl::EdPWid, "300");
    user.focus(Ctl::EdWLen);
    // 300 * 340 / 100 gives the new cross-section 1020. Divided by the cone area 490 that is 2.08,
    // no longer the 1.5 asked for, so the field is coloured and the hint shows 2.1.
    expectFields({{Ctl::EdPS, "1020"}, {Ctl::EdPLen, "2349"}});
    EXPECT_EQ(win.ratioColour(), RatioColour::LightYellow);
    EXPECT_EQ(win.ratioHint(), "2.1");
}

struct ClearanceCase {
    const char* hmont;
    const char* typedWidth; // nullptr: leave the width as entering made it
    const char* widthOnEnter;
    const char* ps;
    const char* widthAfter;
    // A null pointer here means the port length is not checked for this case.
    const char* plen;
    const char* hint; // "" when the ratio matches
};

// Session is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Clearance : public Session, public ::testing::WithParamInterface<ClearanceCase> {};

TEST_P(Clearance, TheDriverDepthWidensThePort) {
    const ClearanceCase& c = GetParam();
    workedExample();
    // The worked example ends outside the speaker group, so this enters the group again, and the
    // next move out of it makes the calculator read the new depth.
    user.enter(Ctl::EdHmont, c.hmont);
    user.focus(Ctl::EdPWid); // leaves the speaker group, enters the width
    EXPECT_EQ(win.str(Ctl::EdPWid), c.widthOnEnter);
    if (c.typedWidth) user.paste(c.typedWidth);
    user.focus(Ctl::EdWLen);
    expectFields({{Ctl::EdPS, c.ps}, {Ctl::EdPWid, c.widthAfter}});
    if (c.plen) {
        EXPECT_EQ(win.str(Ctl::EdPLen), c.plen);
    }
    EXPECT_EQ(win.ratioHint(), c.hint);
    EXPECT_EQ(win.ratioColour(), *c.hint ? RatioColour::LightYellow : RatioColour::Window);
}

// The width is held at 12 or more above the depth. For 250.5 that is 262.5, giving 262.5 * 340 /
// 100 = 892.5, which rounds to the even 892; working back from 892 gives 262.35, so the width then
// shows 262. In the last case the typed 100 would give only 340, below the minimum of 735, so the
// width returns to 216.
INSTANTIATE_TEST_SUITE_P(Cases, Clearance,
                         ::testing::Values(ClearanceCase{"250", nullptr, "262", "891", "262", "2356", "1.8"},
                                           ClearanceCase{"250.5", nullptr, "262.5", "892", "262", nullptr,
                                                         "1.8"},
                                           ClearanceCase{"150.5", "100", "216", "735", "216", nullptr, ""}));

TEST_F(Session, CrossSectionNeverStaysBelowItsMinimum) {
    workedExample();
    user.focus(Ctl::EdPS);
    user.paste("9");
    EXPECT_EQ(win.str(Ctl::EdPS), "735");
    user.paste("935");
    // A value above the minimum of 735 is kept and the width follows it: 935 / 340 * 100 = 275.
    expectFields({{Ctl::EdPS, "935"}, {Ctl::EdPWid, "275"}, {Ctl::EdPLen, "2353"}});
    user.paste("");
    EXPECT_EQ(win.str(Ctl::EdPS), "735");

    user.paste("935");
    user.enter(Ctl::EdPHei, "400");
    user.focus(Ctl::EdWLen);
    // Now the height has changed and the width is kept, so the cross-section is what moves: 275 *
    // 400 / 100 = 1100.
    expectFields({{Ctl::EdPS, "1100"}, {Ctl::EdPWid, "275"}, {Ctl::EdPLen, "2345"}});
}

TEST_F(Session, CrossSectionIsFreeUntilTheBasketReads) {
    user.focus(Ctl::EdPS);
    // Typing adds to the text already there, so 735 becomes 73512, whereas paste replaces it.
    // EdDcorz is still empty, so the number is neither raised to a minimum nor used to work out a
    // width.
    user.type("12");
    expectFields({{Ctl::EdPS, "73512"}, {Ctl::EdPWid, ""}, {Ctl::EdPHei, ""}, {Ctl::EdRatio, "1.5"}});
    EXPECT_EQ(calc.values().PWid, 0);
}

TEST_F(Session, EmptyingTheQuarterWavelengthEmptiesThePortLength) {
    workedExample();
    user.focus(Ctl::EdWLen);
    // Takes effect at once, through the change handler; the field is not left before the check.
    user.paste("");
    EXPECT_EQ(win.str(Ctl::EdPLen), "");
}

struct FrequencyCase {
    const char* typed;
    const char* shown;
    const char* quarterWave;
};

class Frequency : public Session, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(Frequency, QuarterWavelengthRoundsHalvesToEven) {
    user.enter(Ctl::EdPHz, GetParam().typed);
    user.focus(Ctl::EdRatio);
    EXPECT_EQ(win.str(Ctl::EdPHz), GetParam().shown);
    EXPECT_EQ(win.str(Ctl::EdWLen), GetParam().quarterWave);
}

// The rows fit 86000 divided by the frequency. 86000 / 32 = 2687.5 goes up to the even 2688, while
// 86000 / 1376 = 62.5 goes down to the even 62. An empty text, or a comma under the full-stop
// separator, falls back to 40, and 3.5e1 is rewritten as 35.
INSTANTIATE_TEST_SUITE_P(
    Cases, Frequency,
    ::testing::Values(FrequencyCase{"35", "35", "2457"}, FrequencyCase{"32", "32", "2688"},
                      FrequencyCase{"1376", "1376", "62"}, FrequencyCase{"", "40", "2150"},
                      FrequencyCase{"35,0", "40", "2150"}, FrequencyCase{"3.5e1", "35", "2457"}));

TEST_F(Session, MagnetGapFollowsEveryKeystroke) {
    workedExample();
    user.focus(Ctl::EdBoxMag);
    // No focus move follows any of these edits, so each result comes from the change handler
    // alone. Empty text and a lone minus become 0, a negative number becomes the default 30, and
    // 05 is rewritten without its leading zero.
    user.paste("");
    EXPECT_EQ(win.str(Ctl::EdBoxMag), "0");
    EXPECT_EQ(calc.values().BoxMag, 0);
    user.paste("-5");
    EXPECT_EQ(win.str(Ctl::EdBoxMag), "30");
    user.paste("05");
    EXPECT_EQ(win.str(Ctl::EdBoxMag), "5");
    // The text is briefly "5." and is rewritten to 5, so a decimal point cannot be typed into this
    // field.
    user.type(".");
    EXPECT_EQ(win.str(Ctl::EdBoxMag), "5");
    user.paste("-");
    EXPECT_EQ(win.str(Ctl::EdBoxMag), "0");
}

// ---- the speaker group ----------------------------------------------------------

struct ConeCase {
    const char* typed;
    double sd;
};

class ConeArea : public Session, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeArea, LeavingTheFieldTakesAWholeNumberOr490) {
    user.enter(Ctl::EdSd, GetParam().typed);
    user.focus(Ctl::SpEdNs);
    EXPECT_EQ(calc.values().Sd, GetParam().sd);
    // The field is rewritten from the number taken, so $C8 and a leading space both end up as
    // plain 200.
    EXPECT_EQ(win.str(Ctl::EdSd), formatInt(static_cast<std::int64_t>(GetParam().sd)).view());
}

// The 490 in the first four rows is the fallback for an unreadable text, not a rounding: "200 "
// gives it too, because of its trailing space.
INSTANTIATE_TEST_SUITE_P(Cases, ConeArea,
                         ::testing::Values(ConeCase{"490,5", 490}, ConeCase{"490.5", 490},
                                           ConeCase{"abc", 490}, ConeCase{"200 ", 490}, ConeCase{" 200", 200},
                                           ConeCase{"$C8", 200}));

TEST_F(Session, DriverCountFollowsTheSpinField) {
    user.enter(Ctl::EdSd, "200");
    user.focus(Ctl::SpEdNs);
    calc.spinStep(+1);
    EXPECT_EQ(calc.values().SdSum, 400);
    // Two drivers of 200 make 400, and 400 * 1.5 = 600.
    EXPECT_EQ(win.str(Ctl::EdPS), "600");

    const int writes = win.writes(Ctl::SpEdNs);
    calc.spinStep(+1); // at the upper limit nothing changes and nothing runs
    EXPECT_EQ(win.writes(Ctl::SpEdNs), writes);
    calc.spinStep(-1);
    // The second step down is already at the lower limit, so the count stays at 1.
    calc.spinStep(-1);
    EXPECT_EQ(win.str(Ctl::SpEdNs), "1");
}

TEST_F(Session, TypedDriverCountHoldsUntilTheFieldIsLeft) {
    user.focus(Ctl::SpEdNs);
    user.paste("5");
    EXPECT_EQ(calc.values().Ns, 5);
    // While typing, the count is used as it stands, beyond the limit of 2: 5 * 490 * 1.5 = 3675.
    // Only leaving the field cuts it to 2, which gives 1470.
    EXPECT_EQ(win.str(Ctl::EdPS), "3675");
    user.focus(Ctl::EdDcorz);
    EXPECT_EQ(win.str(Ctl::SpEdNs), "2");
    EXPECT_EQ(calc.values().Ns, 2);
    EXPECT_EQ(win.str(Ctl::EdPS), "1470");

    user.focus(Ctl::SpEdNs);
    user.paste("+");
    EXPECT_EQ(calc.spinValue(), 1) << "an unreadable count reads as the minimum";
    user.focus(Ctl::EdDcorz);
    EXPECT_EQ(win.str(Ctl::SpEdNs), "+") << "left unchanged";
}

TEST_F(Session, SpinArrowFromOneDriverDoublesTheArea) {
    // No field has been entered, so the step has to update the total and the cross-section without
    // any focus event.
    calc.spinStep(+1);
    EXPECT_EQ(calc.values().SdSum, 980);
    EXPECT_EQ(win.str(Ctl::EdPS), "1470");
}

TEST_F(Session, RatioFallsBackTo15) {
    user.enter(Ctl::EdRatio, "");
    user.focus(Ctl::EdPS);
    EXPECT_EQ(win.str(Ctl::EdRatio), "1.5");
}

TEST(Ratio, CommaLocaleRewritesTheRatio) {
    FakeWindow win;
    Calculator calc(win);
    User user(win, calc);
    calc.setDecimalSeparator(",");
    calc.FormCreate();
    // With a comma as separator 1.5 cannot be read, so the ratio falls back to its default,
    // written as 1,5. The text 2,0 further down is readable and is only shortened to 2.
    user.enter(Ctl::EdRatio, "1.5");
    user.focus(Ctl::EdPS);
    EXPECT_EQ(win.str(Ctl::EdRatio), "1,5");
    user.enter(Ctl::EdRatio, "2,0");
    user.focus(Ctl::EdPS);
    EXPECT_EQ(win.str(Ctl::EdRatio), "2");
    EXPECT_EQ(win.str(Ctl::EdPS), "980");
}

TEST_F(Session, SpeakerCheckFocusesTheLastUnreadableField) {
    user.enter(Ctl::EdDmont, "290");
    user.focus(Ctl::EdPWid); // the move the check cuts short
    // The message says that not all of the driver's data has been entered correctly.
    EXPECT_EQ(win.takeShown(),
              (std::vector<Shown>{{Shown::Message, "Не все данные по динамику введены верно!"}}));
    // EdHmont is empty as well, yet EdDcorz gets the focus. The check therefore ends on EdDcorz
    // when several fields are unreadable.
    EXPECT_EQ(win.focused(), Ctl::EdDcorz);
    EXPECT_EQ(calc.values().Dmont, 290);
    // The worked example has 30 here once the width has been entered, so a 0 proves that enter
    // handler was cut off.
    EXPECT_EQ(calc.values().BoxMag, 0) << "the width's enter handler must not run";
    EXPECT_EQ(calc.focusSequence().point(), Ctl::EdDcorz);

    // Moving inside the group runs no group handler; leaving it checks again.
    user.focus(Ctl::EdHmont);
    EXPECT_EQ(win.takeShown().size(), 0u);
    user.focus(Ctl::EdPHz);
    EXPECT_EQ(win.takeShown().size(), 1u);
    EXPECT_EQ(win.focused(), Ctl::EdDcorz);
}

TEST_F(Session, SpeakerCheckRunsAfterTheConeAreaExit) {
    user.enter(Ctl::EdSd, "abc");
    user.enter(Ctl::EdDcorz, "320");
    user.enter(Ctl::EdDmont, "290");
    user.enter(Ctl::EdHmont, "150");
    user.focus(Ctl::EdSd);
    // Exits run from the inside out: the field's own exit replaces this text before the group's
    // exit reads the four fields. In the other order the check would show its message.
    user.paste("x");
    user.focus(Ctl::EdPHz); // EdSdExit first puts 490 back, so the check passes
    EXPECT_EQ(win.takeShown().size(), 0u);
    EXPECT_EQ(win.focused(), Ctl::EdPHz);
    EXPECT_EQ(win.str(Ctl::EdSd), "490");
}

struct WallCase {
    const char* typed;
    const char* shown;
};

class Wall : public Session, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Wall, ThinOrUnreadableWallsBecome18) {
    // The box height is worked out from the port height, so that has to be filled in first; the
    // next test shows what happens without it.
    user.enter(Ctl::EdPHei, "340");
    user.enter(Ctl::EdBoxTh, GetParam().typed);
    user.focus(Ctl::EdBoxMag);
    EXPECT_EQ(win.str(Ctl::EdBoxTh), GetParam().shown);
    const int t = std::stoi(GetParam().shown);
    EXPECT_EQ(calc.values().BoxTh, t);
    // With the fallback wall of 18 this is 376; with 10 it is 360.
    EXPECT_EQ(win.str(Ctl::EdBoxHei), std::to_string(340 + 2 * t));
}

// 10 is the thinnest wall accepted and 9 already falls back to 18. $14 is hexadecimal for 20, and
// 12,5 is refused because the wall must be a whole number.
INSTANTIATE_TEST_SUITE_P(Cases, Wall,
                         ::testing::Values(WallCase{"9", "18"}, WallCase{"-5", "18"}, WallCase{"12,5", "18"},
                                           WallCase{"", "18"}, WallCase{"10", "10"}, WallCase{"$14", "20"}));

TEST_F(Session, BoxHeightKeepsItsTextWithoutAPortHeight) {
    win.set(Ctl::EdBoxHei, "999");
    user.enter(Ctl::EdBoxTh, "20");
    user.focus(Ctl::EdBoxMag);
    EXPECT_EQ(win.str(Ctl::EdBoxHei), "999");
}

// ---- faults ---------------------------------------------------------------------

TEST_F(Session, ZeroFrequencyDividesByZeroAfterShowingIt) {
    // A good frequency first puts 2457 into the quarter wavelength, so the test can see that the
    // later fault leaves it standing.
    user.enter(Ctl::EdPHz, "35");
    user.focus(Ctl::EdRatio);
    user.enter(Ctl::EdPHz, "0");
    user.focus(Ctl::EdRatio);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Floating point division by zero."}}));
    expectFields({{Ctl::EdPHz, "0"}, {Ctl::EdWLen, "2457"}});
    // The fault does not undo the move: the focus stays where the user went.
    EXPECT_EQ(win.focused(), Ctl::EdRatio);

    // The move is over: leaving the ratio later runs its own exit as usual.
    user.enter(Ctl::EdRatio, "2");
    user.focus(Ctl::EdPS);
    EXPECT_EQ(win.str(Ctl::EdPS), "980");
}

TEST_F(Session, FaultInAChangeHandlerLetsTheWriterGoOn) {
    win.set(Ctl::EdDcorz, "320");
    // A readable driver size together with a height of zero takes the change handler as far as
    // dividing by the height.
    win.set(Ctl::EdPHei, "0");
    user.enter(Ctl::EdRatio, "2");
    user.focus(Ctl::EdPS); // EdRatioExit writes EdPS; EdPSChange divides by the zero height
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Floating point division by zero."}}));
    // The fault ends only the change handler. The exit that wrote the cross-section still
    // finishes, so 490 * 2 = 980 stays in the field and the width stays empty.
    expectFields({{Ctl::EdRatio, "2"}, {Ctl::EdPS, "980"}, {Ctl::EdPWid, ""}});
    EXPECT_EQ(calc.values().PS, 980) << "stored before the division";
}

TEST_F(Session, NoConeAreaMakesTheRatioCheckFault) {
    workedExample();
    win.set(Ctl::EdSd, "0");
    // The zero was put straight into the window, so the field is entered and left to make its exit
    // handler read it.
    user.focus(Ctl::EdSd);
    user.focus(Ctl::EdPWid); // Sd 0: the cross-section goes to 0 and the width's exit...
    // Drops whatever the move above has shown, so that the list below belongs to the next move
    // only.
    win.takeShown();
    user.focus(Ctl::EdWLen); // ...divides by the zero cone area in the ratio check
    const auto shown = win.takeShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, Shown::Error);
    EXPECT_EQ(win.ratioColour(), RatioColour::Window) << "the colour keeps its state";
}

TEST_F(Session, HugeRatioOverflowsTheStoredCrossSection) {
    win.set(Ctl::EdDcorz, "320");
    user.enter(Ctl::EdRatio, "1e308");
    user.focus(Ctl::EdPS);
    const auto shown = win.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (Shown{Shown::Error, "Floating point overflow."}));
    // 490 * 1e308 is 4.9e310, which an 80-bit long double can hold and a double cannot. The text
    // is already written when storing the value faults.
    EXPECT_EQ(win.str(Ctl::EdPS), "4.9E310");
}

// A command that moves the focus for the user (a driver's cone area entered from the
// list, a project's entries, the tuning match's calculate) leaves the focused field as a
// Tab would: its exit's fault is reported as the field has always reported it, and the
// command goes on from the control it moved to.
struct CommandFaultCase {
    Ctl field;
    const char* text;
    const char* error;
};

class CommandFocus : public Session, public ::testing::WithParamInterface<CommandFaultCase> {};

TEST_P(CommandFocus, AFaultOfTheFieldLeftIsReportedAndTheCommandGoesOn) {
    const CommandFaultCase& c = GetParam();
    workedExample();
    user.enter(c.field, c.text);
    win.takeShown(); // the quarter wavelength's change handler faults as it is typed already

    // The calculator moves the focus here, not the user, yet the field left behind must still run
    // its exit and report the fault.
    calc.focus(Ctl::EdSd);
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, c.error}}));
    EXPECT_EQ(win.focused(), Ctl::EdSd);
    EXPECT_EQ(calc.focusSequence().point(), Ctl::EdSd) << "the move that faulted is over";

    // The command enters its text; the next move is the user's own and runs the cone
    // area's exit.
    win.set(Ctl::EdSd, "515");
    // Setting the text in the window does not tell the calculator about it, so the edit is
    // reported separately, as the command has to do.
    calc.userEdited(Ctl::EdSd);
    user.focus(Ctl::SpEdNs);
    EXPECT_EQ(calc.values().Sd, 515);
}

// The width case overflows because 1e308 * 340 / 100 = 3.4e308 is above the largest double, about
// 1.8e308. Each case takes its test name from its field, so a field can appear only once in the
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandFocus,
    ::testing::Values(CommandFaultCase{Ctl::EdPHz, "0", "Floating point division by zero."},
                      CommandFaultCase{Ctl::EdPHei, "1e308", "Invalid floating point operation."},
                      CommandFaultCase{Ctl::EdPWid, "1e308", "Floating point overflow."},
                      CommandFaultCase{Ctl::EdWLen, "1e308", "Invalid floating point operation."}),
    [](const auto& info) { return std::string(ctlName(info.param.field)); });

TEST_F(Session, PressingCalculateForTheUserAfterAFaultingExitStillCalculates) {
    workedExample();
    user.focus(Ctl::EdPHz);
    user.paste("0");
    // The focus moves before the click, as with a real press of the button, so the exit of EdPHz
    // and its fault come before the calculation.
    calc.focus(Ctl::ButCalc);
    calc.calcClicked();
    // The frequency's fault is reported; the calculation reads the fields as they stand,
    // the quarter wavelength of 35 Hz still among them.
    EXPECT_EQ(win.takeShown(), (std::vector<Shown>{{Shown::Error, "Floating point division by zero."}}));
    // The fault ended with the move, so it does not keep the click after it from producing a
    // result.
    EXPECT_TRUE(calc.lastResult().has_value());
    EXPECT_EQ(win.focused(), Ctl::ButCalc);
}

} // namespace
} // namespace torvanel::testing
