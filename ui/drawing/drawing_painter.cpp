#include "drawing_painter.h"

#include "texts.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace torvanel::drawing {
namespace {

using design::Box;
using design::Point;
using design::Rect;

const QColor kLidFill{0xdc, 0xec, 0xf7};
const QColor kBoardFill{0xc8, 0x9b, 0x5e};
const QColor kBoardLine{0x5a, 0x3d, 0x1a};
const QColor kOpening{0xd0, 0x20, 0x20};
const QColor kClosedFill{0xf3, 0xd0, 0xd0};
const QColor kClosedLine{0xb0, 0x40, 0x40};
const QColor kSheetFill{0xf4, 0xea, 0xd8};
const QColor kOffcutFill{0xe4, 0xf0, 0xe0};
const QColor kOffcutLine{0x4a, 0x8a, 0x40};
const QColor kLeader{0x60, 0x60, 0x60};

QRectF rectF(const Rect& r) {
    return {double(r.x), double(r.y), double(r.w), double(r.h)};
}

QPointF pointF(Point p) {
    return {p.x, p.y};
}

QPen cosmetic(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void fillRect(QPainter& p, const Rect& r, const QBrush& fill, const QPen& pen) {
    p.setPen(pen);
    p.setBrush(fill);
    p.drawRect(rectF(r));
}

// One line of text, centred on `centre` (mm), em height `font` mm, turned by -90° when asked.
// A halo is a white outline under the glyphs, `halo` mm wide, for numbers on the boards.
// A left-aligned line starts at `left` (mm) instead.
void text(QPainter& p, const std::string& utf8, Point centre, double font, bool turned, bool bold,
          const QColor& colour, double halo = 0, std::optional<double> left = std::nullopt) {
    p.save();
    p.translate(centre.x, centre.y);
    if (turned) p.rotate(-90);
    const double s = font / kReferencePixels;
    p.scale(s, s);
    const QFont f = drawingFont(bold);
    const QFontMetricsF fm(f);
    const QString t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (halo > 0) {
        // Glyph outlines: the baseline sits half the text's height below the centre, less the descent.
        QPainterPath path;
        path.addText(-fm.horizontalAdvance(t) / 2, fm.height() / 2 - fm.descent(), f, t);
        p.strokePath(path, QPen(Qt::white, halo / s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, colour);
    } else {
        p.setFont(f);
        p.setPen(colour);
        const double h = fm.height();
        if (left)
            p.drawText(QRectF((*left - centre.x) / s, -h / 2, 2e6, h),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, t);
        else
            p.drawText(QRectF(-1e6, -h / 2, 2e6, h), Qt::AlignCenter | Qt::TextDontClip, t);
    }
    p.restore();
}

void line(QPainter& p, Point a, Point b) {
    p.drawLine(pointF(a), pointF(b));
}

// Saves the painter's state and sets it up for a drawing in mm: smooth lines and text,
// mm mapped onto the device, the drawing's area white.
void beginDrawing(QPainter& p, const Box& bounds, const QTransform& mmToDevice) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(mmToDevice, true);
    p.fillRect(QRectF(bounds.x, bounds.y, bounds.w, bounds.h), Qt::white);
}

} // namespace

QFont drawingFont(bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(kReferencePixels));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setBold(bold);
    return f;
}

QtTextMeasure::QtTextMeasure() : m_font(drawingFont(true)) {}

design::TextSize QtTextMeasure::measure(std::string_view utf8, double fontSize) const {
    const QFontMetricsF fm(m_font);
    const QString t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const double s = fontSize / kReferencePixels;
    return {fm.horizontalAdvance(t) * s, fm.height() * s};
}

QTransform fitTransform(const Box& b, const QRectF& target) {
    QTransform t;
    if (b.w <= 0 || b.h <= 0) return t;
    const double s = std::min(target.width() / b.w, target.height() / b.h);
    t.translate(target.center().x(), target.center().y());
    t.scale(s, s);
    t.translate(-(b.x + b.w / 2), -(b.y + b.h / 2));
    return t;
}

