#include "ui/drawing/drawing_pdf.h"

#include "texts/windows_texts.h"
#include "ui/drawing/drawing_painter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <vector>

namespace torvanel::ui::drawing {
namespace {

constexpr int kResolution = 1200;               // dots per inch of the PDF's device
constexpr double kA4Short = 210, kA4Long = 297; // mm
constexpr double kScaleFont = 4;                // mm, the scale line's em height

constexpr double kNoteLine = 4.5; // mm, the pitch of the note lines under a drawing
constexpr double kNoteFont = 3;   // mm, their em height

struct Area {
    double width = 0, height = 0; // mm
};

// The drawing area of an A4 page: inside the margins, above the scale line and the notes.
Area drawingArea(QPageLayout::Orientation o, double reserve) {
    const bool landscape = o == QPageLayout::Landscape;
    const double w = landscape ? kA4Long : kA4Short, h = landscape ? kA4Short : kA4Long;
    return {w - 2 * kPageMargin, h - 2 * kPageMargin - kScaleLine - reserve};
}

bool fits(const design::Box& b, int n, QPageLayout::Orientation o, double reserve) {
    const Area a = drawingArea(o, reserve);
    return b.w / n <= a.width && b.h / n <= a.height;
}

struct Page {
    design::Box bounds;
    std::function<void(QPainter&, const QTransform&, const PaintStyle&)> paint;
    QStringList notes; // lines under the drawing
};

// A line of text at (x, y) mm on the page, em height size mm.
void pageText(QPainter& painter, double dotsPerMm, double x, double y, double size, const QString& text) {
    painter.save();
    painter.resetTransform();
    painter.translate(x * dotsPerMm, y * dotsPerMm);
    const double s = size * dotsPerMm / kReferencePixels;
    painter.scale(s, s);
    painter.setFont(drawingFont());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// Each page on an A4 sheet of paper at a true scale, its scale and notes under it.
bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    auto reserveOf = [](const Page& p) { return p.notes.size() * kNoteLine; };
    if (!pages.empty())
        device.setPageOrientation(pageScale(pages.front().bounds, reserveOf(pages.front())).orientation);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    // Outlines 0.3 mm on paper, thin lines 0.15 mm.
    const PaintStyle style{0.3 * dotsPerMm};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const design::Box& b = pages[i].bounds;
        const double reserve = reserveOf(pages[i]);
        const PageScale scale = pageScale(b, reserve);
        if (i > 0) {
            device.setPageOrientation(scale.orientation);
            device.newPage();
        }
        const Area a = drawingArea(scale.orientation, reserve);
        const double n = scale.denominator;
        // mm of the drawing -> mm on paper (1:N, centred in the area) -> device units.
        QTransform t;
        t.scale(dotsPerMm, dotsPerMm);
        t.translate(kPageMargin + (a.width - b.w / n) / 2, kPageMargin + (a.height - b.h / n) / 2);
        t.scale(1 / n, 1 / n);
        t.translate(-b.x, -b.y);
        pages[i].paint(painter, t, style);

        // The scale under the drawing area, at the left margin; the notes under it.
        double y = kPageMargin + a.height + kScaleLine * 0.75;
        pageText(painter, dotsPerMm, kPageMargin, y, kScaleFont,
                 QString::fromUtf8(texts::fill(texts::kScale, {std::to_string(scale.denominator)})));
        for (const QString& line : pages[i].notes) {
            y += kNoteLine;
            pageText(painter, dotsPerMm, kPageMargin, y, kNoteFont, line);
        }
    }
    return painter.end();
}

QByteArray pdf(const QString& title, const std::vector<Page>& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Torvanel"));
        paintPages(writer, pages);
    }
    buffer.close();
    return buffer.data();
}

std::vector<Page> sectionPages(const design::SectionDrawing& drawing, const design::CutList& list) {
    return {
        {drawing.bounds,
         [&](QPainter& p, const QTransform& t, const PaintStyle& s) { paintSection(p, drawing, list, t, s); },
         {}}};
}

std::vector<Page> sheetsPages(std::span<const design::SheetDrawing> sheets, const design::CutList& list,
                              std::span<const QStringList> notes) {
    std::vector<Page> pages;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const design::SheetDrawing& d = sheets[i];
        pages.push_back({d.bounds,
                         [&d, &list](QPainter& p, const QTransform& t, const PaintStyle& s) {
                             paintSheet(p, d, list, t, s);
                         },
                         i < notes.size() ? notes[i] : QStringList()});
    }
    return pages;
}

QString sheetsTitle() {
    return QString::fromUtf8(texts::kSheetsTitle.data(), qsizetype(texts::kSheetsTitle.size()));
}

} // namespace

PageScale pageScale(const design::Box& bounds, double reserve) {
    const auto preferred = bounds.w >= bounds.h ? QPageLayout::Landscape : QPageLayout::Portrait;
    const auto other = preferred == QPageLayout::Landscape ? QPageLayout::Portrait : QPageLayout::Landscape;
    for (int n : kScales) {
        if (fits(bounds, n, preferred, reserve)) return {n, preferred};
        if (fits(bounds, n, other, reserve)) return {n, other};
    }
    return {kScales[std::size(kScales) - 1], QPageLayout::Landscape};
}

QByteArray sectionPdf(const design::SectionDrawing& drawing, const design::CutList& list) {
    return pdf(QString::fromStdString(design::sectionTitle(drawing.layout)), sectionPages(drawing, list));
}

QByteArray sheetsPdf(std::span<const design::SheetDrawing> sheets, const design::CutList& list,
                     std::span<const QStringList> notes) {
    return pdf(sheetsTitle(), sheetsPages(sheets, list, notes));
}

bool paintSectionPages(QPagedPaintDevice& device, const design::SectionDrawing& drawing,
                       const design::CutList& list) {
    return paintPages(device, sectionPages(drawing, list));
}

bool paintSheetsPages(QPagedPaintDevice& device, std::span<const design::SheetDrawing> sheets,
                      const design::CutList& list, std::span<const QStringList> notes) {
    return paintPages(device, sheetsPages(sheets, list, notes));
}

} // namespace torvanel::ui::drawing
