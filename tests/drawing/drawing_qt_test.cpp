// The QPainter back-end and the PDF export: the worked example's section and sheets
// painted into an image put the boards, the parts and the offcut where the models say
// and keep every label's ink inside its measured extent; the drivers, their cut-outs and
// the saw's cuts with their numbers are painted where the models have them; the PDF of
// three sheets has three A4 pages at the scale it prints.

#include "tests/design/designs.h"
#include "ui/drawing/drawing_painter.h"
#include "ui/drawing/drawing_pdf.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace torvanel::ui::drawing {

using design::Box;
using design::Rect;

namespace {

// Layouts count from 0, so example(3) is the one the test rows call T4. The result is dereferenced
// unchecked: pass only a layout that has one.
BoxResult example(int layout) {
    return *testing::resultOf(layout, testing::kDesigns[0]);
}

QImage canvas(QSize size = {1600, 1000}) {
    // RGB32 has no transparency, so an untouched pixel reads back as exactly qRgb(255, 0, 255),
    // the value inkOutside compares with.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255)); // nothing painted is magenta
    return image;
}

// Each channel is compared on its own, not the sum of the differences: with the default tolerance
// a red of 200 accepts 188 to 212.
bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The device rectangle of a box in mm, whole pixels inside it.
QRect pixels(const QTransform& t, const Box& b) {
    // toAlignedRect rounds outward: a span from 10.2 to 20.7 covers the pixels 10 to 20. Callers
    // that must stay clear of an edge shrink the result themselves.
    return t.mapRect(QRectF(b.x, b.y, b.w, b.h)).toAlignedRect();
}

// A point inside the rectangle, clear of its outline and of every box given, or none.
std::optional<QPointF> clearPoint(const Rect& r, const std::vector<Box>& avoid) {
    // Tries the inner points of a 16 by 16 grid, so none lies on the outline: in a part 160 mm
    // wide the first column is 10 mm from the left edge. A rectangle of no width or height still
    // works, its points then lie on one line.
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const QPointF p(double(r.x) + double(r.w) * i / 16, double(r.y) + double(r.h) * j / 16);
            // The margin of 2 is in the model's millimetres, not in pixels, so its width on the
            // image depends on the transform.
            const bool clear = std::ranges::none_of(avoid, [&](const Box& b) {
                return p.x() >= b.x - 2 && p.x() <= b.right() + 2 && p.y() >= b.y - 2 &&
                       p.y() <= b.bottom() + 2;
            });
            if (clear) return p;
        }
    return std::nullopt;
}

// Pixels outside the rectangle (one pixel of antialiasing allowed) that are not the canvas.
int inkOutside(const QImage& image, const QRect& drawn) {
    // Edges that fall between pixels are blended into the neighbouring pixel, which would
    // otherwise count as ink outside.
    const QRect allowed = drawn.adjusted(-1, -1, 1, 1);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!allowed.contains(x, y) && image.pixel(x, y) != qRgb(255, 0, 255)) ++ink;
    return ink;
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed write returns -1 and a short one fewer bytes, so both fail the comparison. The file
    // is closed when f goes out of scope, before the caller hands the path to another program.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString run(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    // Waits at most 30 seconds. A program that does not start leaves the output empty, and the
    // caller's search in the text then fails, so no separate error is reported here.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test runs each private slot as a test of its own, except those ending in _data, which supply
// the rows for the slot of the same name. No members are shared: each test builds its models and
// images anew.
class DrawingQt : public QObject {
    Q_OBJECT

  private slots:
    void sectionBoardsWhereTheModelSays_data();
    void sectionBoardsWhereTheModelSays();
    void sheetPartsAndLabelInkInside();
    void outlinesStayThinWhenZoomed();
    void pageScale_data();
    void pageScale();
    void pdfOfThreeSheets();
    void driversAndTheirCutOuts();
    void sawCutsAndTheirNumbers();
};

void DrawingQt::sectionBoardsWhereTheModelSays_data() {
    QTest::addColumn<int>("layout");
    for (int l = 0; l < 4; ++l)
        QTest::newRow(qPrintable(QStringLiteral("T%1").arg(l + 1))) << l;
}

