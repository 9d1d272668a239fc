#include "printing.h"

#include "version.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

bool printOnPrinter(QWidget& area, QPrinter& printer);

// The permission bits of an existing file, or those a new file gets under the umask.
mode_t permissionsFor(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A printout into a file is written to a new file beside it and renamed over it once it
// is complete: a target that cannot be written whole (a full disk, a device such as
// /dev/full, a folder that cannot take a new file) is a failure and is left as it was.
bool printIntoFile(QWidget& area, QPrinter& printer, const QString& target) {
    QFileInfo info(target);
    // A device, a pipe or a folder cannot be replaced by a printout; a link is followed to
    // the file it names.
    if (info.exists() && !info.isFile()) return false;
    if (info.isSymLink()) info = QFileInfo(info.canonicalFilePath());
    const QString destination = info.absoluteFilePath();
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open()) return false;
    // The PDF writer opens the file by its name; it must find it closed.
    part.close();
    printer.setOutputFileName(part.fileName());
    bool ok = printOnPrinter(area, printer);
    printer.setOutputFileName(target);
    if (ok) {
        // The writer does not report failed writes: the file must end with the PDF's
        // end-of-file marker, and reach the disk, to count as written whole.
        QFile written(part.fileName());
        ok = written.open(QIODevice::ReadWrite) && written.size() > 0 &&
             written.seek(std::max<qint64>(0, written.size() - 32)) && written.readAll().contains("%%EOF") &&
             ::fsync(written.handle()) == 0;
        written.close();
    }
    if (ok) {
        const QByteArray from = QFile::encodeName(part.fileName());
        const QByteArray to = QFile::encodeName(destination);
        // The temporary file is private to the user; the printout takes the permissions
        // of the file it replaces, or those of any new file the user makes.
        ok = ::chmod(from.constData(), permissionsFor(to)) == 0 &&
             ::rename(from.constData(), to.constData()) == 0;
    }
    if (ok) part.setAutoRemove(false);
    return ok;
}

bool printOnPrinter(QWidget& area, QPrinter& printer) {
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

} // namespace

bool printWidgetImage(QWidget& area, QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printIntoFile(area, printer, printer.outputFileName());
    return printOnPrinter(area, printer);
}

QString printJobTitle() {
    return QString::fromUtf8(version::kPrintTitle.data(), qsizetype(version::kPrintTitle.size()));
}

} // namespace torvanel
