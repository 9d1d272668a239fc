#include "ui/drawing/drawing_painter.h"

#include "design/style.h"
#include "texts/windows_texts.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <optional>
#include <string>

namespace torvanel::ui::drawing {
namespace {

using design::Box;
using design::Point;
using design::Rect;

using design::Element;

QColor colourOf(design::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QRectF rectF(const Rect& r) {
    return {double(r.x), double(r.y), double(r.w), double(r.h)};
}

QPointF pointF(Point p) {
    return {p.x, p.y};
}

// The pen of a stroke of the design's style: its width in line units, one unit an outline
// of `style.line` device units; its dashes in line widths, as QPen counts them.
QPen penOf(const design::Stroke& stroke, const PaintStyle& style) {
    QPen pen(colourOf(stroke.colour), stroke.width * style.line);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!stroke.dash.solid()) pen.setDashPattern({stroke.dash.on, stroke.dash.off});
    return pen;
}

void strokeWith(QPainter& p, Element e, const PaintStyle& style) {
    const design::ElementStyle es = design::styleOf(e);
    p.setPen(es.stroke ? penOf(*es.stroke, style) : QPen(Qt::NoPen));
}

// The pen and the brush of an element, as the design's style has it.
void paintWith(QPainter& p, Element e, const PaintStyle& style) {
    const design::ElementStyle es = design::styleOf(e);
    p.setPen(es.stroke ? penOf(*es.stroke, style) : QPen(Qt::NoPen));
    p.setBrush(es.fill ? QBrush(colourOf(*es.fill)) : QBrush(Qt::NoBrush));
}

// A rectangle of an element, filled and outlined as the design's style has it.
void drawBox(QPainter& p, const Box& b, Element e, const PaintStyle& style) {
    paintWith(p, e, style);
    p.drawRect(QRectF(b.x, b.y, b.w, b.h));
}

void drawRect(QPainter& p, const Rect& r, Element e, const PaintStyle& style) {
    drawBox(p, design::toBox(r), e, style);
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
        p.strokePath(
            path, QPen(colourOf(design::kHaloColour), halo / s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    p.fillRect(QRectF(bounds.x, bounds.y, bounds.w, bounds.h), colourOf(design::kBackground));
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

    drawRect(p, d.outline, Element::Lid, style);
    // The drivers where they sit, through their board; none drawn: the closed end's square.
    if (d.drivers.empty()) drawRect(p, d.closedEnd, Element::ClosedEnd, style);
    for (const design::DrawnBoard& board : d.boards)
        drawRect(p, board.rect, Element::Board, style);
    for (const design::DrawnDriver& driver : d.drivers) {
        drawBox(p, driver.body, Element::DriverBody, style);
        drawBox(p, driver.flange, Element::DriverFlange, style);
    }
    drawRect(p, d.opening, Element::Opening, style);

    drawRect(p, d.endView, Element::EndView, style);
    drawRect(p, d.endLid, Element::EndBoard, style);
    drawRect(p, d.endBase, Element::EndBoard, style);
    if (d.openingInEndView) drawRect(p, d.endOpening, Element::EndOpening, style);

    const double tick = design::tickSize(d.fontSize);
    for (const design::Dimension& dim : d.dimensions) {
        strokeWith(p, Element::DimensionLine, style);
        line(p, dim.from, dim.to);
        if (dim.fromBase.x != dim.from.x || dim.fromBase.y != dim.from.y) {
            line(p, dim.fromBase, dim.from);
            line(p, dim.toBase, dim.to);
        }
        // Oblique ticks at both ends, the draughtsman's mark of a dimension's limits.
        strokeWith(p, Element::DimensionTick, style);
        for (Point e : {dim.from, dim.to})
            line(p, {e.x - tick, e.y + tick}, {e.x + tick, e.y - tick});
    }

    for (const design::Label& l : d.labels) {
        if (l.leader) {
            strokeWith(p, Element::Leader, style);
            line(p, l.anchor, l.centre);
        }
        const bool number = l.kind == design::LabelKind::Number;
        const QColor colour =
            colourOf(l.kind == design::LabelKind::Opening ? design::kOpeningTextColour : design::kTextColour);
        text(p, l.text, l.centre, d.fontSize, false, number, colour,
             number ? design::haloWidth(d.fontSize) : 0);
    }
    p.restore();
}

void paintSheet(QPainter& p, const design::SheetDrawing& d, const design::CutList& /*names: on the labels*/,
                const QTransform& mmToDevice, const PaintStyle& style) {
    beginDrawing(p, d.bounds, mmToDevice);
    drawRect(p, d.sheet, Element::Sheet, style);
    if (d.hasOffcut) {
        drawRect(p, d.offcut, Element::Offcut, style);
        // Hatching marks the piece kept for later.
        p.save();
        p.setClipRect(rectF(d.offcut));
        strokeWith(p, Element::OffcutHatch, style);
        const double step = design::hatchStep(d.fontSize);
        const Rect& o = d.offcut;
        for (double x = double(o.x) - double(o.h); x < double(o.x + o.w); x += step)
            p.drawLine(QPointF(x, double(o.y + o.h)), QPointF(x + double(o.h), double(o.y)));
        p.restore();
    }
    for (const design::SheetPart& part : d.parts)
        drawRect(p, part.rect, Element::Part, style);
    paintWith(p, Element::CutOut, style);
    for (const design::SheetCutOut& c : d.cutOuts)
        p.drawEllipse(pointF(c.centre), c.diameter / 2, c.diameter / 2);
    // The saw's cuts: a line through each kerf, then their numbers over every line.
    strokeWith(p, Element::SawCut, style);
    for (const design::SheetCutLine& c : d.cuts)
        line(p, c.from, c.to);
    for (const design::SheetCutLine& c : d.cuts)
        text(p, std::to_string(c.step), c.numberAt, d.cutFontSize, false, false,
             colourOf(design::kSawCutTextColour), design::haloWidth(d.cutFontSize));
    for (const design::SheetLabel& l : d.labels)
        for (const design::TextLine& t : l.lines)
            text(p, t.text, t.centre, l.fontSize, l.turned, l.bold, colourOf(design::kTextColour), 0,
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

} // namespace torvanel::ui::drawing