// Checks the model's labels first, then paints the section and reads colours back at points
// computed from the model. The same transform serves for painting and for looking up, so a board
// painted elsewhere shows as a wrong colour.
void DrawingQt::sectionBoardsWhereTheModelSays() {
    QFETCH(int, layout);
    const BoxResult r = example(layout);
    const QtTextMeasure measure;
    const design::SectionDrawing d = design::sectionDrawing(r, measure);
    // Labels measured with the painting font: inside the drawing and apart.
    for (std::size_t i = 0; i < d.labels.size(); ++i) {
        QVERIFY2(design::within(d.labels[i].extent, d.bounds), d.labels[i].text.c_str());
        for (std::size_t j = i + 1; j < d.labels.size(); ++j)
            QVERIFY(!design::overlaps(d.labels[i].extent, d.labels[j].extent));
    }
    QImage image = canvas();
    const QTransform t = fitTransform(d.bounds, QRectF(image.rect()));
    {
        // The painter lives only in this block, so painting has ended before the image is read.
        QPainter p(&image);
        paintSection(p, d, design::cutList(r), t);
    }
    // Nothing is painted outside the drawing's bounds.
    QCOMPARE(inkOutside(image, pixels(t, d.bounds)), 0);
    std::vector<Box> avoid;
    for (const design::Label& l : d.labels)
        avoid.push_back(l.extent);
    for (const design::DrawnBoard& b : d.boards) {
        // A board is 18 mm thick: sample along its middle, away from its number.
        const Rect inner = b.standing ? Rect{b.rect.x + b.rect.w / 2, b.rect.y, 0, b.rect.h}
                                      : Rect{b.rect.x, b.rect.y + b.rect.h / 2, b.rect.w, 0};
        // The strip has no thickness, so clearPoint has only fifteen different places to try along
        // the board. If the labels cover them all, the test fails at the next line instead of
        // sampling a label.
        const auto at = clearPoint(inner, avoid);
        QVERIFY(at);
        const QColor c = image.pixelColor(t.map(*at).toPoint());
        // Wider than the default tolerance: red may lie between 160 and 240. The bare canvas still
        // fails, its blue being 255 against 94.
        QVERIFY2(near(c, QColor(0xc8, 0x9b, 0x5e), 40),
                 qPrintable(QStringLiteral("board %1: %2").arg(b.number).arg(c.name())));
    }
    const auto closed = clearPoint(d.closedEnd, avoid);
    QVERIFY(closed);
    QVERIFY(near(image.pixelColor(t.map(*closed).toPoint()), QColor(0xf3, 0xd0, 0xd0)));
}

// Paints each sheet, samples every part at a free point, then searches the parts for dark pixels
// and requires each to lie in that part's label. Two sheet sizes are used, the smaller one
// spreading the same parts differently.
void DrawingQt::sheetPartsAndLabelInkInside() {
    const BoxResult r = example(3);
    const design::CutList list = design::cutList(r);
    const QtTextMeasure measure;
    for (const design::Sheet& sheet : {design::Sheet{2440, 1220, 3}, design::Sheet{1250, 625, 3}}) {
        const design::SheetLayout sl = design::sheetLayout(list, sheet, measure);
        for (const design::SheetDrawing& d : sl.drawings) {
            QImage image = canvas({2000, 1400});
            const QTransform t = fitTransform(d.bounds, QRectF(image.rect()));
            {
                QPainter p(&image);
                paintSheet(p, d, list, t);
            }
            QCOMPARE(inkOutside(image, pixels(t, d.bounds)), 0);
            std::vector<Box> avoid;
            for (const design::SheetLabel& l : d.labels)
                avoid.push_back(l.extent);
            // Cut numbers are painted too and may not be sampled in place of a part's fill.
            for (const design::SheetCutLine& c : d.cuts)
                avoid.push_back(c.numberExtent);
            for (const design::SheetPart& part : d.parts) {
                const auto at = clearPoint(part.rect, avoid);
                QVERIFY(at);
                QVERIFY(near(image.pixelColor(t.map(*at).toPoint()), QColor(0xc8, 0x9b, 0x5e)));
            }
            // The ink of text (near black) inside a part lies inside the part's label.
            for (const design::SheetLabel& l : d.labels) {
                if (l.kind != design::SheetLabelKind::Part) continue;
                // Three pixels less on every side keep the part's outline and its neighbours out
                // of the search for text.
                const QRect part = pixels(t, design::toBox(d.parts[l.part].rect)).adjusted(3, 3, -3, -3);
                const QRect label = pixels(t, l.extent).adjusted(-1, -1, 1, 1);
                int ink = 0;
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        // Only pixels dark in all three channels count as text. The board's fill,
                        // with a red of 200, is far above the limit of 60.
                        if (c.red() > 60 || c.green() > 60 || c.blue() > 60) continue;
                        ++ink;
                        QVERIFY2(label.contains(x, y), qPrintable(QString::fromStdString(l.lines[0].text)));
                    }
                // Without this a label that was not painted at all would pass, as no pixel would
                // lie in the wrong place.
                QVERIFY2(ink > 0, qPrintable(QString::fromStdString(l.lines[0].text)));
            }
        }
    }
}

