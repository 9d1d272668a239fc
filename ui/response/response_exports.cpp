// The response page's exports: the curves as CSV, the charts as SVG or PNG.

#include "ui/response/response_exports.h"

#include "acoustics/csv.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/response/chart_view.h"
#include "ui/response/response_charts.h"

#include <QBuffer>
#include <QChart>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <utility>
#include <vector>

namespace torvanel::ui {
namespace {

constexpr ExportKind kResponseExports[] = {ExportKind::ResponseCsv, ExportKind::ResponseSvg,
                                           ExportKind::ResponsePng};

// Clips the segment a-b to the rectangle (Liang-Barsky); false when none of it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF from = a;
    a = from + t0 * QPointF(dx, dy);
    b = from + t1 * QPointF(dx, dy);
    return true;
}

// The curves drawn into an SVG as the screen shows them: the SVG writer keeps no clipping,
// so each curve is drawn here, cut at its chart's plot area, in pieces that end where the
// curve leaves the chart. While it lives, the charts hold no points (their axes, titles and
// legends are drawn by the charts themselves); the points are put back when it ends.
class CurvesDrawnClipped {
  public:
    explicit CurvesDrawnClipped(const std::vector<ReadoutChartView*>& views) {
        for (ReadoutChartView* view : views) {
            QChart* chart = view->chart();
            std::vector<std::pair<QValueAxis*, std::pair<double, double>>> ranges;
            for (QAbstractAxis* axis : chart->axes())
                if (auto* v = qobject_cast<QValueAxis*>(axis)) ranges.push_back({v, {v->min(), v->max()}});
            for (QAbstractSeries* series : chart->series())
                if (auto* xy = qobject_cast<QXYSeries*>(series)) {
                    m_saved.push_back({view, xy, xy->points()});
                    xy->clear();
                }
            // The ranges stay those of the curves set aside.
            for (auto& [axis, range] : ranges)
                axis->setRange(range.first, range.second);
            m_ranges.insert(m_ranges.end(), ranges.begin(), ranges.end());
        }
    }
    ~CurvesDrawnClipped() {
        for (Saved& s : m_saved)
            s.curve->replace(s.points);
        for (auto& [axis, range] : m_ranges)
            axis->setRange(range.first, range.second);
    }
    CurvesDrawnClipped(const CurvesDrawnClipped&) = delete;
    CurvesDrawnClipped& operator=(const CurvesDrawnClipped&) = delete;

    // Draws the curves set aside on the painter of the area that holds the charts.
    void draw(QPainter& painter, const QWidget& area) const {
        for (const Saved& s : m_saved) {
            if (!s.curve->isVisible() || s.points.size() < 2) continue;
            QChart* chart = s.view->chart();
            const QRectF plot = chart->plotArea();
            // Chart coordinates to the area's: through the scene and the view.
            const QTransform toView = s.view->viewportTransform();
            const QPointF viewport = s.view->viewport()->mapTo(&area, QPoint(0, 0));
            const auto toArea = [&](QPointF p) { return toView.map(chart->mapToScene(p)) + viewport; };
            painter.save();
            painter.setPen(s.curve->pen());
            painter.setRenderHint(QPainter::Antialiasing);
            QPolygonF piece;
            for (qsizetype i = 1; i < s.points.size(); ++i) {
                QPointF a = chart->mapToPosition(s.points[i - 1], s.curve);
                QPointF b = chart->mapToPosition(s.points[i], s.curve);
                const QPointF wholeB = b;
                if (!clipSegment(a, b, plot)) {
                    if (piece.size() > 1) painter.drawPolyline(piece);
                    piece.clear();
                    continue;
                }
                if (piece.isEmpty()) piece << toArea(a);
                piece << toArea(b);
                if (b != wholeB) { // the curve leaves the chart here
                    painter.drawPolyline(piece);
                    piece.clear();
                }
            }
            if (piece.size() > 1) painter.drawPolyline(piece);
            painter.restore();
        }
    }

  private:
    struct Saved {
        ReadoutChartView* view;
        QXYSeries* curve;
        QList<QPointF> points;
    };
    std::vector<Saved> m_saved;
    std::vector<std::pair<QValueAxis*, std::pair<double, double>>> m_ranges;
};

} // namespace

ResponseExports::ResponseExports(QObject* parent, ResponseCharts& charts)
    : QObject(parent), m_charts(charts) {}

QWidget* ResponseExports::build() {
    // Below the scrolled fields, always in sight.
    auto* exports = new QWidget;
    auto* row = new QHBoxLayout(exports);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(qtext(texts::kExportLabel), exports));
    for (ExportKind kind : kResponseExports) {
        QPushButton* button = builders::exportButton(exports, exportRow(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] {
            if (m_request) m_request(kind);
        });
        row->addWidget(button);
        m_buttons.push_back(button);
    }
    return exports;
}

void ResponseExports::updateButtons() {
    const QString blocked = m_charts.points().empty() ? qtext(texts::kNothingToExport) : QString();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        builders::enableExport(m_buttons[i], exportRow(kResponseExports[i]), blocked);
}

QByteArray ResponseExports::bytes(ExportKind kind, QString& reason) {
    if (m_charts.points().empty()) {
        reason = qtext(texts::kNothingToExport);
        return {};
    }
    QWidget& area = *m_charts.area();
    QByteArray bytes;
    switch (kind) {
    case ExportKind::ResponseCsv: {
        const std::string text = acoustics::responseCsv(m_charts.points());
        bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        break;
    }
    case ExportKind::ResponseSvg: {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // At the screen's resolution: the texts are written at the size they were laid out
        // for.
        svg.setResolution(area.logicalDpiX());
        svg.setSize(area.size());
        svg.setViewBox(QRect(QPoint(0, 0), area.size()));
        svg.setTitle(qtext(texts::kTabResponse));
        QPainter painter(&svg);
        {
            const CurvesDrawnClipped curves(m_charts.views());
            area.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            curves.draw(painter, area);
        }
        painter.end();
        break;
    }
    case ExportKind::ResponsePng: {
        // Twice the screen's pixels, for a print that stays sharp.
        QImage image(area.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter painter(&image);
        area.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            reason = qtext(texts::kImageNotMade);
            return {};
        }
        break;
    }
    default:
        reason = qtext(texts::kNothingToExport);
        return {};
    }
    return bytes;
}

} // namespace torvanel::ui
