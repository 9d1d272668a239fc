// The response page's exports: the curves as CSV, the charts as SVG or PNG.

#include "page.h"

#include "chart_view.h"
#include "qtext.h"
#include "texts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace torvanel::response {

// Takes the request by value and moves it into m_request, replacing the earlier one.
void TResponsePage::setExportRequest(ExportRequest request) {
    m_request = std::move(request);
}

// On failure the result is empty and reason holds the text to show; on success reason is left as
// the caller passed it.
QByteArray TResponsePage::exportBytes(ResponseExport kind, QString& reason) {
    if (m_points.empty()) {
        reason = qtext(texts::kNothingToExport);
        return {};
    }
    QByteArray bytes;
    switch (kind) {
    case ResponseExport::Csv: {
        const std::string text = acoustics::responseCsv(m_points);
        // Copies the text with its explicit length, so the bytes outlive the local string.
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
        QPainter painter(&svg);
        m_chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        // Ending the painter makes the generator write the document out, which has to happen while
        // svg and buffer still exist.
        painter.end();
        break;
    }
    case ResponseExport::Png: {
        // Twice the screen's pixels, for a print that stays sharp.
        QImage image(m_chartArea->size() * 2, QImage::Format_ARGB32_Premultiplied);
        // Lets the painter work in widget coordinates: a 900 by 600 area fills all 1800 by 1200
        // pixels, not just a quarter of them.
        image.setDevicePixelRatio(2);
        // DrawChildren leaves out the area's own background, so the gaps between the charts need a
        // colour.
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
