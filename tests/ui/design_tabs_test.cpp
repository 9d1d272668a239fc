// The design window's drawing and sheets tabs: the drawing after a calculation and the
// "no calculation" state after a page change, zoom around the pointer, panning and
// fitting, the keys; the sheet's fields (what a bad value says, the plan it leaves, the
// values kept between runs); the parts the sheets cannot take; entries changed since the
// calculation; the exports read back (SVG as XML, PDF by pdfinfo, the CSV's rows), their
// buttons and save dialog, and every kind written by the one file writer.
// Real mouse, wheel and key events on the offscreen platform.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "ui/design/design_window.h"
#include "ui/drawing/drawing_view.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

const QString kNoCalculation = QStringLiteral("Нет расчёта: нажмите «Рассчитать !»");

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

// A number attribute of the element the reader stands on.
double attr(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

// The drivers' cut-outs of a sheets SVG: centre and radius, per sheet (from 1).
struct Circle {
    int sheet = 0;
    double x = 0, y = 0, r = 0;
};
std::vector<Circle> svgCutOuts(const QString& path) {
    QFile f(path);
    std::vector<Circle> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    int sheet = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"g" && xml.attributes().hasAttribute(QLatin1String("data-sheet")))
            sheet = int(attr(xml, "data-sheet"));
        if (xml.name() == u"circle" && xml.attributes().value(QLatin1String("class")) == u"cut-out")
            out.push_back({sheet, attr(xml, "cx"), attr(xml, "cy"), attr(xml, "r")});
    }
    return out;
}

// The CIRCLEs of a DXF on the layer, read by group codes: centre (10, 20) and radius (40).
std::vector<Circle> dxfCircles(const QString& text, const QString& layer) {
    const QStringList lines = text.split(u'\n');
    std::vector<Circle> out;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i].trimmed() != u"0" || lines[i + 1].trimmed() != u"CIRCLE") continue;
        Circle c;
        QString onLayer;
        for (qsizetype j = i + 2; j + 1 < lines.size() && lines[j].trimmed() != u"0"; j += 2) {
            const int code = lines[j].trimmed().toInt();
            const QString value = lines[j + 1].trimmed();
            if (code == 8) onLayer = value;
            if (code == 10) c.x = value.toDouble();
            if (code == 20) c.y = value.toDouble();
            if (code == 40) c.r = value.toDouble();
        }
        if (onLayer == layer) out.push_back(c);
    }
    return out;
}

