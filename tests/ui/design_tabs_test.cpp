// The design window's drawing and sheets tabs: the drawing after a calculation and the
// "no calculation" state after a page change, zoom around the pointer, panning and
// fitting; the sheet's fields (what a bad value says, the sheets it leaves, the values
// kept between runs); a part larger than the sheet; the exports read back (SVG as XML,
// PDF by pdfinfo, the CSV's rows) and a failed export that leaves the earlier file.
// Real mouse, wheel and key events on the offscreen platform.

#include "design_harness.h"
#include "harness.h"

#include "design_window.h"
#include "drawing_view.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>

using namespace torvanel;
using namespace torvanel::test;

namespace {

const QString kNoCalculation = QStringLiteral("Нет расчёта: нажмите «Рассчитать !»");

// The worked example's box: the line typed in the main window, calculated on T1.
void calculate(Harness& h) {
    h.click("EdDcorz");
    Harness::type(QStringLiteral("320"));
    Harness::tab();
    Harness::type(QStringLiteral("290"));
    Harness::tab();
    Harness::type(QStringLiteral("150"));
    Harness::tab();
    Harness::type(QStringLiteral("35"));
    for (int i = 0; i < 4; ++i)
        Harness::tab();
    h.click("ButCalc");
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral(PDFINFO), {path});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return p.exitCode() == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// True when the file is well-formed XML with an <svg> root.
bool svgParses(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&f);
    bool root = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !root) root = xml.name() == u"svg";
    return root && !xml.hasError();
}

