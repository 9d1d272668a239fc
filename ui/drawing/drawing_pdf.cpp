#include "drawing_pdf.h"

#include "drawing_painter.h"
#include "texts.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <functional>
#include <vector>

namespace torvanel::drawing {
namespace {

constexpr int kResolution = 1200;                 // dots per inch of the PDF's device
constexpr double kDotsPerMm = kResolution / 25.4; // device units per mm on paper
constexpr double kA4Short = 210, kA4Long = 297;   // mm
constexpr double kScaleFont = 4;                  // mm, the scale line's em height

struct Area {
    double width = 0, height = 0; // mm
};

// The drawing area of an A4 page: inside the margins, above the scale line.
Area drawingArea(QPageLayout::Orientation o) {
    const bool landscape = o == QPageLayout::Landscape;
    const double w = landscape ? kA4Long : kA4Short, h = landscape ? kA4Short : kA4Long;
    return {w - 2 * kPageMargin, h - 2 * kPageMargin - kScaleLine};
}

bool fits(const design::Box& b, int n, QPageLayout::Orientation o) {
    const Area a = drawingArea(o);
    return b.w / n <= a.width && b.h / n <= a.height;
}

struct Page {
    design::Box bounds;
    std::function<void(QPainter&, const QTransform&, const PaintStyle&)> paint;
};

QByteArray pdf(const QString& title, const std::vector<Page>& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Torvanel"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (!pages.empty()) writer.setPageOrientation(pageScale(pages.front().bounds).orientation);
        QPainter painter(&writer);
        // Outlines 0.3 mm on paper, thin lines 0.15 mm.
        const PaintStyle style{0.3 * kDotsPerMm};
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const design::Box& b = pages[i].bounds;
            const PageScale scale = pageScale(b);
            if (i > 0) {
                writer.setPageOrientation(scale.orientation);
                writer.newPage();
            }
            const Area a = drawingArea(scale.orientation);
            const double n = scale.denominator;
            // mm of the drawing -> mm on paper (1:N, centred in the area) -> device units.
            QTransform t;
            t.scale(kDotsPerMm, kDotsPerMm);
            t.translate(kPageMargin + (a.width - b.w / n) / 2, kPageMargin + (a.height - b.h / n) / 2);
            t.scale(1 / n, 1 / n);
            t.translate(-b.x, -b.y);
            pages[i].paint(painter, t, style);

            // The scale under the drawing area, at the left margin.
            painter.save();
            painter.resetTransform();
            painter.translate(kPageMargin * kDotsPerMm,
                              (kPageMargin + a.height + kScaleLine * 0.75) * kDotsPerMm);
            const double s = kScaleFont * kDotsPerMm / kReferencePixels;
            painter.scale(s, s);
            painter.setFont(drawingFont());
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, 0), QString::fromUtf8(texts::fill(
                                                texts::kScale, {std::to_string(scale.denominator)})));
            painter.restore();
        }
    }
    buffer.close();
    return buffer.data();
}

} // namespace

PageScale pageScale(const design::Box& bounds) {
    const auto preferred = bounds.w >= bounds.h ? QPageLayout::Landscape : QPageLayout::Portrait;
    const auto other = preferred == QPageLayout::Landscape ? QPageLayout::Portrait : QPageLayout::Landscape;
    for (int n : kScales) {
        if (fits(bounds, n, preferred)) return {n, preferred};
        if (fits(bounds, n, other)) return {n, other};
    }
    return {kScales[std::size(kScales) - 1], QPageLayout::Landscape};
}

QByteArray sectionPdf(const design::SectionDrawing& drawing, const design::CutList& list) {
    const std::string title = design::sectionTitle(drawing.layout);
    return pdf(QString::fromStdString(title),
               {{drawing.bounds, [&](QPainter& p, const QTransform& t, const PaintStyle& s) {
                     paintSection(p, drawing, list, t, s);
                 }}});
}

QByteArray sheetsPdf(std::span<const design::SheetDrawing> sheets, const design::CutList& list) {
    std::vector<Page> pages;
    for (const design::SheetDrawing& d : sheets)
        pages.push_back({d.bounds, [&d, &list](QPainter& p, const QTransform& t, const PaintStyle& s) {
                             paintSheet(p, d, list, t, s);
                         }});
    return pdf(QString::fromUtf8(texts::kSheetsTitle.data(), qsizetype(texts::kSheetsTitle.size())), pages);
}

} // namespace torvanel::drawing
