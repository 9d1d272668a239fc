// The main window's event order against the calculation: typing, Tab, clicks, the spin
// field, page changes, the calculate button, messages during focus moves and faults.

#include "tests/ui/harness.h"
#include "ui/common/centring.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <map>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

// Fields whose texts are compared as a whole after each step, results included. The names must be
// the same set as the keys of kStartTexts: allTexts builds a map from this list, and a name
// missing from either side makes the maps unequal whatever the texts are.
const char* const kFields[] = {"EdSd",    "SpEdNs",   "EdDcorz",  "EdDmont",  "EdHmont", "EdPHz",
                               "EdRatio", "EdPS",     "EdPHei",   "EdPWid",   "EdWLen",  "EdPLen",
                               "EdBoxTh", "EdBoxMag", "EdBoxHei", "EdBoxWid", "EdBoxDep"};

using Texts = std::map<QString, QString>;

// Packs Shift and a key into one int, so that a QList<int> data column can carry whole key
// presses; afterWorkedExample unpacks it with QKeyCombination::fromCombined.
int shifted(Qt::Key k) {
    return QKeyCombination(Qt::ShiftModifier, k).toCombined();
}
int ctrl(Qt::Key k) {
    return QKeyCombination(Qt::ControlModifier, k).toCombined();
}

// A snapshot keyed by field name, so one == against the expected map also catches a field that
// changed when it should not have.
Texts allTexts(const Harness& h) {
    Texts t;
    for (const char* name : kFields)
        t[QString::fromUtf8(name)] = h.text(name);
    return t;
}

// The texts of a freshly opened window under the C locale. The cross-section follows from the
// others: 1 x 490 x 1.5 = 735.
const Texts kStartTexts = {
    {"EdSd", "490"},  {"SpEdNs", "1"},    {"EdDcorz", ""},   {"EdDmont", ""},    {"EdHmont", ""},
    {"EdPHz", ""},    {"EdRatio", "1.5"}, {"EdPS", "735"},   {"EdPHei", ""},     {"EdPWid", ""},
    {"EdWLen", ""},   {"EdPLen", ""},     {"EdBoxTh", "18"}, {"EdBoxMag", "30"}, {"EdBoxHei", ""},
    {"EdBoxWid", ""}, {"EdBoxDep", ""},
};

// The worked example of port dimensioning, typed field by field and left with Tab.
struct Step {
    const char* typed; // typed into the field holding the focus before Tab
    const char* focusAfter;
    // Only the differences are listed. The test lays them over the texts expected so far, so a
    // field not named here must still show its earlier text.
    Texts changes; // field texts that differ from the step before
};

// The steps depend on the focus starting in EdSd, as each text goes to whichever field the Tab
// before it reached. An empty text only passes through the field. The port figures agree with each
// other: 340 mm x 216 mm is 734.4 cm², the whole-millimetre width nearest to 735. The box height
// appears when the thickness is left: 340 + 2 x 18 = 376. The last two steps go through the button
// and wrap round to EdSd.
const std::vector<Step> kWorkedExample = {
    {"", "SpEdNs", {}},
    {"", "EdDcorz", {}},
    {"320", "EdDmont", {{"EdDcorz", "320"}}},
    {"290", "EdHmont", {{"EdDmont", "290"}}},
    {"150", "EdPHz", {{"EdHmont", "150"}}},
    {"35", "EdRatio", {{"EdPHz", "35"}, {"EdWLen", "2457"}}},
    {"", "EdPS", {}},
    {"", "EdPHei", {}},
    // The height rises to its minimum; the cross-section is raised back to 735.
    {"", "EdPWid", {{"EdPHei", "340"}, {"EdPWid", "216"}, {"EdPLen", "2365"}}},
    {"", "EdWLen", {}},
    {"", "EdBoxTh", {}},
    {"", "EdBoxMag", {{"EdBoxHei", "376"}}},
    {"", "ButCalc", {}},
    {"", "EdSd", {}},
};

// Replays the steps without checking them, as the starting state for other tests. It needs a new
// window with the focus in EdSd, because the typing goes to the focused widget, and it leaves the
// focus in EdSd again.
void runWorkedExample() {
    for (const Step& s : kWorkedExample) {
        Harness::type(QString::fromUtf8(s.typed));
        Harness::tab();
    }
}

// Fills the speaker group so that leaving it raises no message.
void presetSpeaker(const Harness& h) {
    // Three readable numbers are enough for the check made on leaving the group. Without them that
    // check shows its message and pulls the focus back, which would upset a test that is about
    // something else.
    h.preset("EdDcorz", "300");
    h.preset("EdDmont", "250");
    h.preset("EdHmont", "100");
}

} // namespace