// Zoomed to 20 px per mm, a part's outline stays a line of a pixel or two: the pens
// are cosmetic, not millimetres wide.
void DrawingQt::outlinesStayThinWhenZoomed() {
    const BoxResult r = example(3);
    const design::CutList list = design::cutList(r);
    const design::SheetLayout sl = design::sheetLayout(list, {2440, 1220, 3}, QtTextMeasure());
    const design::SheetDrawing& d = sl.drawings.front();
    const Rect part = d.parts.front().rect;
    // A point on the part's right edge, an eighth of the way down; the transform below brings it
    // to the middle of the image.
    const QPointF edge(double(part.x + part.w), double(part.y) + double(part.h) / 8);
    QImage image = canvas({400, 200});
    QTransform t;
    // QTransform applies the last call first: the edge is moved to the origin, scaled by 20, then
    // moved to (200, 100). A point 1 mm to the right of the edge therefore lands at x = 220.
    t.translate(200, 100);
    t.scale(20, 20);
    t.translate(-edge.x(), -edge.y());
    {
        QPainter p(&image);
        paintSheet(p, d, list, t);
    }
    int outline = 0;
    // The row crosses the edge at right angles, 2.5 mm on either side. A pen 1 mm wide would
    // colour 20 pixels here, well over the limit of 4.
    for (int x = 150; x < 250; ++x) {
        const QColor c = image.pixelColor(x, 100);
        if (!near(c, QColor(0xc8, 0x9b, 0x5e)) && !near(c, QColor(0xf4, 0xea, 0xd8)) &&
            !near(c, QColor(0xe4, 0xf0, 0xe0)))
            ++outline;
    }
    QVERIFY2(outline >= 1 && outline <= 4, qPrintable(QString::number(outline)));
}

void DrawingQt::pageScale_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("small, 1:1") << 100.0 << 50.0 << 1 << true;
    // At 1:10 the drawing is 250 x 130 mm and fits a landscape A4 of 297 x 210; at 1:5 it would be
    // 500 mm wide.
    QTest::newRow("2.5 m wide, 1:10 landscape") << 2500.0 << 1300.0 << 10 << true;
    // At 1:10 it is 100 x 260 mm, too high for landscape but not for portrait. The larger scale
    // wins over the orientation.
    QTest::newRow("tall, 1:10 portrait beats 1:20 landscape") << 1000.0 << 2600.0 << 10 << false;
    QTest::newRow("1.3 m sheet, 1:5") << 1300.0 << 750.0 << 5 << true;
    // Even at 1:100 it is 600 mm wide, more than the page: the scale stays at the last step, and
    // no error is expected.
    QTest::newRow("too large for 1:100") << 60000.0 << 1000.0 << 100 << true;
}

void DrawingQt::pageScale() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, scale);
    QFETCH(bool, landscape);
    // The namespace is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    const PageScale s = drawing::pageScale({0, 0, width, height});
    QCOMPARE(s.denominator, scale);
    QCOMPARE(s.orientation == QPageLayout::Landscape, landscape);
}

