// The design window: its two menu items and their states, its creation on first use,
// the state without a calculation, and the response tab (its fields, the curves that
// follow the main window, the settings kept between runs and the atomic exports). The
// response page is loaded from its library as the program loads it.

#include "design_harness.h"
#include "harness.h"

#include "csv.h"
#include "design_window.h"
#include "response.h"
#include "response_page_interface.h"
#include "worked_example.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace torvanel;
using namespace torvanel::test;
using fixture::workedDriver;
using fixture::workedLine;

namespace {

const QString kNoCalculation = QStringLiteral("Нет расчёта: нажмите «Рассчитать !»");

// The worked example's line in the main window's fields.
void presetLine(Harness& h) {
    h.preset("EdSd", "490");
    h.preset("EdPS", "735");
    h.preset("EdPLen", "2365");
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

} // namespace

class DesignTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

    // The worked example's driver.
    static void typeDriver(DesignWindow& d) {
        typeInto(d, "EdFs", "28");
        typeInto(d, "EdQms", "5");
        typeInto(d, "EdQes", "0.45");
        typeInto(d, "EdVas", "80");
        typeInto(d, "EdRe", "3.5");
    }
    static std::vector<double> splCurve(DesignWindow& d) {
        std::vector<double> out;
        const ResponseState s = d.responsePage()->state();
        for (const ResponseSample& p : s.samples)
            out.push_back(p.spl);
        return out;
    }

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { QSettings().clear(); }

    void menuItemsFollowTheCalculation() {
        Harness h;
        QAction* print = h.window->menuItem("CmdPrint");
        QAction* design = h.window->menuItem("CmdDesign");
        QAction* response = h.window->menuItem("CmdResponse");
        const QList<QAction*> items = h.window->menuItem("Cmd_File")->menu()->actions();
        const qsizetype at = items.indexOf(print);
        QCOMPARE(items.value(at + 1), design);
        QCOMPARE(items.value(at + 2), response);
        QVERIFY(design->shortcut().isEmpty() && response->shortcut().isEmpty());

        // Start, calculate, page change, calculate again: the item is on exactly with Print;
        // the response item is always on.
        const auto check = [&](bool on) {
            QCOMPARE(print->isEnabled(), on);
            QCOMPARE(design->isEnabled(), on);
            QVERIFY(response->isEnabled());
        };
        check(false);
        h.calculate();
        check(true);
        h.clickTab(1);
        check(false);
        h.clickTab(0);
        h.click("ButCalc");
        check(true);
    }

    void createdOnFirstUseOnlyAndFollowsTheCalculation() {
        Harness h;
        QCOMPARE(h.window->designWindow(), nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("FDesign"));

        h.window->menuItem("CmdResponse")->trigger();
        DesignWindow* d = h.window->designWindow();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->isWindow());
        QCOMPARE(d->objectName(), QStringLiteral("FDesign"));
        QCOMPARE(d->tabs()->currentIndex(), int(DesignWindow::kResponseTab));
        QCOMPARE(d->tabs()->tabText(0), QStringLiteral("Чертёж"));
        QCOMPARE(d->tabs()->tabText(1), QStringLiteral("Раскрой"));
        QCOMPARE(d->tabs()->tabText(2), QStringLiteral("Характеристика"));
        QVERIFY2(d->responsePage(), qPrintable(d->responseFailure()));
        // At the main window's height, on the screen, beside the main window when the
        // screen has room for both.
        const QRect area = d->screen()->availableGeometry();
        QVERIFY2(area.contains(d->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(d->x())
                                                                   .arg(d->y())
                                                                   .arg(d->frameGeometry().width())
                                                                   .arg(d->frameGeometry().height())));
        QCOMPARE(d->frameGeometry().top(), std::clamp(h.window->frameGeometry().top(), area.top(),
                                                      area.bottom() + 1 - d->frameGeometry().height()));
        if (area.width() >= h.window->frameGeometry().width() + d->frameGeometry().width())
            QVERIFY(!d->frameGeometry().intersects(h.window->frameGeometry()));

