#include "printing.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <cstdint>

namespace torvanel {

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

bool printWidgetImage(QWidget& area, QPrinter& printer) {
    if (!printer.isValid()) return false;
    printer.setFullPage(false); // the painter's origin is the printable area's top-left

    QPainter painter;
    if (!painter.begin(&printer)) return false;

    // The widgets draw themselves into an off-screen image: no screen grab, so a hidden or
    // covered window prints whole.
    QImage image(area.size(), QImage::Format_RGB32);
    bool ok = !image.isNull();
    if (ok) {
        image.fill(area.palette().color(area.backgroundRole()));
        area.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

        const QSize sizeX =
            printedSize(image.size(), printer.logicalDpiX(), printer.logicalDpiY(), area.logicalDpiX());
        const QSize sizeY =
            printedSize(image.size(), printer.logicalDpiX(), printer.logicalDpiY(), area.logicalDpiY());
        const QRect target(0, 0, sizeX.width(), sizeY.height());
        ok = target.isValid();
        if (ok) painter.drawImage(target, image);
    }
    // The job is ended in every case, also after a failure.
    const bool ended = painter.end();
    return ok && ended;
}

QString printJobTitle() {
    return QStringLiteral("TORVANEL 1.0 by the Torvanel project");
}

} // namespace torvanel