void DrawingQt::pdfOfThreeSheets() {
    design::CutList list;
    // Two pieces of 1200 x 600 cannot share a 1250 x 625 sheet, since only 50 and 25 mm are left
    // beside them, so three pieces make three sheets.
    for (int n = 1; n <= 3; ++n)
        list.pieces.push_back({{PanelRole::Board, n, 1200, 600}, "№ " + std::to_string(n)});
    const design::SheetLayout sl = design::sheetLayout(list, {1250, 625, 3}, QtTextMeasure());
    QCOMPARE(sl.drawings.size(), std::size_t(3));
    // Taken from the first sheet alone; the count of three further down therefore also requires
    // the other pages to print the same scale.
    const PageScale scale = drawing::pageScale(sl.drawings[0].bounds);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    QVERIFY(save(path, sheetsPdf(sl.drawings, list)));
    const QString info = run(PDFINFO, {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    const bool landscape = scale.orientation == QPageLayout::Landscape;
    // A4 is 595.276 x 841.89 pt; pdfinfo rounds it either way.
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    const double w = size.captured(1).toDouble(), h = size.captured(2).toDouble();
    QVERIFY2(std::abs(w - (landscape ? 841.89 : 595.276)) < 1 &&
                 std::abs(h - (landscape ? 595.276 : 841.89)) < 1,
             qPrintable(info));
    // The "-" sends the text to standard output, the only stream that run() returns.
    const QString text = run(PDFTOTEXT, {path, QStringLiteral("-")});
    QVERIFY2(text.count(QStringLiteral("Масштаб 1:%1").arg(scale.denominator)) == 3, qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Лист 3 из 3")));

    // The section on one page.
    const BoxResult r = example(3);
    const QString section = dir.filePath(QStringLiteral("section.pdf"));
    const design::SectionDrawing d = design::sectionDrawing(r, QtTextMeasure());
    QVERIFY(save(section, sectionPdf(d, design::cutList(r))));
    QVERIFY(run(PDFINFO, {section}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QVERIFY(run(PDFTOTEXT, {section, QStringLiteral("-")})
                .contains(QStringLiteral("Масштаб 1:%1").arg(drawing::pageScale(d.bounds).denominator)));
}

// The drivers where the model has them, in place of the closed end's square; each cut-out
// on its part, hollow (the cut-out's white) at its centre.
void DrawingQt::driversAndTheirCutOuts() {
    const BoxResult r = example(0);
    const design::CutList list = design::cutList(r);
    // The same board goes into the section and into the sheet layout below, so both drawings are
    // checked against one set of drivers.
    const design::DriverBoard board = design::driverBoard(r, {2, 320, 290, 150});
    QVERIFY(board.fits);
    const QtTextMeasure measure;

    const design::SectionDrawing d = design::sectionDrawing(r, measure, &board);
    QCOMPARE(d.drivers.size(), std::size_t(2));
    QImage image = canvas();
    const QTransform t = fitTransform(d.bounds, QRectF(image.rect()));
    {
        QPainter p(&image);
        paintSection(p, d, list, t);
    }
    const QColor driver(0x50, 0x50, 0x58), closed(0xf3, 0xd0, 0xd0);
    std::vector<Box> avoid;
    for (const design::Label& l : d.labels)
        avoid.push_back(l.extent);
    for (const design::DrawnDriver& dr : d.drivers)
        for (const Box& b : {dr.flange, dr.body}) {
            const QPointF centre(b.x + b.w / 2, b.y + b.h / 2);
            QVERIFY2(near(image.pixelColor(t.map(centre).toPoint()), driver),
                     qPrintable(image.pixelColor(t.map(centre).toPoint()).name()));
        }
    // The closed end's square is not painted under them.
    const QRect square = pixels(t, design::toBox(d.closedEnd)).adjusted(3, 3, -3, -3);
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            QVERIFY(!near(image.pixelColor(x, y), closed, 4));

    design::LayoutOptions withDrivers;
    withDrivers.drivers = board;
    const design::SheetLayout sl = design::sheetLayout(list, {2440, 1220, 3}, measure, withDrivers);
    // Counted over all sheets and compared at the end: the loop over the cut-outs would pass
    // without a single check if there were none.
    int holes = 0;
    for (const design::SheetDrawing& sd : sl.drawings) {
        QImage sheet = canvas({2000, 1400});
        const QTransform st = fitTransform(sd.bounds, QRectF(sheet.rect()));
        {
            QPainter p(&sheet);
            paintSheet(p, sd, list, st);
        }
        for (const design::SheetCutOut& c : sd.cutOuts) {
            ++holes;
            QCOMPARE(sd.parts[c.part].piece, board.piece);
            QVERIFY(near(sheet.pixelColor(st.map(QPointF(c.centre.x, c.centre.y)).toPoint()), Qt::white));
            // The circle's outline at its left and right ends, in the board's line colour.
            for (double dx : {-c.diameter / 2, c.diameter / 2}) {
                const QPoint edge = st.map(QPointF(c.centre.x + dx, c.centre.y)).toPoint();
                bool line = false;
                // The outline is thin and its position is rounded to whole pixels, so one match
                // among five neighbouring pixels is enough.
                for (int k = -2; k <= 2; ++k)
                    line = line || near(sheet.pixelColor(edge + QPoint(k, 0)), QColor(0x5a, 0x3d, 0x1a), 60);
                QVERIFY(line);
            }
        }
    }
    QCOMPARE(holes, 2);
}

// The saw's cuts: painted along the lines the model has, their numbers inside the room
// the model gives them; nothing else changes when they are painted.
void DrawingQt::sawCutsAndTheirNumbers() {
    // Paints the same sheet with and without its cuts and compares the two images pixel by pixel.
    // Every difference must lie near a cut's line or in a number's room, and each cut must show
    // both.
    const BoxResult r = example(0);
    const design::CutList list = design::cutList(r);
    const design::SheetLayout sl = design::sheetLayout(list, {2440, 1220, 3}, QtTextMeasure());
    const design::SheetDrawing& d = sl.drawings.at(0);
    QVERIFY(d.cuts.size() > 2);
    // Only the cuts are removed from the copy; the bounds stay, so both images get the same
    // transform and differ only through the cuts.
    design::SheetDrawing without = d;
    without.cuts.clear();
    const auto painted = [](const design::SheetDrawing& sd, const design::CutList& l) {
        QImage image = canvas({2000, 1400});
        QPainter p(&image);
        paintSheet(p, sd, l, fitTransform(sd.bounds, QRectF(image.rect())));
        // The painter was declared after the image and would still be active on it while the
        // return value is made, so it is ended by hand.
        p.end();
        return image;
    };
    const QImage with = painted(d, list), plain = painted(without, list);
    const QTransform t = fitTransform(d.bounds, QRectF(with.rect()));
    // Where a cut may have ink: a band of 3 px around its line, and its number's room.
    std::vector<QRect> lines, numbers;
    for (const design::SheetCutLine& c : d.cuts) {
        // A cut may run towards smaller coordinates, which gives a negative width or height until
        // normalized. A straight line has no thickness, and the 3 pixels on each side turn it into
        // a band.
        lines.push_back(QRectF(t.map(QPointF(c.from.x, c.from.y)), t.map(QPointF(c.to.x, c.to.y)))
                            .normalized()
                            .toAlignedRect()
                            .adjusted(-3, -3, 3, 3));
        numbers.push_back(pixels(t, c.numberExtent).adjusted(-1, -1, 1, 1));
    }
    std::vector<int> lineInk(lines.size()), numberInk(numbers.size());
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == plain.pixel(x, y)) continue;
            bool placed = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Where bands cross, a pixel counts for each of them, so the loop does not stop at
                // the first match.
                if (lines[i].contains(x, y)) ++lineInk[i], placed = true;
                // Ink in the cut's own band is left out, or a line running through its number's
                // room would pass for the number.
                if (numbers[i].contains(x, y) && !lines[i].contains(x, y)) ++numberInk[i], placed = true;
            }
            QVERIFY2(placed, qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
        }
    for (std::size_t i = 0; i < d.cuts.size(); ++i) {
        QVERIFY2(lineInk[i] > 0, qPrintable(QString::number(d.cuts[i].step)));
        QVERIFY2(numberInk[i] > 0, qPrintable(QString::number(d.cuts[i].step)));
    }
}

} // namespace torvanel::ui::drawing

QTEST_MAIN(torvanel::ui::drawing::DrawingQt)
#include "drawing_qt_test.moc"
