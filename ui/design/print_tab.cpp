// Printing the design window's tab on show.
#include "ui/design/print_tab.h"

#include "ui/design/design_box.h"
#include "ui/design/drawing_tab.h"
#include "ui/design/response_tab.h"
#include "ui/design/sheets_tab.h"

#include "texts/windows_texts.h"
#include "ui/common/messages.h"
#include "ui/common/printing.h"
#include "ui/common/qtext.h"
#include "ui/drawing/drawing_pdf.h"

#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace torvanel::ui {
namespace {

// Turns one tab into a printout. A print request first passes the same check that says why a tab
// has nothing to print, and the drawing code further on relies on that check for the pointers it
// follows. Charts become an image before the print dialog, while the drawing and the sheets are
// painted straight from their tabs once the dialog is accepted. One printer object serves every
// request, so it carries its state from one printout to the next.
constexpr double kChartsMargin = 10; // mm round the charts on the page

// The image on a landscape A4 page, as large as the margins let it be, its proportions kept.
bool paintImagePage(QPagedPaintDevice& device, const QImage& image) {
    // The page is set up before the painter begins, since a page already being painted does not
    // take a new size or orientation. With zero device margins, kChartsMargin alone sets the blank
    // edge.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Converts mm to device dots: at 600 dpi this is about 23.6 dots per mm, so the 10 mm margin
    // is about 236 dots.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF page = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRectF room = page.adjusted(kChartsMargin * dotsPerMm, kChartsMargin * dotsPerMm,
                                      -kChartsMargin * dotsPerMm, -kChartsMargin * dotsPerMm);
    QSizeF size = image.size();
    // A4 landscape leaves 277 x 190 mm inside the margins: an image of 1000 x 500 becomes 277 x
    // 138.5 mm, set at the top left of that room, not centred.
    size.scale(room.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(room.topLeft(), size), image);
    return painter.end();
}

} // namespace

TabPrinter::TabPrinter(QWidget& window, MessagePresenter& messages, const DesignBox& box,
                       const DrawingTab& drawing, const SheetsTab& sheets, const ResponseTab& response)
    : m_window(window), m_messages(messages), m_box(box), m_drawing(drawing), m_sheets(sheets),
      m_response(response) {}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs to delete it; the
// header only declares it.
TabPrinter::~TabPrinter() = default;

void TabPrinter::setRunner(Runner runner) {
    m_runner = std::move(runner);
}

QString TabPrinter::blocked(int tab) const {
    const design::SheetLayout* layout = m_sheets.layout();
    const ResponsePageInterface* page = m_response.page();
    switch (tab) {
    case kDrawingTab:
        return m_drawing.section() ? QString() : qtext(texts::kNothingToPrint);
    case kSheetsTab:
        return layout && !layout->drawings.empty() ? QString() : qtext(texts::kNothingToPrint);
    default:
        return page && page->state().curves ? QString() : qtext(texts::kNothingToPrint);
    }
}

void TabPrinter::print(int tab) {
    if (const QString why = blocked(tab); !why.isEmpty()) {
        m_messages.show(&m_window, kAppTitle, why, MessageIcon::None);
        return;
    }
    // The charts are taken as the response's PNG export makes them, before the dialog.
    QImage charts;
    if (tab == kResponseTab) {
        QString reason;
        // A failed export and bytes that are not a readable PNG both end as a null image; the
        // general message stands in when no reason was given.
        charts = QImage::fromData(m_response.page()->exportBytes(ExportKind::ResponsePng, reason), "PNG");
        if (charts.isNull()) {
            reportFailure(reason.isEmpty() ? qtext(texts::kPrintFailed) : reason);
            return;
        }
    }
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool accepted = m_runner ? m_runner(*m_printer) : [this] {
        QPrintDialog dialog(m_printer.get(), &m_window);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted) return;
    m_printer->setDocName(printJobTitle());
    // The pages place the drawing from the paper's corner, margins their own.
    m_printer->setFullPage(true);
    const bool printed = printPages(*m_printer, [&](QPagedPaintDevice& device) {
        switch (tab) {
        case kDrawingTab:
            return drawing::paintSectionPages(device, *m_drawing.section(), m_box.list);
        case kSheetsTab:
            return drawing::paintSheetsPages(device, m_sheets.layout()->drawings, m_box.list,
                                             m_sheets.sawCutNotes());
        default:
            return paintImagePage(device, charts);
        }
    });
    if (!printed) reportFailure(qtext(texts::kPrintFailed));
}

void TabPrinter::reportFailure(const QString& text) {
    m_messages.show(&m_window, kAppTitle, text, MessageIcon::Error);
}

} // namespace torvanel::ui
