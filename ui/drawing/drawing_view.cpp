/*
 * Shows a drawing measured in millimetres by mapping it to the widget with one scale and one pixel
 * origin. The setters replace the content, and fitting, zooming and panning change only the scale
 * and origin, so the next paint picks up either kind of change through mmToDevice(). The fitted
 * flag links them: while it is set a resize fits again, and a zoom or an actual drag clears it.
 */
#include "ui/drawing/drawing_view.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"
#include "ui/drawing/drawing_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace torvanel::ui {
namespace {

// The room kept around a fitted drawing, px.
constexpr double kFitMargin = 8;

} // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    // Qt fills the widget with the palette's Window colour before each paintEvent, which therefore
    // never clears the background itself.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setMinimumSize(200, 150);
    setCursor(Qt::OpenHandCursor);
}

void DrawingView::setSection(const design::SectionDrawing& drawing, const design::CutList& list) {
    // Read before the members below change, since hasDrawing() looks at them.
    const bool had = hasDrawing();
    m_sheets.clear();
    m_stack = {};
    m_section = drawing;
    m_list = list;
    m_state.clear();
    // A new calculation keeps the user's zoom unless nothing was shown before.
    if (!had || m_fitted) fit();
    update();
}

void DrawingView::setSheets(const std::vector<design::SheetDrawing>& sheets, const design::CutList& list) {
    m_section.reset();
    m_sheets = sheets;
    // Must precede fit(), which reads the stack's bounds; paintEvent also relies on the offsets
    // matching m_sheets index by index.
    m_stack = design::stackSheets(m_sheets);
    m_list = list;
    m_state.clear();
    fit();
    update();
}

void DrawingView::clear(const QString& state) {
    m_section.reset();
    m_sheets.clear();
    m_stack = {};
    m_list = {};
    m_state = state;
    m_fitted = true;
    update();
}

design::Box DrawingView::bounds() const {
    if (m_section) return m_section->bounds;
    return m_stack.bounds;
}

double DrawingView::fittedScale() const {
    const design::Box b = bounds();
    if (b.w <= 0 || b.h <= 0) return 1;
    const QRectF target = QRectF(rect()).adjusted(kFitMargin, kFitMargin, -kFitMargin, -kFitMargin);
    // The tighter side decides: 800 x 300 mm in a 400 x 300 px target gives min(0.5, 1) = 0.5. The
    // floor keeps the scale positive when the margins use up the widget, as zoomAt divides by it.
    return std::max(1e-6, std::min(target.width() / b.w, target.height() / b.h));
}

void DrawingView::fit() {
    m_fitted = true;
    const design::Box b = bounds();
    m_scale = fittedScale();
    if (b.w > 0 && b.h > 0) {
        const QPointF centre = QRectF(rect()).center();
        // Puts the box's centre on the view's centre. With x = -10, w = 100 and scale 2, the box
        // centre is 40 mm, so the origin lies 80 px left of the view's centre.
        m_origin = centre - QPointF((b.x + b.w / 2) * m_scale, (b.y + b.h / 2) * m_scale);
    }
    update();
}

QTransform DrawingView::mmToDevice() const {
    return QTransform(m_scale, 0, 0, m_scale, m_origin.x(), m_origin.y());
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!hasDrawing()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_state);
        return;
    }
    const QTransform t = mmToDevice();
    // Nothing thrown while painting reaches the event loop.
    try {
        if (m_section) {
            drawing::paintSection(p, *m_section, m_list, t);
            return;
        }
        for (std::size_t i = 0; i < m_sheets.size(); ++i) {
            // Qt applies the left factor first, so the offset is in mm and gets scaled: 300 mm at
            // scale 0.5 moves the sheet 150 px down.
            QTransform shifted = QTransform::fromTranslate(0, m_stack.offsets[i]) * t;
            drawing::paintSheet(p, m_sheets[i], m_list, shifted);
        }
    } catch (...) {
        // The painter may still carry a transform from the interrupted painting, while the message
        // is laid out in widget pixels.
        p.resetTransform();
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                   qtext(texts::kDrawingFailed).arg(qtext(texts::kUnexpectedFailure)));
    }
}

void DrawingView::resizeEvent(QResizeEvent* event) {
    if (m_fitted) fit();
    QWidget::resizeEvent(event);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    if (!hasDrawing()) return;
    const int steps = event->angleDelta().y();
    if (steps == 0) return;
    // One wheel notch (120) zooms by a fifth; the point under the pointer stays put.
    zoomAt(event->position(), std::pow(1.2, steps / 120.0));
    event->accept();
}

void DrawingView::zoomBy(double factor) {
    if (hasDrawing()) zoomAt(QRectF(rect()).center(), factor);
}

void DrawingView::zoomAt(QPointF at, double factor) {
    // Taken from the current widget size, so the zoom limits move with the window.
    const double base = fittedScale();
    const double s = std::clamp(m_scale * factor, base * kMinZoom, base * kMaxZoom);
    // Uses the clamped ratio, not factor, so the point holds still at a limit too. With at = 100,
    // origin 40 and scale 1 to 2, the origin becomes 100 - 60 * 2 = -20, and 60 mm still lands on
    // 100. It needs the old m_scale, hence the order.
    m_origin = at - (at - m_origin) * (s / m_scale);
    m_scale = s;
    m_fitted = false;
    update();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hasDrawing()) {
        m_dragging = true;
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        const QPointF delta = event->position() - m_dragFrom;
        // A press without movement leaves the view fitted.
        if (!delta.isNull()) {
            m_origin += delta;
            // Each move is measured from the previous one, so a wheel zoom in mid-drag is kept.
            m_dragFrom = event->position();
            m_fitted = false;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
    }
    QWidget::mouseReleaseEvent(event);
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) fit();
    // Qt's base handler calls mousePressEvent, so holding the second press starts a drag from the
    // fitted view.
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace torvanel::ui
