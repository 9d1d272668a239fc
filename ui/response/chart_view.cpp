/*
 * Adds a readout and an optional shaded range to a chart. A pointer move is mapped to a frequency,
 * snapped to the nearest point of the first curve added, and turned into a caption listing the
 * visible curves that have a point there. The first curve therefore sets the grid for all, and the
 * order in which curves are added matters. The line, panel and caption are items of the chart and
 * are hidden together; the shade is painted separately over the finished scene.
 */
#include "ui/response/chart_view.h"

#include "ui/common/builders.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QXYSeries>

#include "texts/windows_texts.h"

#include <algorithm>
#include <cmath>

namespace torvanel::ui {

ReadoutChartView::ReadoutChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // Without tracking, move events would come only while a mouse button is held.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    m_line = new QGraphicsLineItem(chart);
    m_line->setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    m_line->setZValue(20);
    m_line->hide();
    // The caption on a light panel, readable over the curves.
    m_panel = new QGraphicsRectItem(chart);
    m_panel->setBrush(QColor(255, 255, 255, 225));
    m_panel->setPen(QPen(QColor(160, 160, 160)));
    m_panel->setZValue(21);
    m_panel->hide();
    m_caption = new QGraphicsSimpleTextItem(chart);
    m_caption->setZValue(22);
    m_caption->setBrush(QColor(20, 20, 20));
    m_caption->hide();
}

void ReadoutChartView::addReadout(QXYSeries* series, const QString& unit, int decimals) {
    m_readouts.push_back({series, unit, decimals});
}

QString ReadoutChartView::number(double v, int decimals) const {
    return builders::numberText(v, Separator(m_separator.toStdString()),
                                builders::Digits::decimals(decimals));
}

// Needs at least one readout, as front() is undefined on an empty vector; both callers check
// first. With points at 20 and 40 Hz and f = 29, the distances are ln(29/20) = 0.37 and ln(40/29)
// = 0.32, so 40 wins although 20 is fewer hertz away. On a tie the earlier point stays.
int ReadoutChartView::nearestIndex(double f) const {
    // The nearest frequency of the first curve, on the logarithmic scale.
    const QXYSeries* first = m_readouts.front().series;
    int best = -1;
    double bestDistance = HUGE_VAL;
    for (int i = 0; i < first->count(); ++i) {
        const double d = std::abs(std::log(first->at(i).x() / f));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QString ReadoutChartView::readoutAt(double f) const {
    // Written as !(f > 0) so that NaN is refused along with zero and negative values, for which
    // the logarithm has no use.
    if (m_readouts.empty() || !(f > 0)) return {};
    const int best = nearestIndex(f);
    if (best < 0) return {};
    const QXYSeries* first = m_readouts.front().series;
    const double at = first->at(best).x();
    QString text = number(at, at < 100 ? 1 : 0) + u' ' +
                   QString::fromUtf8(texts::kHertz.data(), qsizetype(texts::kHertz.size()));
    for (const Readout& r : m_readouts) {
        if (!r.series->isVisible()) continue;
        // Each curve at the same frequency: curves without a value there are skipped.
        for (int i = 0; i < r.series->count(); ++i) {
            // The tolerance is relative, 1e-7 Hz at 100 Hz: wide enough for rounding differences
            // between curves, far too narrow to take a neighbouring point.
            if (std::abs(r.series->at(i).x() - at) > 1e-9 * at) continue;
            text += QStringLiteral("\n") + r.series->name() + QStringLiteral(": ") +
                    number(r.series->at(i).y(), r.decimals) + u' ' + r.unit;
            break;
        }
    }
    return text;
}

void ReadoutChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    QChart* c = chart();
    const QPointF scenePos = mapToScene(event->position().toPoint());
    const QPointF chartPos = c->mapFromScene(scenePos);
    const QRectF plot = c->plotArea();
    if (m_readouts.empty() || !plot.contains(chartPos)) {
        hideReadout();
        return;
    }
    QXYSeries* first = m_readouts.front().series;
    const double f = c->mapToValue(chartPos, first).x();
    const QString text = readoutAt(f);
    if (text.isEmpty()) {
        hideReadout();
        return;
    }
    // The line at the frequency read, not at the pointer.
    const int nearest = nearestIndex(f);
    // A caption that is not empty means the first curve has a point, so the index cannot be -1
    // here.
    const double x = c->mapToPosition(first->at(nearest), first).x();
    m_line->setLine(x, plot.top(), x, plot.bottom());
    m_line->show();
    m_caption->setText(text);
    // In the corner away from the pointer, inside the plot.
    const QRectF box = m_caption->boundingRect();
    // In a plot from 50 to 450 with a text 100 wide, a pointer at 120 puts the text at 344, near
    // the right edge; from the centre on it goes to 56.
    const double left = chartPos.x() < plot.center().x() ? plot.right() - box.width() - 6 : plot.left() + 6;
    m_caption->setPos(left, plot.top() + 4);
    // The panel reaches 4 beyond the text on the left and right and 3 above and below, so its
    // offsets must change together with the caption's position.
    m_panel->setRect(QRectF(left - 4, plot.top() + 1, box.width() + 8, box.height() + 6));
    m_panel->show();
    m_caption->show();
}

void ReadoutChartView::leaveEvent(QEvent* event) {
    hideReadout();
    QChartView::leaveEvent(event);
}

void ReadoutChartView::hideReadout() {
    m_line->hide();
    m_panel->hide();
    m_caption->hide();
}

void ReadoutChartView::setShadeFrom(std::optional<double> fHz) {
    if (fHz == m_shadeFrom) return;
    m_shadeFrom = fHz;
    // A graphics view paints its scene on the viewport, so that is the widget to refresh.
    viewport()->update();
}

void ReadoutChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!m_shadeFrom || !chart() || *m_shadeFrom >= 500) return;
    const QRectF plot = chart()->plotArea();
    // A start below 10 Hz shades from the left edge, and the clamp keeps zero or less out of the
    // logarithm.
    const double from = std::max(*m_shadeFrom, 10.0);
    // The share of the width is ln(from/10) / ln(500/10): 50 Hz lies at 1.609 / 3.912, about 0.41
    // of the way. The figures 10, 50 and 500 here must agree with the chart's frequency axis.
    const double x = plot.left() + plot.width() * std::log(from / 10) / std::log(50.0);
    const QRectF shade(QPointF(x, plot.top()), plot.bottomRight());
    painter->save();
    painter->fillRect(shade, QBrush(QColor(120, 120, 120, 90), Qt::BDiagPattern));
    painter->fillRect(shade, QColor(128, 128, 128, 30));
    painter->restore();
}

} // namespace torvanel::ui
