// The response page's exports: the curves as CSV, the charts as SVG or PNG.

#include "response_page.h"

#include "chart_view.h"
#include "qtext.h"
#include "texts.h"

#include <QBuffer>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <utility>
#include <vector>

namespace torvanel::response {
namespace {

// The SVG writer keeps no clipping, so a curve that runs beyond its chart's range (the
// deep dips of the sound pressure curves) would be drawn across the axis and the legend.
// While it lives, such points stand at the edge of the range; the curves are put back
// as they were when it ends.
class CurvesHeldInRange {
  public:
    explicit CurvesHeldInRange(std::initializer_list<QXYSeries*> curves) {
        for (QXYSeries* curve : curves) {
            const QValueAxis* range = nullptr;
            for (QAbstractAxis* axis : curve->attachedAxes())
                if (axis->orientation() == Qt::Vertical) range = qobject_cast<QValueAxis*>(axis);
            if (!range) continue;
            QList<QPointF> held = curve->points();
            bool moved = false;
            for (QPointF& p : held) {
                const double y = std::clamp(p.y(), range->min(), range->max());
                moved = moved || y != p.y();
                p.setY(y);
            }
            if (!moved) continue;
            m_saved.emplace_back(curve, curve->points());
            curve->replace(held);
        }
    }
    ~CurvesHeldInRange() {
        for (auto& [curve, points] : m_saved)
            curve->replace(points);
    }
    CurvesHeldInRange(const CurvesHeldInRange&) = delete;
    CurvesHeldInRange& operator=(const CurvesHeldInRange&) = delete;

  private:
    std::vector<std::pair<QXYSeries*, QList<QPointF>>> m_saved;
};

} // namespace

void ResponsePage::setExportRequest(ExportRequest request) {
    m_request = std::move(request);
}

QByteArray ResponsePage::exportBytes(ResponseExport kind, QString& reason) {
    if (m_points.empty()) {
        reason = qtext(texts::kNothingToExport);
        return {};
    }
    QByteArray bytes;
    switch (kind) {
    case ResponseExport::Csv: {
        const std::string text = acoustics::responseCsv(m_points);
        bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        break;
    }
    case ResponseExport::Svg: {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(m_chartArea->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_chartArea->size()));
        svg.setTitle(qtext(texts::kTabResponse));
        const CurvesHeldInRange held{m_spl,   m_splCone,   m_splMouth, m_splMax,   m_z,
                                     m_phase, m_excursion, m_xmax,     m_velocity, m_delay};
        QPainter painter(&svg);
        m_chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        break;
    }
    case ResponseExport::Png: {
        // Twice the screen's pixels, for a print that stays sharp.
        QImage image(m_chartArea->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            reason = qtext(texts::kImageNotMade);
            return {};
        }
        break;
    }
    }
    return bytes;
}

} // namespace torvanel::response
