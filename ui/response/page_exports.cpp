// The response page's exports: the curves as CSV, the charts as SVG or PNG, each written
// beside its target and renamed only when complete.

#include "page.h"

#include "chart_view.h"
#include "qtext.h"
#include "texts.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>
#include <cstring>

namespace torvanel::response {
namespace {
namespace ac = acoustics;
} // namespace

void TResponsePage::setExportHandlers(ExportChooser chooser, FailureReporter reporter) {
    m_chooser = std::move(chooser);
    m_reporter = std::move(reporter);
}

void TResponsePage::exportClicked(ResponseExport kind) {
    if (!m_chooser) return;
    const QString path = m_chooser(kind);
    if (path.isEmpty()) return;
    QString reason;
    if (!exportTo(kind, path, reason) && m_reporter) m_reporter(reason);
}

bool TResponsePage::exportTo(ResponseExport kind, const QString& path, QString& reason) {
    if (m_points.empty()) {
        reason = qtext(texts::kNothingToExport);
        return false;
    }
    // The file is written beside its target and takes its name only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    bool written = true;
    switch (kind) {
    case ResponseExport::Csv: {
        const std::string text = ac::responseCsv(m_points);
        written =
            file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
        break;
    }
    case ResponseExport::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(m_chartArea->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_chartArea->size()));
        svg.setTitle(qtext(texts::kTabResponse));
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
        written = image.save(&file, "PNG");
        break;
    }
    }
    // A write cut short (a full disk, a file size limit) after part of it reached the
    // disk is not an error to the file device: what reached the disk must be all of it.
    errno = 0;
    if (written && (!file.flush() || file.size() != file.pos())) {
        const int cause = errno;
        written = false;
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            reason =
                path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO));
            return false;
        }
    }
    if (!written || !file.commit()) {
        file.cancelWriting();
        reason = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace torvanel::response
