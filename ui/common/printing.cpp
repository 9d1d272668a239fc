#include "ui/common/printing.h"

#include "texts/version.h"
#include "ui/common/save_file.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

#include <cstdint>

namespace torvanel::ui {

namespace {

// n * numerator / denominator to the nearest whole number, a half going up.
int scaleRounded(int n, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{n} * numerator;
    const std::int64_t twice = 2 * product + denominator;
    const std::int64_t d = 2 * std::int64_t{denominator};
    // Floor division, so that a negative product still rounds its halves up.
    std::int64_t q = twice / d;
    if ((twice % d != 0) && ((twice < 0) != (d < 0))) --q;
    return static_cast<int>(q);
}

} // namespace

QSize printedSize(QSize pixels, int printerDpiX, int printerDpiY, int screenDpi) {
    if (screenDpi <= 0) return {};
    return {scaleRounded(pixels.width(), printerDpiX, screenDpi),
            scaleRounded(pixels.height(), printerDpiY, screenDpi)};
}

namespace {

// Renders area (with its visible children) at the top-left of the device's printable
// area, scaled by the device's resolution over the screen's. The painter is ended in
// every case, also after a failure.
bool paintWidgetImage(QWidget& area, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;

    // The widgets draw themselves into an off-screen image: no screen grab, so a hidden or
    // covered window prints whole.
    QImage image(area.size(), QImage::Format_RGB32);
    bool ok = !image.isNull();
    if (ok) {
        image.fill(area.palette().color(area.backgroundRole()));
        area.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

        const QSize sizeX =
            printedSize(image.size(), device.logicalDpiX(), device.logicalDpiY(), area.logicalDpiX());
        const QSize sizeY =
            printedSize(image.size(), device.logicalDpiX(), device.logicalDpiY(), area.logicalDpiY());
        const QRect target(0, 0, sizeX.width(), sizeY.height());
        ok = target.isValid();
        if (ok) painter.drawImage(target, image);
    }
    const bool ended = painter.end();
    return ok && ended;
}

} // namespace

bool printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice& device)>& paint) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return printer.isValid() && paint(printer);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        if (!paint(pdf)) return false;
    }
    buffer.close();
    return !saveFile(printer.outputFileName(), buffer.data());
}

bool printWidgetImage(QWidget& area, QPrinter& printer) {
    printer.setFullPage(false); // the painter's origin is the printable area's top-left
    return printPages(printer, [&](QPagedPaintDevice& device) { return paintWidgetImage(area, device); });
}

QString printJobTitle() {
    return QString::fromUtf8(version::kPrintTitle.data(), qsizetype(version::kPrintTitle.size()));
}

} // namespace torvanel::ui
