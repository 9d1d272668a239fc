// Random sessions: random scripts of clicks, keystrokes (digits, separators, signs,
// letters, blanks), pastes, Tab moves, page changes, pointer moves, the About window and
// calculate clicks, each run on fresh windows. Every run must end normally, and every
// message must be one the program defines or a fault report.
//
//   session_random_test [--count N] [--seed S]
//
// On a failure the seed of the session and its script are printed.

#include "texts/app_texts.h"
#include "tools/session/session.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <random>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::session;

namespace {

// Repeats raise the odds: ButCalc fills 3 of the 32 places, so about one click in eleven starts a
// calculation.
const char* const kClickable[] = {
    "EdSd",     "SpEdNs",   "SpEdNs.up", "SpEdNs.down", "EdDcorz", "EdDmont", "EdHmont",   "EdPHz",
    "EdRatio",  "EdPS",     "EdPHei",    "EdPWid",      "EdWLen",  "EdPLen",  "EdBoxTh",   "EdBoxMag",
    "EdBoxHei", "EdBoxWid", "EdBoxDep",  "ButCalc",     "ButCalc", "ButCalc", "Edit1",     "Edit4",
    "Edit7",    "Edit11",   "Img_bc1",   "Image2",      "Label29", "Image1",  "GroupBox5", "FMain",
};
const char* const kMoveTargets[] = {"Img_bc1",  "Image2", "GroupBox1", "GroupBox2",
                                    "SelRect1", "Img_1",  "FMain"};
const char* const kKeys[] = {"Up",        "Down",   "Left",  "Right",  "Home",  "End",
                             "Backspace", "Delete", "Enter", "Escape", "Space", "ctrl+a"};
const char* const kAboutTargets[] = {"LbURL", "FAbout", "Label1", "Image1", "Button1"};
// Of these 54 characters 40 are digits, so much of the typed text is a number or nearly one, while
// separators, signs, exponents, letters and blanks still turn up often.
const QString kTyped = QStringLiteral("0123456789012345678901234567890123456789..,,+-eE $xaZ ");

// Turns a seed into one session script. All choices draw on the single m_rng, so an added, removed
// or reordered draw changes the rest of the script for every seed.
class Generator {
  public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    QStringList script() {
        QStringList lines;
        // Counts steps, not lines: a press with its release or a visit to the About window adds
        // several lines in one step. The closing dump means that the final state is printed too.
        const int n = pick(10, 60);
        for (int i = 0; i < n; ++i)
            line(lines);
        lines << QStringLiteral("dump");
        return lines;
    }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    template <class T, std::size_t N> QString any(const T (&items)[N]) {
        return QString::fromUtf8(items[pick(0, static_cast<int>(N) - 1)]);
    }
    // The length may be 0, which makes a type or paste line with nothing after the command.
    QString text() {
        QString s;
        const int n = pick(0, 6);
        for (int i = 0; i < n; ++i)
            s += kTyped.at(pick(0, static_cast<int>(kTyped.size()) - 1));
        return s;
    }

    void line(QStringList& lines) {
        // Sixteen equal chances, shared out by the number of case labels: click and type have
        // three each, tab has two, and the other cases one each.
        switch (pick(0, 15)) {
        case 0:
        case 1:
        case 2:
            lines << QStringLiteral("click ") + any(kClickable);
            break;
        case 3:
        case 4:
        case 5:
            lines << QStringLiteral("type ") + text();
            break;
        case 6:
            lines << QStringLiteral("paste ") + text();
            break;
        case 7:
            lines << QStringLiteral("key ") + any(kKeys);
            break;
        case 8:
        case 9:
            lines << QStringLiteral("tab");
            break;
        case 10:
            lines << QStringLiteral("backtab");
            break;
        case 11:
            lines << QStringLiteral("page %1").arg(pick(0, 1));
            break;
        case 12:
            // The ranges begin at -2, so some positions are negative.
            lines << QStringLiteral("move %1 %2 %3")
                         .arg(any(kMoveTargets))
                         .arg(pick(-2, 200))
                         .arg(pick(-2, 40));
            break;
        case 13: {
            // The release picks its own target and button, so a press may be let go over another
            // control or answered by a release of the other button.
            const QString target = any(kMoveTargets);
            lines << QStringLiteral("press %1 left").arg(target)
                  << QStringLiteral("release %1 %2").arg(any(kMoveTargets), pick(0, 1) ? "left" : "right");
            break;
        }
        case 14:
            // One time in four, or once in 64 steps, this opens the About window. The moves and
            // the click on Button1 stay in the same step because their targets are meant for that
            // window.
            if (pick(0, 3) == 0) {
                lines << QStringLiteral("menu CmdAbout");
                for (int i = pick(0, 4); i > 0; --i)
                    lines << QStringLiteral("move %1 %2 %3")
                                 .arg(any(kAboutTargets))
                                 .arg(pick(0, 160))
                                 .arg(pick(0, 20));
                lines << QStringLiteral("click Button1");
            } else {
                lines << QStringLiteral("menu CmdPrint");
            }
            break;
        default:
            // The locale changes in only about one step in 96, so the lines between two changes
            // mostly run under one decimal separator.
            if (pick(0, 5) == 0)
                lines << (pick(0, 1) ? QStringLiteral("locale ru_RU") : QStringLiteral("locale C"));
            else
                lines << QStringLiteral("dump");
            break;
        }
    }