void paintSection(QPainter& p, const design::SectionDrawing& d,
                  const design::CutList& /*names: the numbers drawn*/, const QTransform& mmToDevice,
                  const PaintStyle& style) {
    beginDrawing(p, d.bounds, mmToDevice);

    fillRect(p, d.outline, kLidFill, cosmetic(QColor(0x88, 0xaa, 0xaa), style.line, Qt::DashLine));
    fillRect(p, d.closedEnd, kClosedFill, cosmetic(kClosedLine, style.line));
    for (const design::DrawnBoard& board : d.boards)
        fillRect(p, board.rect, kBoardFill, cosmetic(kBoardLine, style.line));
    fillRect(p, d.opening, Qt::NoBrush, cosmetic(kOpening, 2 * style.line, Qt::DashLine));

    fillRect(p, d.endView, kLidFill, cosmetic(kBoardLine, style.line));
    fillRect(p, d.endLid, kBoardFill, cosmetic(kBoardLine, style.line));
    fillRect(p, d.endBase, kBoardFill, cosmetic(kBoardLine, style.line));
    if (d.openingInEndView)
        fillRect(p, d.endOpening, Qt::white, cosmetic(kOpening, 2 * style.line, Qt::DashLine));

    const double tick = d.fontSize / 3;
    p.setPen(cosmetic(Qt::black, style.thin));
    for (const design::Dimension& dim : d.dimensions) {
        line(p, dim.from, dim.to);
        if (dim.fromBase.x != dim.from.x || dim.fromBase.y != dim.from.y) {
            line(p, dim.fromBase, dim.from);
            line(p, dim.toBase, dim.to);
        }
        // Oblique ticks at both ends, the draughtsman's mark of a dimension's limits.
        p.setPen(cosmetic(Qt::black, style.line));
        for (Point e : {dim.from, dim.to})
            line(p, {e.x - tick, e.y + tick}, {e.x + tick, e.y - tick});
        p.setPen(cosmetic(Qt::black, style.thin));
    }

    for (const design::Label& l : d.labels) {
        if (l.leader) {
            p.setPen(cosmetic(kLeader, style.thin));
            line(p, l.anchor, l.centre);
        }
        const bool number = l.kind == design::LabelKind::Number;
        const QColor colour = l.kind == design::LabelKind::Opening ? kOpening : QColor(Qt::black);
        text(p, l.text, l.centre, d.fontSize, false, number, colour,
             number ? std::max(0.5, d.fontSize / 6) : 0);
    }
    p.restore();
}

void paintSheet(QPainter& p, const design::SheetDrawing& d, const design::CutList& /*names: on the labels*/,
                const QTransform& mmToDevice, const PaintStyle& style) {
    beginDrawing(p, d.bounds, mmToDevice);
    fillRect(p, d.sheet, kSheetFill, cosmetic(kBoardLine, 2 * style.line));
    if (d.hasOffcut) {
        fillRect(p, d.offcut, kOffcutFill, cosmetic(kOffcutLine, style.line, Qt::DashLine));
        // Hatching marks the piece kept for later.
        p.save();
        p.setClipRect(rectF(d.offcut));
        p.setPen(cosmetic(kOffcutLine.lighter(140), style.thin));
        const double step = 4 * d.fontSize;
        const Rect& o = d.offcut;
        for (double x = double(o.x) - double(o.h); x < double(o.x + o.w); x += step)
            p.drawLine(QPointF(x, double(o.y + o.h)), QPointF(x + double(o.h), double(o.y)));
        p.restore();
    }
    for (const design::SheetPart& part : d.parts)
        fillRect(p, part.rect, kBoardFill, cosmetic(kBoardLine, style.line));
    for (const design::SheetLabel& l : d.labels)
        for (const design::TextLine& t : l.lines)
            text(p, t.text, t.centre, l.fontSize, l.turned, l.bold, Qt::black, 0,
                 l.leftAligned ? std::optional<double>(t.left) : std::nullopt);
    p.restore();
}

void paintSection(QPainter& p, const design::SectionDrawing& d, const design::CutList& list,
                  const QRectF& target, const PaintStyle& style) {
    paintSection(p, d, list, fitTransform(d.bounds, target), style);
}

void paintSheet(QPainter& p, const design::SheetDrawing& d, const design::CutList& list, const QRectF& target,
                const PaintStyle& style) {
    paintSheet(p, d, list, fitTransform(d.bounds, target), style);
}

} // namespace torvanel::drawing