void wheel(QWidget* w, QPointF at, int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

class DesignTabsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

    // Replaces the field's text in one edit, through the clipboard, as a paste does.
    static void pasteInto(DesignWindow& d, const char* name, const QString& text) {
        QLineEdit* e = field(d, name);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
            return;
        }
        QApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
    static void setSheet(DesignWindow& d, const QString& w, const QString& hgt, const QString& kerf) {
        typeInto(d, "EdSheetWidth", w);
        typeInto(d, "EdSheetHeight", hgt);
        typeInto(d, "EdKerf", kerf);
    }

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { QSettings().clear(); }

    void drawingFollowsTheCalculation() {
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kDrawingTab);
        DrawingView* view = d.drawingView();
        QVERIFY(view->hasDrawing());
        QVERIFY(view->isVisible());
        QVERIFY(d.sheetsView()->hasDrawing());
        QCOMPARE(d.findChild<QTableWidget*>("CutList")->rowCount(), int(d.cutList().groups.size()));

        // A page change clears it: the state, never the earlier drawing.
        h.clickTab(1);
        QVERIFY(!view->hasDrawing() && !d.sheetsView()->hasDrawing());
        QVERIFY(!view->isVisible());
        QCOMPARE(d.findChild<QLabel*>("DrawingState")->text(), kNoCalculation);
        QCOMPARE(d.findChild<QLabel*>("SheetsState")->text(), kNoCalculation);
        QCOMPARE(d.sheetLayout(), nullptr);
        // Calculated again: drawn again.
        h.clickTab(0);
        h.click("ButCalc");
        QVERIFY(view->hasDrawing() && view->isVisible());
    }

    void zoomPanAndFit() {
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kDrawingTab);
        DrawingView* view = d.drawingView();
        QVERIFY(view->isFitted());
        const double fitted = view->scale();
        const QPointF origin = view->origin();
        // Fitted: the whole drawing inside the view.
        const design::Box b = view->bounds();
        const QRectF shown = view->mmToDevice().mapRect(QRectF(b.x, b.y, b.w, b.h));
        QVERIFY(QRectF(view->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));

        // Two notches in around a point off the centre: the mm under it stays under it.
        const QPointF at(view->width() * 0.3, view->height() * 0.6);
        const QPointF mmAt = view->mmToDevice().inverted().map(at);
        wheel(view, at, 240);
        QVERIFY(!view->isFitted());
        QVERIFY(qAbs(view->scale() / fitted - 1.44) < 1e-9);
        const QPointF back = view->mmToDevice().map(mmAt);
        QVERIFY(qAbs(back.x() - at.x()) < 1e-6 && qAbs(back.y() - at.y()) < 1e-6);
        // A notch out.
        wheel(view, at, -120);
        QVERIFY(qAbs(view->scale() / fitted - 1.2) < 1e-9);

        // Dragging moves the drawing with the pointer.
        const QPointF before = view->origin();
        const QPoint from = view->rect().center();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, from + QPoint(40, -25));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, -25));
        QCOMPARE(view->origin(), before + QPointF(40, -25));

        // A double-click fits again; so does the button after a zoom.
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, from);
        QVERIFY(view->isFitted());
        QCOMPARE(view->scale(), fitted);
        QCOMPARE(view->origin(), origin);
        wheel(view, at, 120);
        QTest::mouseClick(d.findChild<QPushButton*>("ButFitDrawing"), Qt::LeftButton);
        QCOMPARE(view->scale(), fitted);
        // Fitted views follow the window's size; a larger window draws larger.
        d.resize(d.width() + 200, d.height() + 200);
        QTRY_VERIFY(view->scale() > fitted);
    }

    // Whole mm from 1 (0 for the kerf) up to the packer's limits; a value that does not
    // read says why beside its field and leaves the sheets as they were.
    void sheetFields() {
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kSheetsTab);
        QCOMPARE(field(d, "EdSheetWidth")->text(), QStringLiteral("2440"));
        QCOMPARE(field(d, "EdSheetHeight")->text(), QStringLiteral("1220"));
        QCOMPARE(field(d, "EdKerf")->text(), QStringLiteral("3"));

        setSheet(d, QStringLiteral("1525"), QStringLiteral("1525.0"), QStringLiteral("3"));
        QCOMPARE(d.sheet().width, 1525);
        QCOMPARE(d.sheet().height, 1525);
        const design::SheetLayout* layout = d.sheetLayout();
        QVERIFY(layout && layout->refused.empty());
        // Parts: 2 x 1416 x 486, 2 x 1416 x 340 and 450, 234, 1164 x 340 mm: more than one
        // 1525 x 1525 sheet holds, and two do.
        QCOMPARE(layout->summary.sheets, 2);
        QCOMPARE(int(layout->drawings.size()), 2);
        for (const design::Placement& p : layout->plan.placements)
            QVERIFY(p.rect.x >= 0 && p.rect.y >= 0 && p.rect.x + p.rect.w <= 1525 &&
                    p.rect.y + p.rect.h <= 1525);
        const QString summary = d.findChild<QLabel*>("SheetsSummary")->text();
        QVERIFY2(summary.contains(QStringLiteral("Листов: 2")), qPrintable(summary));

        // The limits are the packer's.
        const QString side = QStringLiteral("нужно целое число мм от 1 до %1").arg(design::kMaxSheetSide);
        const QString kerf = QStringLiteral("нужно целое число мм от 0 до %1").arg(design::kMaxKerf);
        const QString over = QString::number(design::kMaxSheetSide + 1);
        const struct {
            const char* field;
            QString text;
            QString message;
        } bad[] = {
            {"EdSheetWidth", "x", "не число"}, {"EdSheetWidth", "", "не задано"}, {"EdSheetWidth", "0", side},
            {"EdSheetHeight", "1525.5", side}, {"EdSheetHeight", over, side},     {"EdKerf", "-1", kerf},
            {"EdKerf", "1e9", kerf},
        };
        for (const auto& c : bad) {
            const QString before = field(d, c.field)->text();
            pasteInto(d, c.field, c.text);
            QCOMPARE(message(d, c.field), c.message);
            QCOMPARE(d.sheet().width, 1525);
            QCOMPARE(d.sheet().height, 1525);
            QCOMPARE(d.sheet().kerf, 3);
            QCOMPARE(d.sheetLayout()->summary.sheets, 2);
            QVERIFY(d.sheetsView()->hasDrawing());
            typeInto(d, c.field, before);
            QCOMPARE(message(d, c.field), QString());
        }
        // A kerf of none is allowed.
        typeInto(d, "EdKerf", QStringLiteral("0"));
        QCOMPARE(d.sheet().kerf, 0);

        // Kept between runs as typed.
        Harness again;
        DesignWindow& d2 = openDesign(again, DesignWindow::kSheetsTab);
        QCOMPARE(field(d2, "EdSheetWidth")->text(), QStringLiteral("1525"));
        QCOMPARE(field(d2, "EdSheetHeight")->text(), QStringLiteral("1525.0"));
        QCOMPARE(field(d2, "EdKerf")->text(), QStringLiteral("0"));
        QCOMPARE(d2.sheet().height, 1525);
    }

    // A part larger than the sheet is named; the cut list stays; the other parts are packed.
    void partLargerThanTheSheet() {
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kSheetsTab);
        typeInto(d, "EdSheetWidth", QStringLiteral("1400"));
        const design::SheetLayout* layout = d.sheetLayout();
        QVERIFY(layout && !layout->refused.empty());
        auto* label = d.findChild<QLabel*>("SheetsTooLarge");
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().contains(
                     QStringLiteral("Деталь «Крышка» 1416 x 486 мм не помещается на лист 1400 x 1220 мм")),
                 qPrintable(label->text()));
        QVERIFY(d.sheetsView()->hasDrawing()); // the parts that fit are still packed
        auto* table = d.findChild<QTableWidget*>("CutList");
        QVERIFY(table->isVisible());
        QCOMPARE(table->rowCount(), int(d.cutList().groups.size()));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("2")); // the lid and the base

        QTemporaryDir dir;
        QVERIFY(d.exportDesign(DesignExport::SheetsPdf, dir.filePath("sheets.pdf")));
        QVERIFY(d.exportDesign(DesignExport::CutListCsv, dir.filePath("parts.csv")));
        typeInto(d, "EdSheetWidth", QStringLiteral("2440"));
        QVERIFY(!label->isVisible());
        QVERIFY(d.sheetsView()->hasDrawing());
    }

    void exports() {
        Harness h;
        DesignWindow& d = openDesign(h, DesignWindow::kDrawingTab);
        QTemporaryDir dir;
        // Nothing to export before a calculation.
        QVERIFY(!d.exportDesign(DesignExport::DrawingSvg, dir.filePath("none.svg")));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        QVERIFY(!QFile::exists(dir.filePath("none.svg")));
        h.messages.shown.clear();

        calculate(h);
        setSheet(d, QStringLiteral("1525"), QStringLiteral("1525"), QStringLiteral("3"));
        QString asked;
        d.setExportChooser([&](DesignExport) { return asked; });
        const struct {
            const char* button;
            const char* file;
        } files[] = {{"ButDrawingSvg", "drawing.svg"},
                     {"ButDrawingPdf", "drawing.pdf"},
                     {"ButSheetsSvg", "sheets.svg"},
                     {"ButSheetsPdf", "sheets.pdf"},
                     {"ButCutListCsv", "parts.csv"}};
        for (const auto& f : files) {
            asked = dir.filePath(QString::fromLatin1(f.file));
            d.findChild<QPushButton*>(f.button)->click();
            QVERIFY2(QFile::exists(asked), f.file);
        }
        QVERIFY(h.messages.shown.empty());
        QVERIFY(svgParses(dir.filePath("drawing.svg")));
        QVERIFY(svgParses(dir.filePath("sheets.svg")));
        // Both sheets in the one SVG, each with its caption.
        const QString sheets = fileText(dir.filePath("sheets.svg"));
        QVERIFY(sheets.contains(QStringLiteral("Лист 1 из 2")) &&
                sheets.contains(QStringLiteral("Лист 2 из 2")));
        QCOMPARE(pdfPages(dir.filePath("drawing.pdf")), 1);
        QCOMPARE(pdfPages(dir.filePath("sheets.pdf")), 2);
        QCOMPARE(fileText(dir.filePath("parts.csv")),
                 QStringLiteral("kind,name,value,first_mm,second_mm,count\n"
                                "part,\"Крышка, Дно\",,1416,486,2\n"
                                "part,\"№ 1, № 3\",,1416,340,2\n"
                                "part,№ 2,,450,340,1\n"
                                "part,№ 4,,234,340,1\n"
                                "part,№ 5,,1164,340,1\n"));

        // Cancelled: nothing written, nothing shown.
        asked.clear();
        d.findChild<QPushButton*>("ButSheetsPdf")->click();
        QVERIFY(h.messages.shown.empty());
    }

    // A write that fails leaves the earlier file as it was and says why.
    void failedExportLeavesTheEarlierFile() {
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kDrawingTab);
        QTemporaryDir dir;
        const QString target = dir.filePath("keep.pdf");
        writeFile(target, "earlier\n");
        // Files may grow to 1 KB only: the write fails midway, as on a full disk.
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool pdf = d.exportDesign(DesignExport::SheetsPdf, target);
        const bool svg = d.exportDesign(DesignExport::DrawingSvg, target);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!pdf);
        QVERIFY2(!svg, qPrintable(fileText(target).left(80)));
        QCOMPARE(fileText(target), QStringLiteral("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.pdf"});
        QCOMPARE(h.messages.shown.size(), std::size_t(2));
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Error);
        QVERIFY(h.messages.shown[0].text.startsWith(target + QStringLiteral(": ")));

        // A folder that does not exist: the system's reason.
        QVERIFY(!d.exportDesign(DesignExport::CutListCsv, dir.filePath("no/such/parts.csv")));
        QCOMPARE(h.messages.shown.size(), std::size_t(3));
        QVERIFY2(h.messages.shown[2].text.contains(QStringLiteral("No such file or directory")),
                 qPrintable(h.messages.shown[2].text));
        // A full device: its reason.
        if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
            QVERIFY(!d.exportDesign(DesignExport::DrawingSvg, QStringLiteral("/dev/full")));
            QVERIFY2(h.messages.shown.back().text.contains(QStringLiteral("No space left on device")),
                     qPrintable(h.messages.shown.back().text));
        }
    }

    // Pictures of the three tabs for the README, when asked for (TORVANEL_SCREENSHOTS=DIR).
    void screenshots() {
        const QString out = qEnvironmentVariable("TORVANEL_SCREENSHOTS");
        if (out.isEmpty()) QSKIP("TORVANEL_SCREENSHOTS not set");
        Harness h;
        calculate(h);
        DesignWindow& d = openDesign(h, DesignWindow::kDrawingTab);
        d.resize(1100, 720);
        QTest::qWait(50);
        QVERIFY(d.grab().save(QDir(out).filePath("design-drawing.png")));
        d.tabs()->setCurrentIndex(DesignWindow::kSheetsTab);
        QTest::qWait(50);
        QVERIFY(d.grab().save(QDir(out).filePath("design-sheets.png")));
    }
};

QTEST_MAIN(DesignTabsTest)
#include "design_tabs_test.moc"
