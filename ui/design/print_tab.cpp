// "Печать..." of the design window: the tab on show through the system's print dialog —
// the drawing on one A4 page at a true scale, the sheets a page each with the saw's cuts
// under it, the response's charts on one page.
#include "design_window.h"

#include "drawing_pdf.h"
#include "messages.h"
#include "printing.h"
#include "qtext.h"
#include "windows_texts.h"

#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

namespace torvanel {
namespace {

constexpr double kChartsMargin = 10; // mm round the charts on the page

// The image on a landscape A4 page, as large as the margins let it be, its proportions kept.
bool paintImagePage(QPagedPaintDevice& device, const QImage& image) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF page = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRectF room = page.adjusted(kChartsMargin * dotsPerMm, kChartsMargin * dotsPerMm,
                                      -kChartsMargin * dotsPerMm, -kChartsMargin * dotsPerMm);
    QSizeF size = image.size();
    size.scale(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(room.topLeft(), size), image);
    return painter.end();
}

} // namespace

void DesignWindow::setPrintRunner(PrintRunner runner) {
    m_printRunner = std::move(runner);
}

QString DesignWindow::printBlocked() const {
    switch (m_tabs->currentIndex()) {
    case kDrawingTab:
        return m_section ? QString() : qtext(texts::kNothingToPrint);
    case kSheetsTab:
        return m_layout && !m_layout->drawings.empty() ? QString() : qtext(texts::kNothingToPrint);
    default:
        return m_page && m_page->state().curves ? QString() : qtext(texts::kNothingToPrint);
    }
}

void DesignWindow::printTab() {
    if (const QString why = printBlocked(); !why.isEmpty()) {
        m_messages.show(this, kAppTitle, why, MessageIcon::None);
        return;
    }
    // The charts are taken as the response's PNG export makes them, before the dialog.
    QImage charts;
    if (m_tabs->currentIndex() == kResponseTab) {
        QString reason;
        charts = QImage::fromData(m_page->exportBytes(ExportKind::ResponsePng, reason), "PNG");
        if (charts.isNull()) {
            reportFailure(reason.isEmpty() ? qtext(texts::kPrintFailed) : reason);
            return;
        }
    }
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool accepted = m_printRunner ? m_printRunner(*m_printer) : [this] {
        QPrintDialog dialog(m_printer.get(), this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted) return;
    m_printer->setDocName(printJobTitle());
    // The pages place the drawing from the paper's corner, margins their own.
    m_printer->setFullPage(true);
    const int tab = m_tabs->currentIndex();
    const bool printed = printPages(*m_printer, [&](QPagedPaintDevice& device) {
        switch (tab) {
        case kDrawingTab:
            return drawing::paintSectionPages(device, *m_section, m_list);
        case kSheetsTab:
            return drawing::paintSheetsPages(device, m_layout->drawings, m_list, sawCutNotes());
        default:
            return paintImagePage(device, charts);
        }
    });
    if (!printed) reportFailure(qtext(texts::kPrintFailed));
}

} // namespace torvanel