// Clicks a check box on its indicator, as the user does.
void tick(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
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
        enterInto(d, "EdSheetWidth", w);
        enterInto(d, "EdSheetHeight", hgt);
        enterInto(d, "EdKerf", kerf);
    }

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { forgetSettings(); }

    void drawingFollowsTheCalculation() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
        DrawingView* view = d.drawingView();
        QVERIFY(view->hasDrawing());
        QVERIFY(view->isVisible());
        QVERIFY(d.sheetsView()->hasDrawing());
        // The groups of equal parts, then the drivers' cut-out.
        QCOMPARE(d.findChild<QTableWidget*>("CutList")->rowCount(), int(d.cutList().groups.size()) + 1);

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
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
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

    // Whole mm from 1 (0 for the kerf) up to the packer's limits, with a comma or a full
    // stop; a field is taken when its edit ends. A value that does not read says why beside
    // its field and leaves the plan as it was, also when a part of it would read.
    void sheetFields() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        QCOMPARE(field(d, "EdSheetWidth")->text(), QStringLiteral("2440"));
        QCOMPARE(field(d, "EdSheetHeight")->text(), QStringLiteral("1220"));
        QCOMPARE(field(d, "EdKerf")->text(), QStringLiteral("3"));

        setSheet(d, QStringLiteral("1525"), QStringLiteral("1525,0"), QStringLiteral("3"));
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
        auto* summary = d.findChild<QLabel*>("SheetsSummary");
        QVERIFY2(summary->text().contains(QStringLiteral("Листов: 2")), qPrintable(summary->text()));

        // The limits are the packer's.
        const QString side = QStringLiteral("нужно целое число мм от 1 до %1").arg(design::kMaxSheetSide);
        const QString kerf = QStringLiteral("нужно целое число мм от 0 до %1").arg(design::kMaxKerf);
        const QString over = QString::number(design::kMaxSheetSide + 1);
        const struct {
            const char* field;
            QString text;
            QString message;
            bool typed; // key by key: a start of it reads ("2" of "2 440")
        } bad[] = {
            {"EdSheetWidth", "x", "не число", false},
            {"EdSheetWidth", "", "не задано", false},
            {"EdSheetWidth", "0", side, false},
            {"EdSheetWidth", "2 440", "не число", true},
            {"EdSheetWidth", "1830 мм", "не число", true},
            {"EdSheetHeight", "3050,5", side, true},
            {"EdSheetHeight", over, side, false},
            {"EdKerf", "-1", kerf, false},
            {"EdKerf", "1e9", kerf, false},
        };
        for (const auto& c : bad) {
            const QString before = field(d, c.field)->text();
            if (c.typed)
                typeInto(d, c.field, c.text);
            else
                pasteInto(d, c.field, c.text);
            QCOMPARE(message(d, c.field), c.message);
            QTest::keyClick(field(d, c.field), Qt::Key_Return);
            QCOMPARE(d.sheet().width, 1525);
            QCOMPARE(d.sheet().height, 1525);
            QCOMPARE(d.sheet().kerf, 3);
            QCOMPARE(d.sheetLayout()->summary.sheets, 2);
            QVERIFY(d.sheetsView()->hasDrawing());
            QVERIFY2(summary->text().endsWith(QStringLiteral("показан прежний раскрой.")),
                     qPrintable(summary->text()));
            enterInto(d, c.field, before);
            QCOMPARE(message(d, c.field), QString());
            QVERIFY(!summary->text().contains(QStringLiteral("прежний")));
        }
        // A kerf of none is allowed.
        enterInto(d, "EdKerf", QStringLiteral("0"));
        QCOMPARE(d.sheet().kerf, 0);

        // Kept between runs as numbers.
        Harness again;
        DesignWindow& d2 = openDesign(again, kSheetsTab);
        QCOMPARE(field(d2, "EdSheetWidth")->text(), QStringLiteral("1525"));
        QCOMPARE(field(d2, "EdSheetHeight")->text(), QStringLiteral("1525"));
        QCOMPARE(field(d2, "EdKerf")->text(), QStringLiteral("0"));
        QCOMPARE(d2.sheet().height, 1525);
    }

    // A value kept from an earlier run that the field would not take: the field shows the
    // default the plan is made with.
    void badKeptSheetValue() {
        {
            QSettings kept = settingsFile();
            kept.setValue("design/EdSheetWidth", "2 440");
            kept.setValue("design/EdSheetHeight", "3050,5");
            kept.setValue("design/EdKerf", "4");
        }
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        QCOMPARE(field(d, "EdSheetWidth")->text(), QStringLiteral("2440"));
        QCOMPARE(field(d, "EdSheetHeight")->text(), QStringLiteral("1220"));
        QCOMPARE(field(d, "EdKerf")->text(), QStringLiteral("4"));
        QCOMPARE(d.sheet().width, 2440);
        QCOMPARE(d.sheet().height, 1220);
        QCOMPARE(d.sheet().kerf, 4);
        for (const char* name : {"EdSheetWidth", "EdSheetHeight", "EdKerf"})
            QCOMPARE(message(d, name), QString());
    }

    // A part larger than the sheet is named; the cut list stays; the other parts are packed.
    void partLargerThanTheSheet() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        enterInto(d, "EdSheetWidth", QStringLiteral("1400"));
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
        QCOMPARE(table->rowCount(), int(d.cutList().groups.size()) + 1); // and the cut-out
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("2"));        // the lid and the base

        QTemporaryDir dir;
        QVERIFY(d.exportTo(ExportKind::SheetsPdf, dir.filePath("sheets.pdf")));
        QVERIFY(d.exportTo(ExportKind::CutListCsv, dir.filePath("parts.csv")));
        // No part fits: nothing to pack, the sheets' exports say why; the cut list stays.
        enterInto(d, "EdSheetWidth", QStringLiteral("100"));
        QCOMPARE(d.sheetLayout()->plan.sheets, 0);
        auto* sheetsSvg = d.findChild<QPushButton*>("ButSheetsSvg");
        QVERIFY(!sheetsSvg->isEnabled());
        QCOMPARE(sheetsSvg->toolTip(),
                 QStringLiteral("Нет раскроя для сохранения: ни одна деталь не помещается на лист."));
        QVERIFY(d.findChild<QPushButton*>("ButCutListCsv")->isEnabled());
        QCOMPARE(table->rowCount(), int(d.cutList().groups.size()) + 1);
        enterInto(d, "EdSheetWidth", QStringLiteral("2440"));
        QVERIFY(!label->isVisible());
        QVERIFY(d.sheetsView()->hasDrawing());
        QVERIFY(sheetsSvg->isEnabled());
    }

    // T2 with a quarter wave of 30 mm: the cut list has a board of a negative length. The
    // window, opened before or after the calculation, names the board the sheets cannot
    // take, and still shows the drawing and the cut list.
    void boardOfNoRealSize_data() {
        QTest::addColumn<bool>("openedFirst");
        QTest::newRow("opened before the calculation") << true;
        QTest::newRow("opened after it") << false;
    }
    void boardOfNoRealSize() {
        QFETCH(bool, openedFirst);
        Harness h;
        DesignWindow* d = openedFirst ? &openDesign(h, kSheetsTab) : nullptr;
        calculateWorkedExample(h);
        h.click("EdWLen");
        QTest::keyClick(h.edit("EdWLen"), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("30"));
        Harness::tab();
        h.clickTab(1);
        h.click("ButCalc");
        if (!d) d = &openDesign(h, kDrawingTab);
        QVERIFY(d->hasCalculation());
        const auto negative = std::find_if(d->cutList().groups.begin(), d->cutList().groups.end(),
                                           [](const design::CutGroup& g) { return g.first <= 0; });
        QVERIFY(negative != d->cutList().groups.end());
        QVERIFY(!d->sheetLayout()->refused.empty());
        auto* label = d->findChild<QLabel*>("SheetsTooLarge");
        QVERIFY(!label->isHidden());
        QVERIFY2(
            label->text().contains(
                QStringLiteral("«%1» не может быть выпилена").arg(QString::fromStdString(negative->name))),
            qPrintable(label->text()));
        QVERIFY(d->drawingView()->hasDrawing());
        QCOMPARE(d->findChild<QTableWidget*>("CutList")->rowCount(), int(d->cutList().groups.size()) + 1);
    }

    // Entries changed since the last calculation: every tab says so in one line and still
    // shows the calculated box (the main window keeps its cut list); the exports write it.
    // "Рассчитать !" brings the tabs to the new box.
    void staleEntriesSaySo() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
        auto* note = d.findChild<QLabel*>("StaleNote");
        QVERIFY(!d.isStale() && !note->isVisible());
        const std::int32_t width = d.cutList().groups.front().first;

        h.activate();
        h.click("EdBoxTh");
        QTest::keyClick(h.edit("EdBoxTh"), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("21"));
        Harness::tab();
        QVERIFY(d.isStale());
        QCOMPARE(note->text(), QStringLiteral("Данные изменены: нажмите «Рассчитать !»"));
        for (int tab : {kDrawingTab, kSheetsTab, kResponseTab}) {
            d.tabs()->setCurrentIndex(tab);
            QVERIFY(note->isVisible());
        }
        QCOMPARE(d.cutList().groups.front().first, width);
        QTemporaryDir dir;
        QVERIFY(d.exportTo(ExportKind::DrawingSvg, dir.filePath("box.svg")));
        QVERIFY(fileText(dir.filePath("box.svg")).contains(QStringLiteral("стенки 18 мм")));
        // The wall typed back: the entries are the calculation's again.
        h.click("EdBoxTh");
        QTest::keyClick(h.edit("EdBoxTh"), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("18"));
        QVERIFY(!d.isStale());
        Harness::type(QStringLiteral("\b1"));
        QVERIFY(d.isStale());
        QTest::keyClick(h.edit("EdBoxTh"), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("21"));

        h.click("ButCalc");
        QVERIFY(!d.isStale() && !note->isVisible());
        QVERIFY(d.cutList().groups.front().first != width);
        QVERIFY(d.exportTo(ExportKind::DrawingSvg, dir.filePath("box.svg")));
        QVERIFY(fileText(dir.filePath("box.svg")).contains(QStringLiteral("стенки 21 мм")));
    }

    void exports() {
        Harness h;
        DesignWindow& d = openDesign(h, kDrawingTab);
        QTemporaryDir dir;
        // Nothing to export before a calculation: the buttons say why; the export itself too.
        for (const char* name : {"ButDrawingSvg", "ButDrawingPdf", "ButSheetsSvg", "ButSheetsPdf",
                                 "ButSheetsDxf", "ButCutsCsv", "ButCutListCsv"}) {
            auto* b = d.findChild<QPushButton*>(name);
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("Нет расчёта для сохранения: нажмите «Рассчитать !»"));
        }
        QVERIFY(!d.exportTo(ExportKind::DrawingSvg, dir.filePath("none.svg")));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        QVERIFY(!QFile::exists(dir.filePath("none.svg")));
        h.messages.shown.clear();

        calculateWorkedExample(h);
        setSheet(d, QStringLiteral("1525"), QStringLiteral("1525"), QStringLiteral("3"));
        QString asked;
        d.setExportChooser([&](ExportKind) { return asked; });
        const struct {
            const char* button;
            const char* file;
        } files[] = {{"ButDrawingSvg", "drawing.svg"}, {"ButDrawingPdf", "drawing.pdf"},
                     {"ButSheetsSvg", "sheets.svg"},   {"ButSheetsPdf", "sheets.pdf"},
                     {"ButSheetsDxf", "sheets.dxf"},   {"ButCutsCsv", "cuts.csv"},
                     {"ButCutListCsv", "parts.csv"}};
        for (const auto& f : files) {
            asked = dir.filePath(QString::fromLatin1(f.file));
            auto* b = d.findChild<QPushButton*>(f.button);
            QVERIFY(b->isEnabled() && b->toolTip().startsWith(QStringLiteral("Сохранить ")));
            b->click();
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
        // The DXF for the router: millimetres, the parts on layer CUT, both sheets' outlines.
        const QString dxf = fileText(dir.filePath("sheets.dxf"));
        QVERIFY(dxf.startsWith(QStringLiteral("0\nSECTION")) &&
                dxf.trimmed().endsWith(QStringLiteral("EOF")));
        QVERIFY(dxf.contains(QStringLiteral("$INSUNITS\n70\n4\n")));
        QVERIFY(dxf.contains(QStringLiteral("\nCUT\n")) && dxf.contains(QStringLiteral("\nSHEET\n")));
        // The saw's cuts of both sheets, in their order.
        const QStringList cuts = fileText(dir.filePath("cuts.csv")).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(cuts.value(0), QStringLiteral("sheet,step,axis,at_mm,from_mm,to_mm"));
        QVERIFY(cuts.size() > 2 && cuts.value(1).startsWith(QStringLiteral("1,1,")) &&
                cuts.last().startsWith(QStringLiteral("2,")));
        QCOMPARE(fileText(dir.filePath("parts.csv")),
                 QStringLiteral("kind,name,value,first_mm,second_mm,count\n"
                                "part,\"Крышка, Дно\",,1416,486,2\n"
                                "part,\"№ 1, № 3\",,1416,340,2\n"
                                "part,№ 2,,450,340,1\n"
                                "part,№ 4,,234,340,1\n"
                                "part,№ 5,,1164,340,1\n"));
        // Written under the users' locale, whose printf writes a decimal comma: every
        // number plain, each file read back by a real reader. The CSVs also in the form for
        // a Russian spreadsheet, as torvanel-cut's --csv-locale ru.
        QCOMPARE(cDecimalPoint(), QByteArray(","));
        QVERIFY(d.exportTo(ExportKind::CutListCsv, dir.filePath("parts-ru.csv"), design::CsvStyle::Russian));
        QVERIFY(d.exportTo(ExportKind::CutsCsv, dir.filePath("cuts-ru.csv"), design::CsvStyle::Russian));
        QCOMPARE(fileBytes(dir.filePath("parts-ru.csv")),
                 kBom + QStringLiteral("kind;name;value;first_mm;second_mm;count\n"
                                       "part;Крышка, Дно;;1416;486;2\n"
                                       "part;№ 1, № 3;;1416;340;2\n"
                                       "part;№ 2;;450;340;1\n"
                                       "part;№ 4;;234;340;1\n"
                                       "part;№ 5;;1164;340;1\n")
                            .toUtf8());
        QCOMPARE(fileBytes(dir.filePath("cuts-ru.csv")),
                 kBom + fileBytes(dir.filePath("cuts.csv")).replace(',', ';'));
        const QString refused =
            readBack({dir.filePath("drawing.svg"), dir.filePath("sheets.svg"), dir.filePath("sheets.dxf"),
                      dir.filePath("cuts.csv"), dir.filePath("parts.csv"), dir.filePath("parts-ru.csv"),
                      dir.filePath("cuts-ru.csv")});
        QVERIFY2(refused.isEmpty(), qPrintable(refused));

        // Cancelled: nothing written, nothing shown.
        asked.clear();
        d.findChild<QPushButton*>("ButSheetsPdf")->click();
        QVERIFY(h.messages.shown.empty());
    }

    // Every kind of export goes through the one file writer: on a full disk (files limited
    // to 64 bytes here) each says "Не удалось сохранить «…»: " with the system's reason and
    // leaves the earlier file as it was; a link at the target is replaced, not written
    // through; a folder that does not exist is named as such.
    void everyExportNamesTheSystemsReason() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        typeInto(d, "EdFs", "28");
        typeInto(d, "EdQms", "5");
        typeInto(d, "EdQes", "0.45");
        typeInto(d, "EdVas", "80");
        typeInto(d, "EdRe", "3.5");
        QTemporaryDir dir;
        const QString target = dir.filePath("keep.out");
        writeFile(target, "earlier\n");
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 64; // less than the cut list's CSV
        setrlimit(RLIMIT_FSIZE, &small);
        std::vector<bool> written;
        for (const ExportRow& row : kExports)
            written.push_back(d.exportTo(row.kind, target));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        const QString tooBig =
            QStringLiteral("Не удалось сохранить «%1»: файл больше, чем разрешено").arg(target);
        QCOMPARE(h.messages.shown.size(), kExports.size());
        for (std::size_t i = 0; i < kExports.size(); ++i) {
            QVERIFY2(!written[i], kExports[i].script.data());
            QCOMPARE(h.messages.shown[i].text, tooBig);
            QCOMPARE(h.messages.shown[i].icon, MessageIcon::Error);
        }
        QCOMPARE(fileText(target), QStringLiteral("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.out"});

        // A link: replaced by the export, the file it named left alone.
        const QString other = dir.filePath("other.csv");
        writeFile(other, "other\n");
        const QString link = dir.filePath("link.csv");
        QVERIFY(QFile::link(other, link));
        QVERIFY(d.exportTo(ExportKind::CutListCsv, link));
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(fileText(link).startsWith(QStringLiteral("kind,name,")));
        QCOMPARE(fileText(other), QStringLiteral("other\n"));

        QVERIFY(!d.exportTo(ExportKind::ResponsePng, dir.filePath("no/such/x.png")));
        QCOMPARE(
            h.messages.shown.back().text,
            QStringLiteral("Не удалось сохранить «%1»: нет такой папки").arg(dir.filePath("no/such/x.png")));
    }

    // A named pipe at the target never freezes the window: without a reader it is refused
    // at once; a reader that takes nothing gets a moment, then the export gives up.
    void exportToAPipe() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe.pdf");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!d.exportTo(ExportKind::CutListCsv, pipe));
        QVERIFY2(h.messages.shown.back().text.contains(QStringLiteral("никто не принимает данные")),
                 qPrintable(h.messages.shown.back().text));
        // A reader that never reads, and the pipe already full.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const int filler = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY(filler >= 0);
        const QByteArray block(4096, 'x');
        while (::write(filler, block.constData(), std::size_t(block.size())) > 0) {
        }
        QVERIFY(!d.exportTo(ExportKind::CutListCsv, pipe));
        ::close(filler);
        ::close(reader);
        QVERIFY2(h.messages.shown.back().text.contains(QStringLiteral("канал не принял данные вовремя")),
                 qPrintable(h.messages.shown.back().text));
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }

    // Esc and Ctrl+W close the window; Ctrl++, Ctrl+- and Ctrl+0 zoom and fit the drawing
    // and the sheets; every button says what it does.
    void keysAndTooltips() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
        QVERIFY(d.isActiveWindow());
        for (QPushButton* b : d.findChildren<QPushButton*>())
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
        for (DrawingView* view : {d.drawingView(), d.sheetsView()}) {
            d.tabs()->setCurrentIndex(view == d.drawingView() ? kDrawingTab : kSheetsTab);
            QVERIFY(view->isFitted());
            const double fitted = view->scale();
            QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
            QVERIFY(qAbs(view->scale() / fitted - 1.2) < 1e-9);
            QTest::keyClick(&d, Qt::Key_Minus, Qt::ControlModifier);
            QTest::keyClick(&d, Qt::Key_Minus, Qt::ControlModifier);
            QVERIFY(qAbs(view->scale() * 1.2 / fitted - 1) < 1e-9);
            QTest::keyClick(&d, Qt::Key_0, Qt::ControlModifier);
            QVERIFY(view->isFitted());
            QCOMPARE(view->scale(), fitted);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        h.window->openDesignWindow(kSheetsTab);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(field(d, "EdKerf"), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!d.isVisible());
    }

    // The save dialog, as the user meets it: in Russian, and a name given without an
    // extension gets the chosen kind's; the question before a file is replaced is Russian.
    void saveDialogAddsTheExtension() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
        QTemporaryDir dir;
        const QString name = dir.filePath("drawing-t1");
        QString accept, question;
        QStringList filters;
        // Answers the dialog that the button opens (with the filter given, when one is), and
        // a question that follows it.
        auto answer = [&](const QString& fileName, const QString& filter = QString()) {
            QTimer::singleShot(0, [&, fileName, filter] {
                QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                accept = dialog->labelText(QFileDialog::Accept);
                filters = dialog->nameFilters();
                if (!filter.isEmpty()) dialog->selectNameFilter(filter);
                QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                edit->setText(fileName);
                QTimer::singleShot(0, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        question = box->text();
                        box->button(QMessageBox::Yes)->click();
                    }
                });
                QTest::keyClick(edit, Qt::Key_Return);
            });
        };
        answer(name);
        d.findChild<QPushButton*>("ButDrawingSvg")->click();
        QVERIFY(accept.contains(QStringLiteral("Сохранить")));
        QVERIFY(svgParses(name + QStringLiteral(".svg")));
        answer(name);
        d.findChild<QPushButton*>("ButDrawingPdf")->click();
        QCOMPARE(pdfPages(name + QStringLiteral(".pdf")), 1);
        QVERIFY(svgParses(name + QStringLiteral(".svg")));
        QVERIFY(question.isEmpty());
        QVERIFY(!QFile::exists(name));
        // The SVG again: the question before replacing it.
        answer(name);
        d.findChild<QPushButton*>("ButDrawingSvg")->click();
        QVERIFY2(question.contains(QStringLiteral("существует")), qPrintable(question));
        QVERIFY(h.messages.shown.empty());
        QCOMPARE(filters, QStringList{QStringLiteral("SVG (*.svg)")});

        // A CSV offers the Russian spreadsheet's form as its second filter; chosen, the
        // file has the byte-order mark and semicolons; the first filter writes it plain.
        const QString spreadsheet =
            QStringLiteral("CSV для русской таблицы: «;» и десятичная запятая (*.csv)");
        DesignWindow& sheets = openDesign(h, kSheetsTab);
        for (const char* button : {"ButCutListCsv", "ButCutsCsv"}) {
            answer(dir.filePath("ru"), spreadsheet);
            sheets.findChild<QPushButton*>(button)->click();
            QCOMPARE(filters, (QStringList{QStringLiteral("CSV (*.csv)"), spreadsheet}));
            const QByteArray ru = fileBytes(dir.filePath("ru.csv"));
            QVERIFY2(ru.startsWith(kBom) && ru.left(ru.indexOf('\n')).count(';') == 5, ru.constData());
            answer(dir.filePath("plain"));
            sheets.findChild<QPushButton*>(button)->click();
            const QByteArray plain = fileBytes(dir.filePath("plain.csv"));
            QVERIFY2(!plain.startsWith(kBom) && plain.left(plain.indexOf('\n')).count(',') == 5,
                     plain.constData());
            QVERIFY(QFile::remove(dir.filePath("ru.csv")) && QFile::remove(dir.filePath("plain.csv")));
        }
        QVERIFY(h.messages.shown.empty());
    }

    // The worked example's driver on its board: the section draws it at its basket and
    // mounting depth in place of the closed end's square; the cut list names the cut-out;
    // the sheets' SVG and DXF carry one circle of the mounting diameter, inside the board's
    // place on the sheet and on the middle of the board's height (the channel's).
    void driversCutOut() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        enterInto(d, "EdSheetHeight", QStringLiteral("2440")); // one sheet: no offsets
        const design::DriverBoard* board = d.driverBoard();
        QVERIFY(board && board->fits);
        QVERIFY(!d.findChild<QLabel*>("DriversNote")->isVisibleTo(&d));
        auto* table = d.findChild<QTableWidget*>("CutList");
        QCOMPARE(table->rowCount(), int(d.cutList().groups.size()) + 1);
        QCOMPARE(table->item(table->rowCount() - 1, 0)->text(), QStringLiteral("№ 1 — вырез ⌀290 × 1"));

        QTemporaryDir dir;
        QVERIFY(d.exportTo(ExportKind::DrawingSvg, dir.filePath("drawing.svg")));
        QVERIFY(d.exportTo(ExportKind::SheetsSvg, dir.filePath("sheets.svg")));
        QVERIFY(d.exportTo(ExportKind::SheetsDxf, dir.filePath("sheets.dxf")));
        // The section: a flange 320 wide, a body 290 wide and 150 deep; no closed end's square.
        const QString drawing = fileText(dir.filePath("drawing.svg"));
        QVERIFY(!drawing.contains(QStringLiteral("class=\"closed-end\"")));
        const auto size = [&](const char* cls) {
            const auto m =
                QRegularExpression(QStringLiteral("<rect x=\"[^\"]*\" y=\"[^\"]*\" width=\"([^\"]*)\" "
                                                  "height=\"([^\"]*)\" class=\"%1\"")
                                       .arg(QLatin1String(cls)))
                    .match(drawing);
            const double w = m.captured(1).toDouble(), hgt = m.captured(2).toDouble();
            return std::pair(std::min(w, hgt), std::max(w, hgt));
        };
        QCOMPARE(size("driver-flange").second, 320.0);
        QCOMPARE(size("driver-body"), std::pair(150.0, 290.0));

        // The board's place on the sheet, from the plan.
        const design::SheetLayout* layout = d.sheetLayout();
        QCOMPARE(layout->summary.sheets, 1);
        const auto at = std::ranges::find(layout->plan.placements, board->piece, &design::Placement::part);
        QVERIFY(at != layout->plan.placements.end());
        const design::Placement& placed = *at;
        QCOMPARE(d.cutList().pieces[board->piece].name, std::string("№ 1"));
        const QRectF rect(placed.rect.x, placed.rect.y, placed.rect.w, placed.rect.h);
        // Wholly on the board, centred across it.
        const auto inside = [&](double x, double y, double r) {
            const double across = placed.rotated ? x - rect.center().x() : y - rect.center().y();
            return x - r >= rect.left() && x + r <= rect.right() && y - r >= rect.top() &&
                   y + r <= rect.bottom() && qAbs(across) < 1e-6;
        };
        const std::vector<Circle> svg = svgCutOuts(dir.filePath("sheets.svg"));
        QCOMPARE(svg.size(), std::size_t(1));
        QCOMPARE(svg[0].r, 145.0);
        QVERIFY(inside(svg[0].x, svg[0].y, svg[0].r));
        // The DXF has Y up from the sheet's lower edge; the same circle, never split.
        const std::vector<Circle> dxf = dxfCircles(fileText(dir.filePath("sheets.dxf")), "CUT_INSIDE");
        QCOMPARE(dxf.size(), std::size_t(1));
        QCOMPARE(dxf[0].r, 145.0);
        QVERIFY(qAbs(dxf[0].x - svg[0].x) < 1e-6 && qAbs(2440 - dxf[0].y - svg[0].y) < 1e-6);
    }

    // Two drivers of a 500 mm basket on a short box: the drawing tab and the sheets tab say
    // they do not fit; the board still carries both cut-outs.
    void driversThatDoNotFit() {
        Harness h;
        h.activate();
        h.click("SpEdNs");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("2"));
        for (const char* value : {"500", "460", "200", "60"}) {
            Harness::tab();
            Harness::type(QString::fromLatin1(value));
        }
        for (int i = 0; i < 4; ++i)
            Harness::tab();
        h.click("ButCalc");
        DesignWindow& d = openDesign(h, kDrawingTab);
        QVERIFY(d.hasCalculation());
        const design::DriverBoard* board = d.driverBoard();
        QVERIFY(board && !board->fits);
        QCOMPARE(int(board->cutOuts.size()), 2);
        const QString note = QStringLiteral(
            "Динамики (2 шт., корзина ⌀500 мм) не помещаются на детали «№ 1»: нужно 1000 x 500 мм");
        auto* label = d.findChild<QLabel*>("DriversNote");
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().startsWith(note), qPrintable(label->text()));
        d.tabs()->setCurrentIndex(kSheetsTab);
        QVERIFY(d.findChild<QLabel*>("SheetsTooLarge")->text().contains(note));
        auto* table = d.findChild<QTableWidget*>("CutList");
        QCOMPARE(table->item(table->rowCount() - 1, 0)->text(), QStringLiteral("№ 1 — вырез ⌀460 × 2"));
        // A calculation whose drivers fit clears the note.
        calculateWorkedExample(h);
        QVERIFY(!label->isVisibleTo(&d));
    }

    // The saw's cuts listed under each sheet, as the plan has them: every cut once, in its
    // order, each sheet's count and length, then the job's.
    void sawCutsListed() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        const design::Plan& plan = d.sheetLayout()->plan;
        QCOMPARE(plan.sheets, 2);
        const QStringList shown = d.findChild<QPlainTextEdit*>("SawCuts")->toPlainText().split(u'\n');
        // The first sheet first: a strip 1416 mm wide (the lid, № 1, № 3) cut off the sheet.
        QCOMPARE(shown.value(0), QStringLiteral("Лист 1 из 2"));
        QCOMPARE(shown.value(1), QStringLiteral("Рез 1: поперёк листа, 1416 мм от левого края листа"));
        std::int64_t jobLength = 0;
        for (int sheet = 0; sheet < plan.sheets; ++sheet) {
            const qsizetype head = shown.indexOf(QStringLiteral("Лист %1 из 2").arg(sheet + 1));
            QVERIFY(head >= 0);
            int count = 0;
            std::int64_t length = 0;
            for (const design::Cut& c : plan.cuts)
                if (c.sheet == sheet) {
                    ++count;
                    length += c.to - c.from;
                    QVERIFY2(shown.value(head + count).startsWith(QStringLiteral("Рез %1: ").arg(count)),
                             qPrintable(shown.value(head + count)));
                    // The size and the edge it is measured from: the sheet's own or an earlier cut's.
                    const QString edge = c.measuredFrom > 0 ? QStringLiteral("от реза %1").arg(c.measuredFrom)
                                         : c.axis == design::CutAxis::X
                                             ? QStringLiteral("от левого края листа")
                                             : QStringLiteral("от верхнего края листа");
                    QVERIFY2(shown.value(head + count)
                                 .endsWith(QStringLiteral(", %1 мм %2").arg(c.offset()).arg(edge)),
                             qPrintable(shown.value(head + count)));
                }
            QVERIFY(count > 0);
            QCOMPARE(
                shown.value(head + count + 1),
                QStringLiteral("Лист %1: резов %2, общая длина %3 мм").arg(sheet + 1).arg(count).arg(length));
            jobLength += length;
        }
        const QString job =
            QStringLiteral("Всего резов: %1, общая длина %2 мм").arg(plan.cuts.size()).arg(jobLength);
        QCOMPARE(shown.last(), job);
        QVERIFY(d.findChild<QLabel*>("SheetsSummary")->text().contains(job));
        // Without a calculation, no cuts.
        h.clickTab(1);
        QCOMPARE(d.findChild<QPlainTextEdit*>("SawCuts")->toPlainText(), QString());
    }

    // Under the grain rule every part keeps its length along the sheet's width unless its
    // row is ticked "Поворот"; the boxes take clicks only while the rule is on; the rule is
    // kept for the next run.
    void grainRule() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        d.resize(1100, 720);
        auto* grain = d.findChild<QCheckBox*>("CbGrain");
        auto* table = d.findChild<QTableWidget*>("CutList");
        const auto turnBox = [&](const char* group) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == QString::fromUtf8(group))
                    return qobject_cast<QCheckBox*>(table->cellWidget(row, 4));
            return static_cast<QCheckBox*>(nullptr);
        };
        // Each part's placement: whether it is turned, and its sides along x and y.
        const auto turned = [&](const char* part) {
            const auto& pieces = d.cutList().pieces;
            const auto i = std::size_t(std::ranges::find(pieces, std::string(part), &design::CutPiece::name) -
                                       pieces.begin());
            const auto& placements = d.sheetLayout()->plan.placements;
            const auto at = std::ranges::find(placements, i, &design::Placement::part);
            if (at == placements.end()) return false;
            const design::Placement& p = *at;
            // The sides say so too: the length (the first size) along y.
            const bool across = p.rect.w == pieces[i].panel.second && p.rect.h == pieces[i].panel.first &&
                                pieces[i].panel.first != pieces[i].panel.second;
            return p.rotated && across;
        };
        QVERIFY(!grain->isChecked() && !turnBox("№ 5")->isEnabled());
        // Without the rule the packing turns № 2 and № 5 on the standard sheet.
        QVERIFY(turned("№ 2") && turned("№ 5"));

        tick(grain);
        QVERIFY(d.grainRule());
        QVERIFY(turnBox("№ 5")->isEnabled());
        for (const design::Placement& p : d.sheetLayout()->plan.placements)
            QVERIFY(!p.rotated);
        QVERIFY(d.sheetLayout()->refused.empty());

        // A sheet narrower than the long parts: none is turned to fit, they are refused
        // against the grain; "Поворот" on № 1 and № 3 lets them lie across it.
        setSheet(d, QStringLiteral("1220"), QStringLiteral("2440"), QStringLiteral("3"));
        const auto refused = [&] {
            std::vector<std::string> names;
            for (const design::RefusedPiece& r : d.sheetLayout()->refused) // against the grain, or marked
                names.push_back(r.reason == design::Refusal::AgainstGrain ? r.name : "(other) " + r.name);
            return names;
        };
        QCOMPARE(refused(), (std::vector<std::string>{"Крышка", "Дно", "№ 1", "№ 3"}));
        QVERIFY2(
            d.findChild<QLabel*>("SheetsTooLarge")
                ->text()
                .contains(QStringLiteral("Деталь «№ 1» 1416 x 340 мм не помещается на лист 1220 x 2440 мм "
                                         "вдоль волокон")),
            qPrintable(d.findChild<QLabel*>("SheetsTooLarge")->text()));
        tick(turnBox("№ 1, № 3"));
        QCOMPARE(d.turnableParts(), (std::vector<std::string>{"№ 1", "№ 3"}));
        QCOMPARE(refused(), (std::vector<std::string>{"Крышка", "Дно"}));
        QVERIFY(turned("№ 1") && turned("№ 3"));
        for (const char* part : {"№ 2", "№ 4", "№ 5"})
            QVERIFY(!turned(part));

        // As the project code sets them: one part of a group ticks its row partly.
        d.setGrain(true, {"Дно", "№ 5"});
        QCOMPARE(d.turnableParts(), (std::vector<std::string>{"Дно", "№ 5"}));
        QCOMPARE(turnBox("Крышка, Дно")->checkState(), Qt::PartiallyChecked);
        QCOMPARE(turnBox("№ 1, № 3")->checkState(), Qt::Unchecked);
        QCOMPARE(refused(), (std::vector<std::string>{"Крышка", "№ 1", "№ 3"}));
        QVERIFY(turned("Дно"));
        // A click on the partly ticked row ticks all of it.
        tick(turnBox("Крышка, Дно"));
        QCOMPARE(d.turnableParts(), (std::vector<std::string>{"Крышка", "Дно", "№ 5"}));
        QCOMPARE(turnBox("Крышка, Дно")->checkState(), Qt::Checked);

        // Without the rule the ticks stay but every part may turn; the boxes take no clicks.
        tick(grain);
        QVERIFY(!d.grainRule() && d.sheetLayout()->refused.empty());
        QVERIFY(turned("№ 1"));
        tick(turnBox("№ 1, № 3"));
        QCOMPARE(d.turnableParts(), (std::vector<std::string>{"Крышка", "Дно", "№ 5"}));

        // The rule is kept for the next run; the ticks belong to the design, not the settings.
        tick(grain);
        d.close();
        Harness again;
        calculateWorkedExample(again);
        DesignWindow& d2 = openDesign(again, kSheetsTab);
        QVERIFY(d2.findChild<QCheckBox*>("CbGrain")->isChecked() && d2.grainRule());
        QVERIFY(d2.turnableParts().empty());
        for (const design::Placement& p : d2.sheetLayout()->plan.placements)
            QVERIFY(!p.rotated);
    }

    // "Печать..." (Ctrl+P) prints the tab on show: the drawing on one page, the sheets a
    // page each with the saw's cuts under it, the charts on one page; a tab with nothing to
    // print says so and asks for no printer.
    void printsTheTabOnShow() {
        QTemporaryDir dir;
        Harness h;
        DesignWindow& d = openDesign(h, kDrawingTab);
        int asked = 0;
        QString target;
        d.setPrintRunner([&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            return true;
        });
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 0);
        QCOMPARE(h.messages.texts(), QStringList{QStringLiteral(
                                         "Нечего печатать: на вкладке нет чертежа, раскроя или графиков.")});

        calculateWorkedExample(h);
        makeActive(d);
        target = dir.filePath(QStringLiteral("drawing.pdf"));
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(pdfPages(target), 1);

        d.tabs()->setCurrentIndex(kSheetsTab);
        target = dir.filePath(QStringLiteral("sheets.pdf"));
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(d.sheetLayout());
        QCOMPARE(pdfPages(target), d.sheetLayout()->plan.sheets);
        QProcess text;
        text.start(QStringLiteral(PDFTOTEXT), {target, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Рез 1:")), qPrintable(printed));

        d.tabs()->setCurrentIndex(kResponseTab);
        typeInto(d, "EdFs", QStringLiteral("27"));
        typeInto(d, "EdQms", QStringLiteral("5"));
        typeInto(d, "EdQes", QStringLiteral("0.45"));
        typeInto(d, "EdVas", QStringLiteral("120"));
        typeInto(d, "EdRe", QStringLiteral("3.4"));
        QTRY_VERIFY(d.printBlocked().isEmpty());
        target = dir.filePath(QStringLiteral("response.pdf"));
        QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(pdfPages(target), 1);
        QCOMPARE(asked, 3);
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
    }
};

QTEST_MAIN(DesignTabsTest)
#include "design_tabs_test.moc"
