// Random sessions: random texts, keystrokes, focus moves, spin steps, page changes
// and calculations through the whole calculation. Nothing may crash (the tests run
// under the address and undefined-behaviour sanitizers), every message must be one
// the program defines, and the cross-section must never be left below its minimum.
#include "tests/calc/fake_window.h"
#include "texts/calc_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace torvanel::testing {
namespace {

// Fields that take typed text. The controls in kClickable can be focused too, but editFocused
// leaves their read-only port length and box sizes alone, so a text change starts from a field in
// this first list.
constexpr Ctl kEditable[] = {Ctl::EdSd,   Ctl::SpEdNs,  Ctl::EdDcorz, Ctl::EdDmont, Ctl::EdHmont,
                             Ctl::EdPHz,  Ctl::EdRatio, Ctl::EdPS,    Ctl::EdPHei,  Ctl::EdPWid,
                             Ctl::EdWLen, Ctl::EdBoxTh, Ctl::EdBoxMag};
constexpr Ctl kClickable[] = {Ctl::EdPLen,  Ctl::EdBoxHei,  Ctl::EdBoxWid, Ctl::EdBoxDep,
                              Ctl::ButCalc, Ctl::PControl1, Ctl::Edit1,    Ctl::Edit9};

class Fuzzer {
  public:
    // sep is moved into m_sep, so the body must read m_sep. By then win, calc and user already
    // exist, and the separator is set before FormCreate and windowShown run.
    explicit Fuzzer(unsigned seed, std::string sep) : m_rng(seed), m_sep(std::move(sep)) {
        calc.setDecimalSeparator(m_sep);
        calc.FormCreate();
        calc.windowShown();
    }

    std::string randomText() {
        // Zero to five pieces are joined with nothing between them: "35", "." and "2" give "35.2",
        // while "1e3" and "5" give "1e35". A draw of zero gives an empty text. 2147483648 is one
        // more than a 32-bit signed integer holds, and 1e-320 is too small for a normal double.
        static const std::vector<std::string> pieces = {
            "0", "1", "2", "3", "5", "9", "35", "115", "300",   "490",    "1e3",         "e",         "E",
            "-", "+", " ", ".", ",", "$", "x",  "a",   "1e308", "1e-320", "99999999999", "2147483648"};
        std::string t;
        const int n = pick(6);
        for (int i = 0; i < n; ++i)
            t += pieces[pick(static_cast<int>(pieces.size()))];
        return t;
    }

    void step() {
        // The ten draws weight the actions: two in ten focus a field, two paste, two press
        // Calculate, and one each goes to a clickable control, a typed character, a spin step and
        // a page change.
        switch (pick(10)) {
        case 0:
        case 1:
            user.focus(kEditable[pick(std::size(kEditable))]);
            break;
        case 2:
            user.focus(kClickable[pick(std::size(kClickable))]);
            break;
        case 3:
        case 4:
            if (isField(win.focused())) editFocused(true);
            break;
        case 5:
            if (isField(win.focused())) editFocused(false);
            break;
        case 6:
            calc.spinStep(pick(2) ? 1 : -1);
            break;
        case 7: {
            const int page = pick(2);
            user.focus(Ctl::PControl1);
            win.setActivePage(page);
            calc.pageSelected(page);
            break;
        }
        default:
            user.clickCalc();
            break;
        }
        checkMessages();
    }

    // Members are built in the order declared, and calc and user are given win, so win must stay
    // first and calc before user.
    FakeWindow win;
    Calculator calc{win};
    User user{win, calc};

  private:
    // The distribution includes both ends, hence the minus one: pick(6) gives 0 to 5. n must be at
    // least 1, as an upper bound below 0 is not allowed.
    int pick(std::size_t n) { return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(m_rng); }

    void editFocused(bool paste) {
        const Ctl field = win.focused();
        if (field == Ctl::EdPLen || field == Ctl::EdBoxHei || field == Ctl::EdBoxWid ||
            field == Ctl::EdBoxDep)
            return; // read-only
        // Read before the edit, together with the message count: the cross-section is checked only
        // if the basket was a number beforehand and the edit showed no message.
        const bool basketReads = readsAsNumber(win.str(Ctl::EdDcorz), calc.separator());
        const std::size_t before = m_messages;
        if (paste)
            user.paste(randomText());
        else
            user.type(randomText().substr(0, 1));
        // m_messages grows only in checkMessages, so it has to run before the comparison with the
        // earlier count.
        checkMessages();
        if (field == Ctl::EdPS && basketReads && m_messages == before) checkCrossSection();
    }

    // The cross-section shown reads at or above Ns x Sd x r, up to the 15 digits shown.
    void checkCrossSection() {
        const auto ps = readReal(win.str(Ctl::EdPS), calc.separator());
        ASSERT_TRUE(ps.has_value()) << win.str(Ctl::EdPS);
        const auto r = readReal(win.str(Ctl::EdRatio), calc.separator());
        ASSERT_TRUE(r.has_value()) << win.str(Ctl::EdRatio);
        // Ns and Sd come from the calculator's values, the ratio from its field's text. The slack
        // is relative: a minimum of 367.5 allows about 3.7e-12 below it. The absolute value keeps
        // the slack pointing downwards if the product is negative.
        const double m = calc.values().Ns * calc.values().Sd * *r;
        EXPECT_GE(*ps, m - std::abs(m) * 1e-14) << "EdPS " << win.str(Ctl::EdPS);
    }

    void checkMessages() {
        static const std::set<std::string_view> known = {
            texts::kDivisionByZero, texts::kOverflow,    texts::kInvalid,         texts::kIntegerOverflow,
            texts::kSpeakerData,    texts::kBadConeArea, texts::kBadBasket,       texts::kNoPortHeight,
            texts::kNoPortLength,   texts::kNoPortWidth, texts::kNoWallThickness, texts::kKneeTooShort};
        for (const Shown& s : win.takeShown()) {
            ++m_messages;
            // The basket message has a varying part in the middle, so it is matched by its two
            // ends instead of being looked up in the set.
            const bool basket = s.text.starts_with(texts::kBasketTooSmallPrefix) &&
                                s.text.ends_with(texts::kBasketTooSmallSuffix);
            EXPECT_TRUE(known.count(s.text) || basket) << '"' << s.text << '"';
            // Checked in both directions: an error must begin with one of these words, and a
            // message beginning with one must be an error.
            EXPECT_EQ(s.kind == Shown::Error, s.text.starts_with("Floating") ||
                                                  s.text.starts_with("Invalid") ||
                                                  s.text.starts_with("Integer"));
        }
        if (win.printEnabled()) {
            EXPECT_FALSE(win.label(kPageLabels[win.activePage()].lid).empty());
        }
    }

    std::mt19937 m_rng;
    std::string m_sep;
    std::size_t m_messages = 0;
};

TEST(RandomSessions, NoCrashAndTheInvariantsHold) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Fuzzer f(seed, seed % 2 ? "." : ",");
        for (int i = 0; i < 120; ++i) {
            f.step();
            // An ASSERT inside the Fuzzer leaves only the method it stands in, so the loop itself
            // asks for failures after each step and stops at the first one, with the seed and step
            // needed to repeat it.
            if (::testing::Test::HasFailure()) FAIL() << "seed " << seed << " step " << i;
        }
    }
}

} // namespace
} // namespace torvanel::testing
