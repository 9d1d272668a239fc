// The main window's "result changed" notification and what follows it: each calculate
// command announces its box (or none, once the box on show is cleared), the design
// window draws the box announced whatever the print item says, and one box gives one
// line to the window, to the tuning match and to torvanel-cut.
#include "acoustics/shown_line.h"
#include "calc/memory_window.h"
#include "calc/replay.h"
#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"
#include "tools/cut/cut.h"
#include "ui/design/design_window.h"
#include "ui/drawing/drawing_view.h"

#include <QAction>
#include <QtTest>

#include <optional>
#include <vector>

namespace torvanel::ui::test {
namespace {

using Entries = std::vector<std::pair<Ctl, QString>>;

// Every notification the window has sent.
struct Notifications {
    explicit Notifications(TFMain& w) {
        QObject::connect(&w, &TFMain::resultChanged,
                         [this](const std::optional<BoxResult>& r) { results.push_back(r); });
    }
    std::vector<std::optional<BoxResult>> results;
};

void sameBox(const BoxResult& a, const BoxResult& b) {
    QCOMPARE(a.layout, b.layout);
    QCOMPARE(a.height, b.height);
    QCOMPARE(a.width, b.width);
    QCOMPARE(a.depth, b.depth);
    QCOMPARE(a.portHeight, b.portHeight);
    QCOMPARE(a.portWidth, b.portWidth);
    QCOMPARE(a.portLength, b.portLength);
    QCOMPARE(a.targetHz, b.targetHz);
}

void sameLine(const acoustics::Line& a, const acoustics::Line& b) {
    QCOMPARE(a.coneAreaCm2, b.coneAreaCm2);
    QCOMPARE(a.drivers, b.drivers);
    QCOMPARE(a.lineAreaCm2, b.lineAreaCm2);
    QCOMPARE(a.lineLengthMm, b.lineLengthMm);
}

// An entry's text (written with a decimal comma) with the given separator.
std::string withSeparator(const QString& text, std::string_view sep) {
    return QString(text).replace(u',', QString::fromUtf8(sep.data(), qsizetype(sep.size()))).toStdString();
}

} // namespace

class ResultTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The design window's place and the page's figures are not kept between runs.
        keepSettingsIn(m_settings);
    }

    void eachCommandAnnouncesItsBox() {
        Harness h;
        QVERIFY(h.activated);
        Notifications seen(*h.window);
        h.calculate();
        const std::optional<BoxResult>& first = h.window->calculator().lastResult();
        QVERIFY(first);
        QVERIFY(!seen.results.empty() && seen.results.back());
        sameBox(*seen.results.back(), *first);
        const BoxResult before = *first;

        // An entry edited and the command given again: the box on show is cleared, then the
        // new one announced, with the target as the calculation read it.
        seen.results.clear();
        h.click("EdPHz");
        Harness::key(Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("40"));
        h.click("ButCalc");
        QVERIFY(seen.results.size() >= 2);
        QVERIFY(!seen.results.front());
        QVERIFY(seen.results.back());
        QCOMPARE(seen.results.back()->targetHz, 40.0);
        QVERIFY(seen.results.back()->portLength != before.portLength);
        sameBox(*seen.results.back(), *h.window->calculator().lastResult());

        // Another page shown: none.
        h.clickTab(1);
        QVERIFY(!seen.results.back());
        QVERIFY(!h.window->calculator().lastResult());
    }

    void theDesignWindowFollowsTheAnnouncement() {
        Harness h;
        QVERIFY(h.activated);
        h.calculate();
        // The print item is the window's own business: turned off by hand, the design window
        // made now still shows the calculation announced.
        h.window->menuItem(QStringLiteral("CmdPrint"))->setEnabled(false);
        DesignWindow& d = openDesign(h, kDrawingTab);
        QVERIFY(d.hasCalculation());
        QVERIFY(d.drawingView()->hasDrawing());
    }

    void oneBoxOneLine_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("page");
        const Entries first{{Ctl::EdDcorz, "300"}, {Ctl::EdDmont, "250"},  {Ctl::EdHmont, "100"},
                            {Ctl::EdPHz, "42,68"}, {Ctl::EdRatio, "0,75"}, {Ctl::EdPHei, "320"}};
        QTest::newRow("first box, T1") << first << 0;
        Entries two = first;
        two.insert(two.begin(), {Ctl::SpEdNs, "2"});
        two.insert(two.begin(), {Ctl::EdSd, "330"});
        two.back().second = "400";
        QTest::newRow("two drivers, T2") << two << 1;
        Entries raised = first;
        raised.back().second = "200"; // below the basket: raised by the command
        raised.push_back({Ctl::EdBoxTh, "16"});
        QTest::newRow("raised height, T4") << raised << 3;
    }

    void oneBoxOneLine() {
        QFETCH(Entries, entries);
        QFETCH(int, page);
        // The tuning match: the entries replayed in memory; the command line: the same
        // entries with its decimal point. One box, one line.
        ReplayEntries replay;
        replay.layout = page;
        replay.separator = ",";
        for (const auto& [field, text] : entries)
            replay.entries.emplace_back(field, withSeparator(text, ","));
        MemoryWindow w;
        Calculator calc(w);
        QCOMPARE(replayCalculation(w, calc, replay), ReplayEnd::Completed);
        const acoustics::ShownLine match = acoustics::shownLine(w, calc);
        QVERIFY(match.line);
        cut::Options options;
        options.layout = page;
        for (const auto& [field, text] : entries)
            options.fields.emplace_back(field, withSeparator(text, "."));
        const cut::Result r = cut::compute(options);
        QVERIFY(r.ok);
        sameBox(r.box, *calc.lastResult());
        sameLine(cut::responseLine(r), *match.line);
    }

    void theWindowGivesTheSameLine() {
        // The worked example typed in the window: the box announced and the four fields the
        // response page is given, against the same entries replayed and on the command line.
        Harness h;
        QVERIFY(h.activated);
        Notifications seen(*h.window);
        calculateWorkedExample(h);
        QVERIFY(!seen.results.empty() && seen.results.back());
        const Separator& sep = h.window->calculator().separator();
        const std::string cone = h.text("EdSd").toStdString(), drivers = h.text("SpEdNs").toStdString(),
                          area = h.text("EdPS").toStdString(), length = h.text("EdPLen").toStdString();
        const acoustics::ShownLine window = acoustics::shownLine({cone, drivers, area, length}, sep);
        QVERIFY(window.line);
        const Entries entries{
            {Ctl::EdDcorz, "320"}, {Ctl::EdDmont, "290"}, {Ctl::EdHmont, "150"}, {Ctl::EdPHz, "35"}};
        ReplayEntries replay;
        replay.separator = std::string(sep.view());
        for (const auto& [field, text] : entries)
            replay.entries.emplace_back(field, text.toStdString());
        MemoryWindow w;
        Calculator calc(w);
        QCOMPARE(replayCalculation(w, calc, replay), ReplayEnd::Completed);
        sameBox(*calc.lastResult(), *seen.results.back());
        sameLine(*acoustics::shownLine(w, calc).line, *window.line);
        cut::Options options;
        for (const auto& [field, text] : entries)
            options.fields.emplace_back(field, text.toStdString());
        const cut::Result r = cut::compute(options);
        QVERIFY(r.ok);
        sameBox(r.box, *seen.results.back());
        sameLine(cut::responseLine(r), *window.line);
    }

  private:
    QTemporaryDir m_settings;
};

} // namespace torvanel::ui::test

QTEST_MAIN(torvanel::ui::test::ResultTest)
#include "result_test.moc"