// The tests drive a window with key and mouse events and then read field texts, focus, messages
// and the calculator's working values. A window is built anew inside each test function, and so
// for each data row. What outlives a test is process-wide: the default locale, which cleanup
// resets, and the clipboard, which afterWorkedExample sets for itself.
class EventsTest : public QObject {
    Q_OBJECT

  private slots:
    // The expected texts are written with a full stop, as in "1.5", so the machine's own locale
    // must not reach the window.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Runs after each test and data row, a failed one too, so a German locale set by one of them
    // does not leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void workedExampleFieldByField() {
        Harness h;
        QVERIFY(h.activated);
        QCOMPARE(h.focusName(), QStringLiteral("EdSd"));
        Texts expected = kStartTexts;
        QCOMPARE(allTexts(h), expected);

        // The expected map accumulates: it begins as the start texts and takes in each step's
        // changes before the comparison. On a mismatch the message gives the step counted from 1,
        // so "step 6" is the one that types 35 into EdPHz.
        for (std::size_t i = 0; i < kWorkedExample.size(); ++i) {
            const Step& s = kWorkedExample[i];
            Harness::type(QString::fromUtf8(s.typed));
            Harness::tab();
            for (const auto& [name, value] : s.changes)
                expected[name] = value;
            QVERIFY2(allTexts(h) == expected, qPrintable(QStringLiteral("step %1").arg(i + 1)));
            QCOMPARE(h.focusName(), QString::fromUtf8(s.focusAfter));
        }
        QVERIFY(h.messages.shown.empty());
        // The ratio matches: window colour, no hint. Program-set texts leave the caret at 0.
        QCOMPARE(h.edit("EdRatio")->toolTip(), QString());
        // Compared with the application's palette for this widget rather than with a fixed white,
        // so the check holds under any theme.
        QCOMPARE(h.edit("EdRatio")->palette().color(QPalette::Base),
                 QApplication::palette(h.edit("EdRatio")).color(QPalette::Base));
        QCOMPARE(h.edit("EdPLen")->cursorPosition(), 0);
    }

    // Edits after the worked example: each starts from its end state.
    void afterWorkedExample_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("keys"); // keys pressed in the field, after clicking it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leave");           // Tab afterwards
        QTest::addColumn<QStringList>("expected"); // "Field=text"
        QTest::addColumn<QString>("hint");         // tooltip of EdRatio; empty: window colour

        // End and then Shift+Home selects the whole text backwards, so what is typed next replaces
        // it.
        const QList<int> selectAll{Qt::Key_End, shifted(Qt::Key_Home)};
        // A lone 9 is below what the field accepts, and the text goes back to 735 while the focus
        // is still inside, with no Tab needed.
        QTest::newRow("EdPS: whole text replaced by 9 is raised at once")
            << "EdPS" << selectAll << "9" << false << QStringList{"EdPS=735", "EdPWid=216"} << "";
        // Only the 7 of 735 is selected, so the text becomes 935 and is kept. The width follows:
        // 935 cm² over a height of 340 mm is 275 mm. The hint stays empty here although 935 / 490
        // is about 1.9, as the field has not been left.
        QTest::newRow("EdPS: first digit replaced by 9 stays")
            << "EdPS" << QList<int>{Qt::Key_Home, shifted(Qt::Key_Right)} << "9" << false
            << QStringList{"EdPS=935", "EdPWid=275", "EdPLen=2353"} << "";
        // 340 mm x 300 mm gives 1020 cm², and 1020 / 490 = 2.08 shows as 2.1. That differs from
        // the 1.5 in EdRatio, so the field is coloured and its tooltip carries the actual ratio.
        QTest::newRow("EdPWid 300 left: ratio departs")
            << "EdPWid" << selectAll << "300" << true << QStringList{"EdPS=1020", "EdPLen=2349"} << "2.1";
        // Four Backspaces take away the four digits of 2457. The port length depends on this field
        // and has to go empty with it, not keep a figure from the old value.
        QTest::newRow("EdWLen emptied: port length empty at once")
            << "EdWLen"
            << QList<int>{Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                          Qt::Key_Backspace}
            << "" << false << QStringList{"EdWLen=", "EdPLen="} << "";
        QTest::newRow("EdBoxMag emptied shows 0 at once")
            << "EdBoxMag" << QList<int>{Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace} << "" << false
            << QStringList{"EdBoxMag=0"} << "";
        // Cut, paste and undo are edits too (the clipboard holds -5).
        QTest::newRow("EdPS: cutting the whole text refills it at once")
            << "EdPS" << (selectAll + QList<int>{ctrl(Qt::Key_X)}) << "" << false << QStringList{"EdPS=735"}
            << "";
        // The minus sign gets in through the clipboard, and the field answers with its starting
        // 30, not with the 0 that emptying it gives.
        QTest::newRow("EdBoxMag: a pasted -5 shows 30")
            << "EdBoxMag" << (selectAll + QList<int>{ctrl(Qt::Key_V)}) << "" << false
            << QStringList{"EdBoxMag=30"} << "";
        // One Ctrl+Z is expected to undo all four Backspaces. The port length must be calculated
        // again from the restored 2457, which shows that undo runs the same change handling as
        // typing.
        QTest::newRow("EdWLen: undoing its emptying brings the port length back")
            << "EdWLen" << QList<int>{Qt::Key_End,       Qt::Key_Backspace, Qt::Key_Backspace,
                                      Qt::Key_Backspace, Qt::Key_Backspace, ctrl(Qt::Key_Z)}
            << "" << false << QStringList{"EdWLen=2457", "EdPLen=2365"} << "";
    }
    void afterWorkedExample() {
        QFETCH(QString, field);
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(bool, leave);
        QFETCH(QStringList, expected);
        QFETCH(QString, hint);

        // Set for all rows, though only the paste row reads it, so that row does not depend on
        // what the desktop's clipboard held before.
        QApplication::clipboard()->setText(QStringLiteral("-5"));
        Harness h;
        runWorkedExample();
        const QByteArray name = field.toUtf8();
        // A click rather than a Tab: it leaves no selection, so the row's own keys decide what is
        // selected before the typing.
        QTest::mouseClick(h.edit(name.constData()), Qt::LeftButton);
        QCOMPARE(h.focusName(), field);
        for (int k : keys) {
            const QKeyCombination combination = QKeyCombination::fromCombined(k);
            Harness::key(combination.key(), combination.keyboardModifiers());
        }
        Harness::type(typed);
        if (leave) Harness::tab();
        for (const QString& e : expected) {
            const QStringList parts = e.split(u'=');
            QCOMPARE(h.text(parts[0].toUtf8().constData()), parts[1]);
        }
        QLineEdit* ratio = h.edit("EdRatio");
        QCOMPARE(ratio->toolTip(), hint);
        // The colour and the tooltip must go together: the yellow base is there exactly when a
        // hint is expected, so a row with an empty hint also proves that the colour is absent.
        QCOMPARE(ratio->palette().color(QPalette::Base) == QColor(255, 255, 153), !hint.isEmpty());
        QVERIFY(h.messages.shown.empty());
    }

    // Tab selects the text of the field entered, unless its enter handler rewrites it: then
    // the caret stands at the start.
    void tabIntoFieldSelection() {
        Harness h;
        runWorkedExample();
        // Going back into the speaker group and raising the depth to 250 makes the port's present
        // width of 216 too small. Nothing is seen of this until EdPWid is entered.
        h.click("EdHmont");
        Harness::key(Qt::Key_A, Qt::ControlModifier);
        Harness::type("250");
        h.click("EdPHei"); // leaves the speaker group: Hmont is 250
        Harness::tab();
        QLineEdit* width = h.edit("EdPWid");
        QCOMPARE(h.focusName(), QStringLiteral("EdPWid"));
        // The enter handler lifts the width to its minimum, and writing the text drops the
        // selection that Tab would otherwise have made.
        QCOMPARE(width->text(), QStringLiteral("262")); // 250 + 30 - 18
        QVERIFY(!width->hasSelectedText());
        QCOMPARE(width->cursorPosition(), 0);
        Harness::tab();
        QCOMPARE(h.focusName(), QStringLiteral("EdWLen"));
        // This field's enter handler leaves the text alone, so the usual selection by Tab
        // survives.
        QCOMPARE(h.edit("EdWLen")->selectedText(), QStringLiteral("2457"));
        // Leaving EdPWid takes the raised width into the cross-section: 340 mm x 262 mm is 890.8
        // cm², shown as 891. The ratio is then 891 / 490 = 1.82, hence the hint of 1.8 below.
        QCOMPARE(h.text("EdPS"), QStringLiteral("891"));
        QCOMPARE(h.edit("EdRatio")->toolTip(), QStringLiteral("1.8"));
    }

    // One full round in each direction. Going forward from the first control, the list starts at
    // index 1 and the modulo brings it back to index 0 at the end. Going backward, the first step
    // wraps to the last control, so the expected list is simply the order reversed. The speaker
    // fields are filled first because both rounds leave that group.
    void tabOrderCyclesBothWays() {
        Harness h;
        presetSpeaker(h);
        QStringList forward;
        for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
            Harness::tab();
            forward << h.focusName();
        }
        QStringList expected;
        for (std::size_t i = 1; i <= kTabOrder.size(); ++i)
            expected << QString::fromUtf8(ctlName(kTabOrder[i % kTabOrder.size()]).data());
        QCOMPARE(forward, expected);

        QStringList backward;
        for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
            Harness::key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << h.focusName();
        }
        QStringList reversed;
        for (std::size_t i = kTabOrder.size(); i-- > 0;)
            reversed << QString::fromUtf8(ctlName(kTabOrder[i]).data());
        QCOMPARE(backward, reversed);
        QVERIFY(h.messages.shown.empty());
    }

    // Read-only results, markers and the tab row take the focus by a click only; the move
    // runs the exit handlers of the field left, and their texts cannot be typed over.
    void clickFocusOnlyControls_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("result field") << "EdBoxHei";
        QTest::newRow("port length") << "EdPLen";
        QTest::newRow("marker") << "Edit3";
        QTest::newRow("tab row") << "PControl1";
    }
    // EdPHz is left with a new value that only its exit handler turns into a wavelength, so 2457
    // in EdWLen proves that the click moved the focus in the ordinary way. For the tab row the
    // page already shown is clicked, which keeps a page change out of the test. The typing check
    // is skipped there, as the row has no text.
    void clickFocusOnlyControls() {
        QFETCH(QString, target);
        Harness h;
        presetSpeaker(h);
        h.click("EdPHz");
        Harness::type("35");
        if (target == QLatin1String("PControl1"))
            h.clickTab(0);
        else
            QTest::mouseClick(h.edit(target.toUtf8().constData()), Qt::LeftButton);
        QCOMPARE(h.focusName(), target);
        QCOMPARE(h.text("EdWLen"), QStringLiteral("2457")); // EdPHzExit ran
        if (target != QLatin1String("PControl1")) {
            const QString before = h.text(target.toUtf8().constData());
            Harness::type("9");
            QCOMPARE(h.text(target.toUtf8().constData()), before);
        }
    }

    // An out-of-range value is used while it is being typed: the 5 reaches both the cross-section
    // and the working value Ns. Only leaving the field limits it to 2, and the results must follow
    // that correction: 2 x 490 x 1.5 = 1470.
    void spinTypedValueCountsUntilLeft() {
        Harness h;
        presetSpeaker(h);
        h.click("SpEdNs");
        Harness::key(Qt::Key_A, Qt::ControlModifier);
        Harness::type("5");
        QCOMPARE(h.text("SpEdNs"), QStringLiteral("5"));
        QCOMPARE(h.text("EdPS"), QStringLiteral("3675")); // 5 x 490 x 1.5
        QCOMPARE(h.window->calculator().values().Ns, 5);
        Harness::tab();
        QCOMPARE(h.focusName(), QStringLiteral("EdDcorz"));
        QCOMPARE(h.text("SpEdNs"), QStringLiteral("2"));
        QCOMPARE(h.text("EdPS"), QStringLiteral("1470"));
        QCOMPARE(h.window->calculator().values().Ns, 2);
    }

    // The arrows and Up/Down step within 1..2; at a limit nothing runs (the working value
    // Ns, taken from the field by every run of the change handler, is left alone).
    void spinStepsStopAtLimits_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("useKey");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("handlerRuns");
        QTest::newRow("up arrow at 1") << "1" << true << false << "2" << true;
        QTest::newRow("up arrow at 2") << "2" << true << false << "2" << false;
        QTest::newRow("down arrow at 2") << "2" << false << false << "1" << true;
        QTest::newRow("down arrow at 1") << "1" << false << false << "1" << false;
        QTest::newRow("Up key at 1") << "1" << true << true << "2" << true;
        QTest::newRow("Down key at 1") << "1" << false << true << "1" << false;
    }
    void spinStepsStopAtLimits() {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(bool, useKey);
        QFETCH(QString, after);
        QFETCH(bool, handlerRuns);
        Harness h;
        h.click("SpEdNs");
        h.preset("SpEdNs", start);
        // The 7 is a marker that no step can produce. It is set after the preset, so whatever the
        // preset itself ran is overwritten, and a 7 still there at the end means the step ran no
        // change handler.
        h.window->calculator().values().Ns = 7;
        auto* spin = h.widget("SpEdNs");
        if (useKey)
            Harness::key(up ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(spin->findChildren<QToolButton*>().at(up ? 0 : 1), Qt::LeftButton);
        QCOMPARE(h.text("SpEdNs"), after);
        QCOMPARE(h.window->calculator().values().Ns, handlerRuns ? after.toInt() : 7);
        if (handlerRuns)
            QCOMPARE(h.text("EdPS"), after == QLatin1String("2") ? QString("1470") : QString("735"));
    }

    // The order of events decides the result. If the arrow stepped before EdSd was left, the
    // cross-section would be worked out from the old area, 2 x 490 x 1.5 = 1470, instead of 14700.
    void spinArrowFocusesTheFieldFirst() {
        Harness h;
        presetSpeaker(h);
        h.click("EdSd");
        Harness::key(Qt::Key_End);
        Harness::type("0"); // 4900: EdSdExit takes it when the focus leaves
        QTest::mouseClick(h.widget("SpEdNs")->findChildren<QToolButton*>().at(0), Qt::LeftButton);
        QCOMPARE(h.focusName(), QStringLiteral("SpEdNs"));
        QCOMPARE(h.text("SpEdNs"), QStringLiteral("2"));
        QCOMPARE(h.text("EdPS"), QStringLiteral("14700")); // 2 x 4900 x 1.5
    }

    // The column "after" is the text once the key has been sent with the caret behind the starting
    // 1. Accepted are digits, both signs, the decimal separator of the locale in force and
    // Backspace. Signs are taken at any place, so "1-" is a possible text, and the other locale's
    // separator is refused.
    void spinRefusesKeys_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("digit") << "C" << int(Qt::Key_7) << "7"
                               << "17";
        QTest::newRow("minus") << "C" << int(Qt::Key_Minus) << "-"
                               << "1-";
        QTest::newRow("plus") << "C" << int(Qt::Key_Plus) << "+"
                              << "1+";
        QTest::newRow("full stop, C") << "C" << int(Qt::Key_Period) << "."
                                      << "1.";
        QTest::newRow("comma, C") << "C" << int(Qt::Key_Comma) << ","
                                  << "1";
        QTest::newRow("comma, German") << "de_DE" << int(Qt::Key_Comma) << ","
                                       << "1,";
        QTest::newRow("full stop, German") << "de_DE" << int(Qt::Key_Period) << "."
                                           << "1";
        QTest::newRow("letter") << "C" << int(Qt::Key_A) << "a"
                                << "1";
        QTest::newRow("blank") << "C" << int(Qt::Key_Space) << " "
                               << "1";
        QTest::newRow("Enter") << "C" << int(Qt::Key_Return) << "\r"
                               << "1";
        QTest::newRow("Backspace") << "C" << int(Qt::Key_Backspace) << "\b"
                                   << "";
    }
    void spinRefusesKeys() {
        QFETCH(QString, locale);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, after);
        // Must come before the window is built, as the separator is looked up from the default
        // locale; cleanup puts the C locale back.
        QLocale::setDefault(QLocale(locale));
        Harness h;
        h.click("SpEdNs");
        QLineEdit* edit = h.edit("SpEdNs");
        edit->setCursorPosition(1);
        // The event is made by hand so that key and text are exactly those of the row, such as
        // "\r" for Enter, and it goes straight to the inner line edit.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        QCOMPARE(edit->text(), after);
    }

    // The pages of the two hidden tabs still count and keep their places 2 and 3, and widgets such
    // as Label79 can still be looked up by name. Code that goes by page index or control name
    // relies on that, so hiding a tab must not turn into removing it.
    void hiddenTabsExistButCannotBeSelected() {
        Harness h;
        auto* pages = h.window->pages();
        QCOMPARE(pages->count(), 4);
        QCOMPARE(h.tabBar()->tabText(0), QStringLiteral("T1"));
        QCOMPARE(h.tabBar()->tabText(1), QStringLiteral("T2"));
        QVERIFY(h.tabBar()->isTabVisible(0) && h.tabBar()->isTabVisible(1));
        QVERIFY(!h.tabBar()->isTabVisible(2) && !h.tabBar()->isTabVisible(3));
        QCOMPARE(pages->indexOf(h.widget("TS3")), 2);
        QCOMPARE(pages->indexOf(h.widget("TS4")), 3);
        QVERIFY(h.widget("Label79") && h.widget("Image4") && h.widget("Edit18"));
        // The keyboard on the tab row stops at T2; the wheel turns nothing.
        presetSpeaker(h);
        // Clicking the tab also gives the tab row the focus, which the keys below need.
        h.clickTab(1);
        QCOMPARE(pages->currentIndex(), 1);
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_End}) {
            Harness::key(k);
            QCOMPARE(pages->currentIndex(), 1);
        }
        Harness::key(Qt::Key_Tab, Qt::ControlModifier); // wraps round to T1
        QCOMPARE(pages->currentIndex(), 0);
        Harness::key(Qt::Key_Left);
        QCOMPARE(pages->currentIndex(), 0);
        // From T1 backwards the wrap has to pass over both hidden tabs and land on T2.
        Harness::key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages->currentIndex(), 1);
        // Turning the wheel up normally selects the tab before. T2 has T1 before it, so a tab row
        // that handled the wheel would show it by changing the page.
        QWheelEvent wheel(QPointF(5, 5), h.tabBar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.tabBar(), &wheel);
        QCOMPARE(pages->currentIndex(), 1);
    }

    // The calculation of the cut list on T1 and T2, and the page change that clears it.
    void calculateOnBothTabs() {
        Harness h;
        h.preset("EdDcorz", "300");
        h.preset("EdDmont", "250");
        h.preset("EdHmont", "100");
        // The order matters: the speaker fields are filled before this move because leaving EdSd
        // checks them, and the port fields after it, so the handlers run by the move cannot
        // rewrite them.
        Harness::key(Qt::Key_Backtab, Qt::ShiftModifier); // EdSd -> ButCalc
        QCOMPARE(h.focusName(), QStringLiteral("ButCalc"));
        h.preset("EdPHei", "320");
        h.preset("EdPWid", "115");
        h.preset("EdPLen", "1950");
        h.preset("EdBoxTh", "18");
        QAction* print = h.window->menuItem("CmdPrint");
        QVERIFY(!print->isEnabled());

        // What one calculation must show on one page: the box width and the sizes of the panels by
        // label number. The sizes fit the inputs: the height is 320 + 2 x 18 = 356, the depth 2 x
        // 115 + 3 x 18 = 284, and the short panels are 115 + 18 = 133 and 2 x 115 + 18 = 248.
        struct Expected {
            int page;
            const char* width;
            std::vector<std::pair<int, const char*>> labels;
        };
        const Expected t1{0,
                          "1108",
                          {{29, "1108 x 284 мм"},
                           {30, "1108 x 284 мм"},
                           {31, "1108 x 320 мм"},
                           {32, "248 x 320 мм"},
                           {33, "1108 x 320 мм"},
                           {34, "133 x 320 мм"},
                           {35, "957 x 320 мм"}}};
        const Expected t2{1,
                          "1166",
                          {{59, "1166 x 284 мм"},
                           {60, "1166 x 284 мм"},
                           {61, "1033 x 320 мм"},
                           {62, "248 x 320 мм"},
                           {63, "1166 x 320 мм"},
                           {64, "133 x 320 мм"},
                           {65, "882 x 320 мм"},
                           {66, "266 x 320 мм"}}};
        auto label = [&](int n) {
            return static_cast<QLabel*>(h.widget(qPrintable(QStringLiteral("Label%1").arg(n))));
        };

        // T1 comes first because it is the page shown at the start, with its labels still empty.
        // T2 then begins with T1's results in the fields shared by both pages, which is what makes
        // the clearing visible.
        for (const Expected* e : {&t1, &t2}) {
            if (e->page == 1) {
                h.clickTab(1);
                // The page change empties the new page's labels, the width and depth, and
                // disables printing; the box height stays.
                QVERIFY(!print->isEnabled());
                QCOMPARE(h.text("EdBoxWid"), QString());
                QCOMPARE(h.text("EdBoxDep"), QString());
                QCOMPARE(h.text("EdBoxHei"), QStringLiteral("356"));
                for (const auto& [n, text] : e->labels)
                    QCOMPARE(label(n)->text(), QString());
            } else {
                for (const auto& [n, text] : e->labels)
                    QCOMPARE(label(n)->text(), QString());
            }
            h.click("ButCalc");
            QCOMPARE(h.text("EdBoxHei"), QStringLiteral("356"));
            QCOMPARE(h.text("EdBoxWid"), QString::fromUtf8(e->width));
            QCOMPARE(h.text("EdBoxDep"), QStringLiteral("284"));
            for (const auto& [n, text] : e->labels)
                QCOMPARE(label(n)->text(), QString::fromUtf8(text));
            QVERIFY(print->isEnabled());
        }
        // Back on T1 its labels are empty again.
        h.clickTab(0);
        // One label stands for the page here; the point is that going back clears T1 as well,
        // instead of bringing its earlier result back.
        QCOMPARE(label(29)->text(), QString());
        QVERIFY(!print->isEnabled());
        QVERIFY(h.messages.shown.empty());
    }

    // The focused button answers Space and Enter; Enter in a field does not calculate.
    void calculateByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<bool>("calculates");
        QTest::newRow("Space on the button") << int(Qt::Key_Space) << true << true;
        QTest::newRow("Enter on the button") << int(Qt::Key_Return) << true << true;
        QTest::newRow("Enter in a field") << int(Qt::Key_Return) << false << false;
    }
    // The figures are those of the calculation on T1, so 1108 in the width shows that the same
    // calculation ran. In the last row a second Shift+Tab moves from the button to EdBoxMag, where
    // Enter must leave the width empty and printing disabled.
    void calculateByKeyboard() {
        QFETCH(int, key);
        QFETCH(bool, onButton);
        QFETCH(bool, calculates);
        Harness h;
        h.preset("EdDcorz", "300");
        h.preset("EdDmont", "250");
        h.preset("EdHmont", "100");
        Harness::key(Qt::Key_Backtab, Qt::ShiftModifier); // EdSd -> ButCalc
        h.preset("EdPHei", "320");
        h.preset("EdPWid", "115");
        h.preset("EdPLen", "1950");
        if (!onButton) Harness::key(Qt::Key_Backtab, Qt::ShiftModifier); // -> EdBoxMag
        Harness::key(static_cast<Qt::Key>(key));
        QCOMPARE(h.text("EdBoxWid"), calculates ? QStringLiteral("1108") : QString());
        QCOMPARE(h.window->menuItem("CmdPrint")->isEnabled(), calculates);
    }

    // Leaving the speaker group with incomplete data: the message, the focus on the last
    // unreadable field, and the control the user aimed at receives nothing.
    void speakerCheckStopsTheMove_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("how"); // click on ButCalc, the Tab key, click on the tab T2
        QTest::newRow("click on the button from EdDcorz") << "EdDcorz"
                                                          << "button";
        QTest::newRow("Tab from EdHmont") << "EdHmont"
                                          << "Tab";
        QTest::newRow("click on tab T2 from EdDcorz") << "EdDcorz"
                                                      << "T2";
    }
    // EdDcorz and EdHmont are empty and only EdDmont reads. The focus therefore ends in EdDcorz in
    // all three rows, even when EdHmont was the field being left.
    void speakerCheckStopsTheMove() {
        QFETCH(QString, from);
        QFETCH(QString, how);
        Harness h;
        h.preset("EdDmont", "290");
        QTest::mouseClick(h.edit(from.toUtf8().constData()), Qt::LeftButton);
        auto* button = static_cast<QPushButton*>(h.widget("ButCalc"));
        // The spy counts completed clicks. Together with isDown further on it shows that the
        // button got neither the press nor the release, so it is not left looking pressed.
        QSignalSpy clicked(button, &QPushButton::clicked);
        if (how == QLatin1String("T2"))
            h.clickTab(1);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            Harness::tab();
        // The press that started the move is swallowed: no page change either.
        QCOMPARE(h.window->pages()->currentIndex(), 0);
        QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Не все данные по динамику введены верно!")});
        QCOMPARE(h.messages.shown.front().title, QStringLiteral("Torvanel"));
        QCOMPARE(h.messages.shown.front().icon, MessageIcon::None);
        QCOMPARE(h.focusName(), QStringLiteral("EdDcorz"));
        // A failed check still takes over the fields that did read.
        QCOMPARE(h.window->calculator().values().Dmont, 290.0);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!button->isDown());

        // The next click is delivered whole: now the calculation itself runs.
        h.preset("EdDcorz", "320");
        h.preset("EdHmont", "150");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(h.messages.texts().last(), QStringLiteral("Не задана высота порта"));
        QCOMPARE(h.focusName(), QStringLiteral("EdPHei"));
    }

    // A frequency of 0 makes the exit handler of EdPHz fault. The fault costs only that handler's
    // result: the wavelength stays empty, the 0 stays in the field, and the focus still goes on to
    // EdRatio. Going back selects the 0, so 35 replaces it and the next exit calculates normally.
    void faultIsReportedInErrorBox() {
        Harness h;
        presetSpeaker(h);
        h.click("EdPHz");
        Harness::type("0");
        Harness::tab();
        QCOMPARE(h.messages.shown.size(), std::size_t{1});
        QCOMPARE(h.messages.shown.front().text, QStringLiteral("Floating point division by zero."));
        QCOMPARE(h.messages.shown.front().icon, MessageIcon::Error);
        QCOMPARE(h.text("EdPHz"), QStringLiteral("0"));
        QCOMPARE(h.text("EdWLen"), QString());
        QCOMPARE(h.focusName(), QStringLiteral("EdRatio"));
        // The program carries on.
        Harness::key(Qt::Key_Backtab, Qt::ShiftModifier);
        Harness::type("35");
        Harness::tab();
        QCOMPARE(h.text("EdWLen"), QStringLiteral("2457"));
    }

    // The real box: title, text, error icon and one OK without an icon, centred on the
    // screen wherever the main window stands, closed here by its button; the focus
    // returning from the box is no move of its own.
    void realErrorBoxClosedByTest() {
        // This test builds the window itself because a Harness records messages instead of showing
        // them. The presenter and the opener are declared first so that they are destroyed after
        // the window that was given them.
        BoxPresenter boxes;
        RecordingOpener opener;
        TFMain window(boxes, opener);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Once the window has settled where it was centred, it is moved off the centre.
        QTest::qWait(1200);
        window.move(window.screen()->geometry().topLeft() + QPoint(300, 250));
        auto* phz = window.edit(Ctl::EdPHz);
        window.edit(Ctl::EdDcorz)->setText("300");
        window.edit(Ctl::EdDmont)->setText("250");
        window.edit(Ctl::EdHmont)->setText("100");
        QTest::mouseClick(phz, Qt::LeftButton);
        QTest::keyClicks(phz, "0");

        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool seen = false;
        QIcon okIcon;
        QRect place;
        // Has to be armed before the Tab below: the box runs its own event loop inside that key
        // click, and the timer fires there. The lambda only copies values out and closes the box.
        // A failing QCOMPARE in here would return from the lambda alone, before the click, and
        // leave the box open with the test stuck behind it.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            okIcon = box->button(QMessageBox::Ok)->icon();
            place = box->frameGeometry();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(phz, Qt::Key_Tab);
        // Stays false when no box was open as the timer fired, so a missing box fails here and not
        // in the comparisons of values that were never filled in.
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Torvanel"));
        QCOMPARE(text, QStringLiteral("Floating point division by zero."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(okIcon.isNull());
        QCOMPARE(place.topLeft(), centredTopLeft(place.size(), window.screen()->geometry()));
        // Rules out a box centred on the main window, which was moved away for this purpose.
        QVERIFY(place.center() != window.frameGeometry().center());
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // EdRatio is where the Tab from EdPHz was heading, so neither the box nor the return from
        // it has shifted the focus.
        QCOMPARE(QApplication::focusWidget(), window.control(Ctl::EdRatio));
    }

    // The locale is changed before the window exists, so the starting ratio must already be
    // written with a comma.
    void decimalSeparatorTakenAtStart() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Harness h;
        QCOMPARE(h.text("EdRatio"), QStringLiteral("1,5"));
    }

    // The window is built under the C locale and told of the change by an event sent straight to
    // it, as setting the default locale does not by itself notify a window. The unreadable "1.5"
    // then gives way to the old ratio, written anew as "1,5", while "2,0" reads as 2 and gives 2 x
    // 490 = 980.
    void decimalSeparatorFollowsLocaleChange() {
        Harness h;
        presetSpeaker(h);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(h.window.get(), &change);
        h.click("EdRatio");
        Harness::key(Qt::Key_A, Qt::ControlModifier);
        Harness::type("1.5"); // a full stop does not read under a comma locale
        Harness::tab();
        QCOMPARE(h.text("EdRatio"), QStringLiteral("1,5"));
        Harness::key(Qt::Key_Backtab, Qt::ShiftModifier);
        Harness::type("2,0");
        Harness::tab();
        QCOMPARE(h.text("EdRatio"), QStringLiteral("2"));
        QCOMPARE(h.text("EdPS"), QStringLiteral("980"));
    }
};

QTEST_MAIN(EventsTest)
#include "events_test.moc"
