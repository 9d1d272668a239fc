// The design window: its two menu items and their states, its creation on first use,
// the state without a calculation, the settings file it trusts or not, and the response
// tab (its fields and their messages, the curves that follow the calculation or the main
// window, the settings kept between runs, the exports and the axes' numbers). The
// response page is loaded from its library as the program loads it.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "acoustics/csv.h"
#include "acoustics/response.h"
#include "tests/support/worked_example.h"
#include "ui/design/design_window.h"
#include "ui/response/interface/response_page_interface.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <sys/stat.h>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;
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
    // The model's SPL at the sampled frequencies, for a line and a driver.
    static std::vector<double> splCurveOf(const acoustics::Driver& driver,
                                          const acoustics::Line& line = workedLine()) {
        std::vector<double> out;
        for (double f : kSampleFrequencies)
            out.push_back(acoustics::Response(line, driver).at(f).splDb);
        return out;
    }

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { forgetSettings(); }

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
        QCOMPARE(d->tabs()->currentIndex(), int(kResponseTab));
        QCOMPARE(d->tabs()->tabText(0), QStringLiteral("Чертёж"));
        QCOMPARE(d->tabs()->tabText(1), QStringLiteral("Раскрой"));
        QCOMPARE(d->tabs()->tabText(2), QStringLiteral("Характеристика"));
        QVERIFY2(d->responsePage(), qPrintable(d->responseFailure()));
        // On the screen (where exactly: the placement test).
        const QRect area = d->screen()->availableGeometry();
        QVERIFY(area.contains(d->frameGeometry()));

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
        QCOMPARE(d->tabs()->currentIndex(), int(kDrawingTab));
    }

    // The page shows the model's figures for the fields as typed.
    void curvesOfTheWorkedExample() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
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
        QTest::newRow("two separators") << QByteArray("EdQes") << "0.4,5"
                                        << "не число";
        QTest::newRow("a blank inside") << QByteArray("EdVas") << "8 0"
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
        DesignWindow& d = openDesign(h, kResponseTab);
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
        DesignWindow& d = openDesign(h, kResponseTab);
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
        DesignWindow& d = openDesign(h, kResponseTab);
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

    // The driver's fields are kept as numbers, read back under another locale; a place and
    // size are kept when they fit the screen.
    void settingsKeptBetweenRuns() {
        QRect placed;
        {
            Harness h;
            DesignWindow& d = openDesign(h, kResponseTab);
            typeInto(d, "EdFs", "31.5");
            typeInto(d, "EdQes", "0,45"); // pasted with a comma under a full stop
            typeInto(d, "EdXmax", "12");
            typeInto(d, "EdLe", "x"); // does not read: the last number that did is kept
            d.setGeometry(QRect(QPoint(40, 50), d.minimumSizeHint() + QSize(20, 20)));
            placed = d.geometry();
        }
        QCOMPARE(settingsFile().value("response/EdQes").toString(), QStringLiteral("0.45"));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(field(d, "EdFs")->text(), QStringLiteral("31,5"));
        QCOMPARE(field(d, "EdQes")->text(), QStringLiteral("0,45"));
        QCOMPARE(message(d, "EdQes"), QString());
        QCOMPARE(field(d, "EdXmax")->text(), QStringLiteral("12"));
        QCOMPARE(field(d, "EdLe")->text(), QStringLiteral("0"));
        QCOMPARE(field(d, "EdQms")->text(), QString());
        QCOMPARE(d.geometry(), placed);
        // Nothing of the main window's fields is remembered.
        QCOMPARE(settingsFile().childGroups(), QStringList({"design", "response"}));
    }

    // A settings file that is not a regular file, or a huge one, is neither read nor
    // written: the window opens with its defaults and the file stays as it was.
    void untrustedSettingsFile() {
        const QString path = SettingsStore::filePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // A named pipe: reading it would wait for a writer for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        {
            Harness h;
            DesignWindow& d = openDesign(h, kResponseTab);
            QVERIFY(d.isVisible());
            typeInto(d, "EdFs", "30");
        }
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        QVERIFY(QFile::remove(path));
        // 49 MB of settings: never parsed, never written back.
        {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(49 << 20));
        }
        {
            Harness h;
            DesignWindow& d = openDesign(h, kSheetsTab);
            QCOMPARE(field(d, "EdFs")->text(), QString());
            typeInto(d, "EdKerf", "4");
            QTest::keyClick(field(d, "EdKerf"), Qt::Key_Return);
            QCOMPARE(d.sheet().kerf, 4);
        }
        QFile big(path);
        QVERIFY(big.open(QIODevice::ReadOnly));
        QCOMPARE(big.size(), qint64(49) << 20);
        QCOMPARE(big.read(1 << 20), QByteArray(1 << 20, '\0'));
    }

    // Closing the main window ends the program with the design window still open.
    void closingTheMainWindowEndsTheRun() {
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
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

    // Under a decimal comma: the default drive shows a comma; the fields read a comma and
    // a full stop alike (a datasheet's figures paste as they are); the axes' numbers and
    // the readout use the comma.
    void decimalComma() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        QCOMPARE(field(d, "EdEg")->text(), QStringLiteral("2,83"));
        typeInto(d, "EdFs", "28");
        typeInto(d, "EdQms", "5");
        typeInto(d, "EdQes", "0,45");
        typeInto(d, "EdVas", "80");
        typeInto(d, "EdRe", "3.5");
        QCOMPARE(message(d, "EdRe"), QString());
        QVERIFY(d.responsePage()->state().current);
        QCOMPARE(splCurve(d), std::vector<double>(splCurveOf(workedDriver())));
        // The velocity axis runs from 0 to 2 m/s in steps of a half.
        auto* view = d.findChild<QChartView*>(QStringLiteral("ChartVelocity"));
        QVERIFY(view);
        QApplication::processEvents();
        QStringList numbers;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                if (text->isVisible() &&
                    text->toPlainText().contains(QRegularExpression(QStringLiteral("^-?[0-9]"))))
                    numbers << text->toPlainText();
        QVERIFY2(numbers.contains(QStringLiteral("0,5")), qPrintable(numbers.join(u' ')));
        QVERIFY2(!numbers.join(u' ').contains(u'.'), qPrintable(numbers.join(u' ')));
        QLocale::setDefault(QLocale::c());
    }

    void libraryThatDoesNotLoad() {
        qputenv("TORVANEL_RESPONSE_LIBRARY", "/nonexistent/libtorvanel_response.so");
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        qunsetenv("TORVANEL_RESPONSE_LIBRARY");
        QCOMPARE(d.responsePage(), nullptr);
        auto* label = d.findChild<QLabel*>("ResponseFailure");
        QVERIFY(label);
        QVERIFY(label->text().startsWith(QStringLiteral("Графики недоступны")));
        QVERIFY(!d.exportTo(ExportKind::ResponseCsv, QDir::temp().filePath("never.csv")));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
    }

    // The SVG writer clips nothing: the curves are drawn cut at their chart's plot area.
    // The total dips below the sound pressure chart's range and comes back: in the SVG it is
    // drawn in pieces that end at the plot's edge, never as a flat line along the axis, and
    // every point lies inside the plot. On the page the points are as they were.
    static void curvesStayInTheirChart(DesignWindow& d, const QString& svg) {
        auto* view = d.findChild<QChartView*>(QStringLiteral("ChartSpl"));
        QVERIFY(view);
        auto* total = qobject_cast<QLineSeries*>(view->chart()->series().first());
        QVERIFY(total);
        const auto* range = qobject_cast<QValueAxis*>(total->attachedAxes().last());
        QVERIFY(range && range->orientation() == Qt::Vertical);
        const QList<QPointF> points = total->points();
        QVERIFY(std::any_of(points.begin(), points.end(), [&](QPointF p) { return p.y() < range->min(); }));
        // The plot in the coordinates of the charts' area, which the SVG is drawn in.
        QWidget* area = d.findChild<QWidget*>(QStringLiteral("ResponseCharts"));
        const QRectF inScene = view->chart()->mapRectToScene(view->chart()->plotArea());
        const QRectF plot = view->viewportTransform().mapRect(inScene).translated(
            view->viewport()->mapTo(area, QPoint(0, 0)));

        // The pieces of the total: polylines in groups with its pen.
        const QString stroke = QStringLiteral("stroke=\"%1\" stroke-opacity=\"1\" stroke-width=\"%2\"")
                                   .arg(total->pen().color().name())
                                   .arg(total->pen().widthF());
        static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
        int pieces = 0, seen = 0;
        for (qsizetype from = svg.indexOf(stroke); from >= 0; from = svg.indexOf(stroke, from + 1)) {
            const QString group = svg.mid(from, svg.indexOf(QStringLiteral("</g>"), from) - from);
            if (!group.contains(QStringLiteral("matrix(1,0,0,1,0,0)"))) continue;
            for (const QString& line : group.split(u'\n')) {
                if (!line.contains(QStringLiteral("<polyline"))) continue;
                ++pieces;
                int flat = 0;
                double lastY = -1;
                for (auto m = pair.globalMatch(line.mid(line.indexOf(QStringLiteral("points="))));
                     m.hasNext();) {
                    const auto match = m.next();
                    const QPointF p(match.captured(1).toDouble(), match.captured(2).toDouble());
                    QVERIFY2(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p),
                             qPrintable(QStringLiteral("%1,%2 outside the plot").arg(p.x()).arg(p.y())));
                    flat = std::abs(p.y() - plot.bottom()) < 0.5 && std::abs(lastY - p.y()) < 1e-6 ? flat + 1
                                                                                                   : 0;
                    QVERIFY2(flat < 2, "the curve runs along the axis");
                    lastY = p.y();
                    ++seen;
                }
            }
        }
        QVERIFY(seen > 100);
        QVERIFY2(pieces >= 2, qPrintable(QString::number(pieces)));
        QCOMPARE(total->points(), points);
        // The texts are written at the size they were laid out at, the legend's pixels: a
        // smaller size leaves gaps between the runs of a line ("Максимум (      Xmax, Pe)").
        const auto legend =
            QRegularExpression(QStringLiteral("font-size=\"([0-9.]+)\"[^>]*>Максимум")).match(svg);
        QVERIFY(legend.hasMatch());
        QCOMPARE(legend.captured(1).toDouble(),
                 double(QFontInfo(view->chart()->legend()->font()).pixelSize()));
    }

    // The CSV is the model library's, byte for byte; SVG and PNG are written too.
    void exports() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        typeDriver(d);
        typeInto(d, "EdXmax", "15");
        typeInto(d, "EdPe", "500");
        QTemporaryDir dir;
        const QString csv = dir.filePath("response.csv");
        QVERIFY(d.exportTo(ExportKind::ResponseCsv, csv));

        const acoustics::Line line = workedLine();
        acoustics::Driver driver = workedDriver();
        driver.xmaxMm = 15;
        driver.peW = 500;
        const auto curves = acoustics::responseCurves(line, driver);
        const std::string expected = acoustics::responseCsv(curves);
        QCOMPARE(fileText(csv).toStdString(), expected);
        // The same rows for a Russian spreadsheet: a byte-order mark, semicolons, the
        // decimal comma; written, as the plain one, under the users' locale and read back.
        QCOMPARE(cDecimalPoint(), QByteArray(","));
        const QString russian = dir.filePath("response-ru.csv");
        QVERIFY(d.exportTo(ExportKind::ResponseCsv, russian, design::CsvStyle::Russian));
        QCOMPARE(fileBytes(russian),
                 kBom + QString::fromStdString(expected).replace(u',', u';').replace(u'.', u',').toUtf8());
        const QString refused = readBack({csv, russian});
        QVERIFY2(refused.isEmpty(), qPrintable(refused));

        const QString svg = dir.filePath("response.svg");
        QVERIFY(d.exportTo(ExportKind::ResponseSvg, svg));
        QVERIFY(fileText(svg).contains(QStringLiteral("<svg")));
        curvesStayInTheirChart(d, fileText(svg));
        const QString png = dir.filePath("response.png");
        QVERIFY(d.exportTo(ExportKind::ResponsePng, png));
        QCOMPARE(QImage(png).isNull(), false);
        QVERIFY(h.messages.shown.empty());

        // The page's buttons ask the chooser; cancelled, nothing is written.
        QString asked;
        d.setExportChooser([&](ExportKind) { return asked; });
        d.findChild<QPushButton*>("ButExportCsv")->click();
        QVERIFY(h.messages.shown.empty());
        asked = dir.filePath("by-button.csv");
        d.findChild<QPushButton*>("ButExportCsv")->click();
        QCOMPARE(fileText(asked).toStdString(), expected);
    }

    // With a calculation on show the response is that calculation's line: a new tuning
    // typed in the main window changes nothing until "Рассчитать !".
    void responseFollowsTheCalculation() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        // The straight line of the port's length: the calculation's line as it is.
        d.findChild<QCheckBox*>(QStringLiteral("CbStraightLine"))->setChecked(true);
        typeDriver(d);
        const std::vector<double> calculated = splCurve(d);
        QCOMPARE(calculated, splCurveOf(workedDriver()));
        auto* info = d.findChild<QLabel*>(QStringLiteral("LineInfo"));
        QVERIFY2(info->text().startsWith(QStringLiteral("Линия из расчёта: ")) &&
                     info->text().contains(QStringLiteral("длина 2365 мм")),
                 qPrintable(info->text()));

        h.activate();
        h.click("EdPHz");
        QTest::keyClick(h.edit("EdPHz"), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("30"));
        Harness::tab();
        QVERIFY(h.text("EdPLen") != QStringLiteral("2365"));
        QVERIFY(d.isStale());
        QCOMPARE(splCurve(d), calculated);
        QVERIFY(info->text().contains(QStringLiteral("длина 2365 мм")));

        h.click("ButCalc");
        QVERIFY(!d.isStale());
        QVERIFY(info->text().contains(QStringLiteral("длина %1 мм").arg(h.text("EdPLen"))));
        acoustics::Line line = workedLine();
        line.lineLengthMm = h.text("EdPLen").toDouble();
        QCOMPARE(splCurve(d), splCurveOf(workedDriver(), line));
        // Without a calculation (a page change) the live fields are the line again.
        h.clickTab(1);
        QVERIFY(info->text().startsWith(QStringLiteral("Линия из главного окна: ")));
    }

    // A field's message wraps in room kept for it, carries its whole text as a tooltip,
    // and moves no other field.
    void messagesKeepTheirPlace() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        typeDriver(d);
        const char* names[] = {"EdFs", "EdQms",  "EdQes", "EdVas", "EdRe",
                               "EdLe", "EdXmax", "EdPe",  "EdEg",  "EdLoss"};
        auto places = [&] {
            std::vector<QRect> out;
            for (const char* name : names)
                out.push_back(field(d, name)->geometry());
            return out;
        };
        const std::vector<QRect> before = places();
        typeInto(d, "EdLe", "-1");
        typeInto(d, "EdLoss", "x");
        QApplication::processEvents();
        QCOMPARE(places(), before);
        for (const char* name : {"EdLe", "EdLoss"}) {
            auto* label = d.findChild<QLabel*>(QStringLiteral("Msg") + QString::fromLatin1(name + 2));
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->toolTip(), label->text());
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QStringLiteral("%1 in %2 x %3")
                                    .arg(label->text())
                                    .arg(label->width())
                                    .arg(label->height())));
        }
    }

    // The tuning of the box as drawn: shown against the target, matched by the button
    // through the main window's own field, and the straight line on request.
    void tuningOfTheBoxAsDrawn() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        auto* match = d.findChild<QPushButton*>(QStringLiteral("ButMatchTuning"));
        auto* tuning = d.findChild<QLabel*>(QStringLiteral("TuningInfo"));
        auto* straight = d.findChild<QCheckBox*>(QStringLiteral("CbStraightLine"));
        // No calculation: nothing to match.
        QVERIFY(!match->isEnabled());
        QCOMPARE(match->toolTip(), kNoCalculation);

        d.close();
        calculateWorkedExample(h);
        openDesign(h, kResponseTab);
        typeDriver(d);
        QTRY_VERIFY(d.responsePage()->lineSettled());
        // The drawn line tunes low; the figures as the dump reports them.
        const QRegularExpression readout(
            QStringLiteral("^Настройка корпуса: 30[,.]9 Гц \\(задано 35 Гц\\)$"));
        QVERIFY2(readout.match(tuning->text()).hasMatch(), qPrintable(tuning->text()));
        ResponseState s = d.responsePage()->state();
        QVERIFY(s.drawn);
        QVERIFY(*s.acousticLengthMm > 2365 + 216); // the folds make the line longer
        QVERIFY(match->isEnabled());
        QCOMPARE(match->text(), QStringLiteral("Подогнать под 35 Гц"));

        // The straight line: the model of the port's length, tuned near the target.
        straight->setChecked(true);
        s = d.responsePage()->state();
        QVERIFY(!s.drawn);
        QCOMPARE(splCurve(d), splCurveOf(workedDriver()));
        QVERIFY(std::abs(*s.tuningHz - 35) < 0.5);
        straight->setChecked(false);

        // The match enters a shorter quarter-wave length as the user would: the port
        // length follows and the calculation runs again.
        const QString before = h.text("EdWLen");
        QTest::mouseClick(match, Qt::LeftButton);
        QVERIFY(h.text("EdWLen").toInt() < before.toInt());
        QVERIFY(!d.isStale());
        QVERIFY(h.text("EdPLen").toInt() < 2365);
        QTRY_VERIFY(d.responsePage()->lineSettled());
        s = d.responsePage()->state();
        QVERIFY(s.drawn);
        QVERIFY2(std::abs(*s.tuningHz / 35 - 1) <= 0.005, qPrintable(QString::number(*s.tuningHz)));
        QVERIFY(!match->isEnabled());
        QCOMPARE(match->toolTip(), QStringLiteral("Настройка уже в пределах 0,5 % от заданной."));
    }

    // The fill's fields take their ranges from the parameters' limits, say when the fill
    // leaves the range its relations were fitted for, and are kept between runs.
    void fillFields() {
        {
            Harness h;
            calculateWorkedExample(h);
            DesignWindow& d = openDesign(h, kResponseTab);
            typeDriver(d);
            QTRY_VERIFY(d.responsePage()->lineSettled());
            auto* note = d.findChild<QLabel*>(QStringLiteral("FillNote"));
            const double empty = *d.responsePage()->state().tuningHz;
            QVERIFY(note->text().isEmpty());

            typeInto(d, "EdFillDensity", "500");
            QCOMPARE(message(d, "EdFillDensity"), QStringLiteral("нужно число от 0 до 200"));
            QVERIFY(!d.responsePage()->state().current);

            // A light polyester fill: the tuning moves, the curves are current.
            enterInto(d, "EdFillDensity", "8");
            QVERIFY(message(d, "EdFillDensity").isEmpty());
            ResponseState s = d.responsePage()->state();
            QVERIFY(s.current);
            QVERIFY(*s.tuningHz != empty);

            // Dense wool: below X = 0.01 at the lowest frequencies, said beside the fields.
            d.findChild<QComboBox*>(QStringLiteral("CbFillMaterial"))->setCurrentIndex(1);
            enterInto(d, "EdFillDensity", "150");
            QVERIFY2(note->text().contains(QStringLiteral("меньше 0,01")), qPrintable(note->text()));
            QVERIFY(d.responsePage()->state().curves);
        }
        Harness again;
        presetLine(again);
        DesignWindow& d = openDesign(again, kResponseTab);
        QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("CbFillMaterial"))->currentIndex(), 1);
        QCOMPARE(field(d, "EdFillDensity")->text(), QStringLiteral("150"));
    }

    // The response's export buttons are enabled exactly when there are curves; a disabled
    // one says why.
    void exportButtonsFollowTheCurves() {
        Harness h;
        presetLine(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        const QStringList names{"ButExportCsv", "ButExportSvg", "ButExportPng"};
        for (const QString& name : names) {
            auto* b = d.findChild<QPushButton*>(name);
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("Нет характеристики для сохранения."));
        }
        typeDriver(d);
        for (const QString& name : names) {
            auto* b = d.findChild<QPushButton*>(name);
            QVERIFY(b->isEnabled());
            QVERIFY(b->toolTip().startsWith(QStringLiteral("Сохранить ")));
        }
    }
};

QTEST_MAIN(DesignTest)
#include "design_test.moc"