        auto* drawing = d->findChild<QLabel*>("DrawingState");
        auto* sheets = d->findChild<QLabel*>("SheetsState");
        QCOMPARE(drawing->text(), kNoCalculation);
        QCOMPARE(sheets->text(), kNoCalculation);
        h.calculate();
        QVERIFY(d->hasCalculation());
        QVERIFY(drawing->text() != kNoCalculation);
        h.clickTab(1); // a page change clears the calculation
        QCOMPARE(drawing->text(), kNoCalculation);
        QCOMPARE(sheets->text(), kNoCalculation);

        // The same window again, on the drawing tab; a closed window opens again.
        d->close();
        h.window->menuItem("CmdDesign")->trigger(); // disabled: no calculation
        QVERIFY(!d->isVisible());
        h.clickTab(0);
        h.click("ButCalc");
        h.window->menuItem("CmdDesign")->trigger();
        QCOMPARE(h.window->designWindow(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->tabs()->currentIndex(), int(DesignWindow::kDrawingTab));
    }

    // The page shows the model's figures for the fields as typed.
    void curvesOfTheWorkedExample() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        QVERIFY(!d.responsePage()->state().curves);
        typeDriver(d);
        const ResponseState s = d.responsePage()->state();
        QVERIFY(s.curves && s.current);
        QCOMPARE(s.samples.size(), std::size(kSampleFrequencies));
        for (const ResponseSample& sample : s.samples) {
            const acoustics::Point p = acoustics::Response(workedLine(), workedDriver()).at(sample.f);
            QCOMPARE(sample.spl, p.splDb);
            QCOMPARE(sample.z, p.zOhm);
            QCOMPARE(sample.excursionMm, p.excursionMm);
        }
        // The worked example's loudness at 40 Hz, as a check of the fields' units.
        QVERIFY(std::abs(s.samples[2].spl - 100.0) < 0.06);
        for (const char* name :
             {"EdFs", "EdQms", "EdQes", "EdVas", "EdRe", "EdLe", "EdXmax", "EdPe", "EdEg", "EdLoss"})
            QCOMPARE(message(d, name), QString());
        QCOMPARE(field(d, "EdEg")->text(), QStringLiteral("2.83"));
    }

    void fieldThatDoesNotRead_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("letters") << QByteArray("EdFs") << "28x"
                                 << "не число";
        QTest::newRow("comma under a full stop") << QByteArray("EdQes") << "0,45"
                                                 << "не число";
        QTest::newRow("zero") << QByteArray("EdVas") << "0"
                              << "нужно число больше нуля";
        QTest::newRow("negative") << QByteArray("EdLe") << "-1"
                                  << "нужно число не меньше нуля";
        QTest::newRow("separator alone") << QByteArray("EdEg") << "2.8."
                                         << "не число";
        QTest::newRow("empty required") << QByteArray("EdRe") << ""
                                        << "не задано";
        QTest::newRow("negative limit") << QByteArray("EdXmax") << "-5"
                                        << "нужно число больше нуля";
    }
    void fieldThatDoesNotRead() {
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        QFETCH(QString, why);
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        typeDriver(d);
        // All but the last key first: the curves of that state must stay after it.
        if (text.size() > 1) {
            typeInto(d, name.constData(), text.chopped(1));
        }
        const std::vector<double> before = splCurve(d);
        QVERIFY(!before.empty());
        if (text.size() > 1)
            QTest::keyClick(field(d, name.constData()), text.back().toLatin1());
        else
            typeInto(d, name.constData(), text);
        QCOMPARE(field(d, name.constData())->text(), text);
        QCOMPARE(message(d, name.constData()), why);
        // Nothing computed from it: the curves stay as they were, marked as not current.
        QCOMPARE(splCurve(d), before);
        QVERIFY(!d.responsePage()->state().current);
        // Mended, the message goes.
        const QHash<QByteArray, QString> mended{{"EdFs", "28"},  {"EdQes", "0.45"}, {"EdVas", "80"},
                                                {"EdLe", "0"},   {"EdRe", "3.5"},   {"EdXmax", ""},
                                                {"EdEg", "2.83"}};
        typeInto(d, name.constData(), mended.value(name));
        QCOMPARE(message(d, name.constData()), QString());
        QVERIFY(d.responsePage()->state().current);
    }

    void noCurvesWithoutALineOrADriver() {
        Harness h;
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        typeDriver(d);
        // The main window's fields do not hold a line yet.
        QVERIFY(!d.responsePage()->state().curves);
        presetLine(h);
        QVERIFY(d.responsePage()->state().curves);
        // A line length that does not read takes the curves away.
        h.preset("EdPLen", "");
        QVERIFY(!d.responsePage()->state().curves);
        // A driver field that does not read before any curve: none are drawn.
        typeInto(d, "EdQms", "q");
        presetLine(h);
        QVERIFY(!d.responsePage()->state().curves);
    }

    void curvesFollowTheMainWindow() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        typeDriver(d);
        const std::vector<double> before = splCurve(d);
        // A user edit of the line's cross-section in the main window.
        QLineEdit* ps = h.edit("EdPS");
        QTest::mouseClick(ps, Qt::LeftButton);
        (void)QTest::qWaitForWindowActive(h.window.get());
        ps->setFocus();
        QTest::keyClick(ps, Qt::Key_End);
        QTest::keyClick(ps, Qt::Key_Backspace);
        QCOMPARE(ps->text(), QStringLiteral("73"));
        const std::vector<double> after = splCurve(d);
        QVERIFY(d.responsePage()->state().current);
        QVERIFY(after != before);
        // The number of drivers too.
        h.preset("SpEdNs", "2");
        QVERIFY(splCurve(d) != after);
    }

    void settingsKeptBetweenRuns() {
        QRect placed;
        {
            Harness h;
            DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
            typeInto(d, "EdFs", "31.5");
            typeInto(d, "EdXmax", "12");
            d.setGeometry(QRect(QPoint(40, 50), QSize(900, 640)));
            placed = d.geometry();
        }
        Harness h;
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        QCOMPARE(field(d, "EdFs")->text(), QStringLiteral("31.5"));
        QCOMPARE(field(d, "EdXmax")->text(), QStringLiteral("12"));
        QCOMPARE(field(d, "EdQms")->text(), QString());
        QCOMPARE(d.geometry(), placed);
        // Nothing of the main window's fields is remembered.
        QCOMPARE(QSettings().childGroups(), QStringList({"design", "response"}));
    }

    // Closing the main window ends the program with the design window still open.
    void closingTheMainWindowEndsTheRun() {
        Harness h;
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        QVERIFY(d.isVisible());
        // The event loop ends (0) when the main window closes; the guard ends it with 2
        // if the open design window kept it running.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        guard.start(3000);
        QTimer::singleShot(0, h.window.get(), [&h] { h.window->close(); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // Under a decimal comma: the default drive and the fields read with a comma.
    void decimalComma() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        QCOMPARE(field(d, "EdEg")->text(), QStringLiteral("2,83"));
        typeInto(d, "EdFs", "28");
        typeInto(d, "EdQms", "5");
        typeInto(d, "EdQes", "0,45");
        typeInto(d, "EdVas", "80");
        typeInto(d, "EdRe", "3.5");
        QCOMPARE(message(d, "EdRe"), QStringLiteral("не число"));
        typeInto(d, "EdRe", "3,5");
        QVERIFY(d.responsePage()->state().current);
        QLocale::setDefault(QLocale::c());
    }

    void libraryThatDoesNotLoad() {
        qputenv("TORVANEL_RESPONSE_LIBRARY", "/nonexistent/libtorvanel_response.so");
        Harness h;
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        qunsetenv("TORVANEL_RESPONSE_LIBRARY");
        QCOMPARE(d.responsePage(), nullptr);
        auto* label = d.findChild<QLabel*>("ResponseFailure");
        QVERIFY(label);
        QVERIFY(label->text().startsWith(QStringLiteral("Графики недоступны")));
        QVERIFY(!d.exportResponse(ResponseExport::Csv, QDir::temp().filePath("never.csv")));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
    }

    // The SVG writer clips nothing: the total's dips below the sound pressure chart's
    // range must not be drawn across its axis and legend. The total's points stand, in
    // the SVG, relative to the plot's corner; on the page they are as they were.
    static void curvesStayInTheirChart(DesignWindow& d, const QString& svg) {
        auto* view = d.findChild<QChartView*>(QStringLiteral("ChartSpl"));
        QVERIFY(view);
        auto* total = qobject_cast<QLineSeries*>(view->chart()->series().first());
        QVERIFY(total);
        const double bottom = view->chart()->plotArea().height();
        const auto* range = qobject_cast<QValueAxis*>(total->attachedAxes().last());
        QVERIFY(range && range->orientation() == Qt::Vertical);
        const QList<QPointF> points = total->points();
        QVERIFY(std::any_of(points.begin(), points.end(), [&](QPointF p) { return p.y() < range->min(); }));

        const QString stroke = QStringLiteral("stroke=\"%1\"").arg(total->pen().color().name());
        const qsizetype from = svg.indexOf(stroke);
        QVERIFY(from >= 0);
        const QString group = svg.mid(from, svg.indexOf(QStringLiteral("</g>"), from) - from);
        static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
        int seen = 0;
        for (const QString& line : group.split(u'\n')) {
            if (!line.contains(QStringLiteral("points="))) continue;
            for (auto m = pair.globalMatch(line.mid(line.indexOf(QStringLiteral("points=")))); m.hasNext();) {
                const double y = m.next().captured(2).toDouble();
                QVERIFY2(y >= -1.5 && y <= bottom + 1.5,
                         qPrintable(QStringLiteral("y %1 of %2").arg(y).arg(bottom)));
                ++seen;
            }
        }
        QVERIFY(seen > 100);
        QCOMPARE(total->points(), points);
    }

    // The CSV is the model library's, byte for byte; SVG and PNG are written too.
    void exports() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        typeDriver(d);
        typeInto(d, "EdXmax", "15");
        typeInto(d, "EdPe", "500");
        QTemporaryDir dir;
        const QString csv = dir.filePath("response.csv");
        QVERIFY(d.exportResponse(ResponseExport::Csv, csv));

        const acoustics::Line line = workedLine();
        acoustics::Driver driver = workedDriver();
        driver.xmaxMm = 15;
        driver.peW = 500;
        const auto curves = acoustics::responseCurves(line, driver);
        const std::string expected = acoustics::responseCsv(curves);
        QCOMPARE(fileText(csv).toStdString(), expected);

        const QString svg = dir.filePath("response.svg");
        QVERIFY(d.exportResponse(ResponseExport::Svg, svg));
        QVERIFY(fileText(svg).contains(QStringLiteral("<svg")));
        curvesStayInTheirChart(d, fileText(svg));
        const QString png = dir.filePath("response.png");
        QVERIFY(d.exportResponse(ResponseExport::Png, png));
        QCOMPARE(QImage(png).isNull(), false);
        QVERIFY(h.messages.shown.empty());

        // The page's buttons ask the chooser; cancelled, nothing is written.
        QString asked;
        d.setExportChooser([&](ResponseExport) { return asked; });
        d.findChild<QPushButton*>("ButExportCsv")->click();
        QVERIFY(h.messages.shown.empty());
        asked = dir.filePath("by-button.csv");
        d.findChild<QPushButton*>("ButExportCsv")->click();
        QCOMPARE(fileText(asked).toStdString(), expected);
    }

    // A write that fails leaves the earlier file as it was and says why.
    void failedExportLeavesTheEarlierFile() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, DesignWindow::kResponseTab);
        typeDriver(d);
        QTemporaryDir dir;
        const QString target = dir.filePath("keep.csv");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier\n");
        }
        // Files may grow to 1 KB only (the CSV is larger): the write fails midway, as on a
        // full disk, whoever runs the test.
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool written = d.exportResponse(ResponseExport::Csv, target);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(fileText(target), QStringLiteral("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.csv"});
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        QCOMPARE(h.messages.shown[0].title, kAppTitle);
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Error);
        QVERIFY(h.messages.shown[0].text.startsWith(target + QStringLiteral(": ")));

        // A folder that does not exist: the system's reason.
        QVERIFY(!d.exportResponse(ResponseExport::Png, dir.filePath("no/such/x.png")));
        QCOMPARE(h.messages.shown.size(), std::size_t(2));
    }
};

QTEST_MAIN(DesignTest)
#include "design_test.moc"