    std::mt19937 m_rng;
};

// Passes the length along because a string_view need not end in a NUL.
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The icon decides which list applies: an error may carry only one of the four fault texts, and
// any other icon only the program's own messages. A known text under the wrong icon or title
// therefore counts as unknown.
bool knownMessage(const Message& m) {
    if (m.title != kAppTitle) return false;
    if (m.icon == MessageIcon::Error) {
        for (std::string_view t :
             {texts::kDivisionByZero, texts::kOverflow, texts::kInvalid, texts::kIntegerOverflow})
            if (m.text == fromView(t)) return true;
        return false;
    }
    for (std::string_view t :
         {texts::kSpeakerData, texts::kBadConeArea, texts::kBadBasket, texts::kNoPortHeight,
          texts::kNoPortLength, texts::kNoPortWidth, texts::kNoWallThickness, texts::kKneeTooShort})
        if (m.text == fromView(t)) return true;
    // This message has a number in the middle, so it cannot be compared as a whole. The anchored
    // pattern allows nothing before or after it, and being static it is built only once.
    static const QRegularExpression basketTooSmall(QRegularExpression::anchoredPattern(
        fromView(texts::kBasketTooSmallPrefix) + QStringLiteral("[0-9]+") +
        fromView(texts::kBasketTooSmallSuffix)));
    return basketTooSmall.match(m.text).hasMatch();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Each session has windows of its own; without this, closing the last of them would ask the
    // application to quit while more sessions are still to come.
    QApplication::setQuitOnLastWindowClosed(false);
    int count = 300;
    unsigned seed = 1;
    const QStringList args = QCoreApplication::arguments();
    // Arguments are taken in pairs, so a last one without a value is ignored, as is a pair with an
    // unknown name.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--count"))
            count = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
    }

    QTextStream report(stderr);
    for (int n = 0; n < count; ++n) {
        // Session n uses seed + n: the defaults cover seeds 1 to 300, and a failure at seed 42 can
        // be run alone with --seed 42 --count 1.
        const unsigned sessionSeed = seed + static_cast<unsigned>(n);
        const QStringList script = Generator(sessionSeed).script();
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        Session session(outStream, errStream);
        const int status = session.run(script);
        errStream.flush();

        // Collects the exit status and every unknown message before judging, so one report shows
        // all that went wrong in the session.
        QString problem;
        if (status != kDone) problem = QStringLiteral("exit status %1: %2").arg(status).arg(err);
        for (const Message& m : session.allMessages())
            if (!knownMessage(m))
                problem += QStringLiteral("unknown message \"%1\" titled \"%2\"\n").arg(m.text, m.title);
        if (!problem.isEmpty()) {
            // The first failing session ends the program with status 1, and its script is printed
            // so that the steps can be followed without generating them again.
            report << "session with seed " << sessionSeed << " failed: " << problem << "\n--- script\n"
                   << script.join(u'\n') << "\n---\n";
            return 1;
        }
    }
    report << count << " random sessions from seed " << seed << " ran\n";
    return 0;
}
