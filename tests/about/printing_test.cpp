// Printing a window's image: the printed size, and a real printout into a PDF file checked
// with poppler's tools (one page with the job's title, the image at the top-left of the
// printable area, at the printer's resolution over the screen's).
#include "texts/version.h"
#include "ui/common/printing.h"

#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>

using namespace torvanel;
using namespace torvanel::ui;

namespace {

// The program's standard output; nothing when it fails.
std::optional<QString> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A 775 x 438 window in dark blue with a red child, a green child that is hidden, and
// never shown on screen itself.
struct Area {
    QWidget window;
    QWidget* shown = new QWidget(&window);
    QWidget* hidden = new QWidget(&window);

    Area() {
        window.resize(775, 438);
        paint(&window, QColor(0, 0, 96));
        shown->setGeometry(96, 96, 192, 96);
        paint(shown, Qt::red);
        hidden->setGeometry(384, 192, 192, 96);
        paint(hidden, Qt::green);
        hidden->hide();
    }
    static void paint(QWidget* w, const QColor& color) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, color);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
};

bool isWhite(QRgb c) {
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
  private slots:
    void printedSizeRoundsHalvesUp_data();
    void printedSizeRoundsHalvesUp();
    void printsTheImageAtTheTopLeftOfThePrintableArea();
    void reportsAJobThatCannotStart();
    void printoutTakesTheUsersPermissions();
};

void PrintingTest::printedSizeRoundsHalvesUp_data() {
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("printerDpiX");
    QTest::addColumn<int>("printerDpiY");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("main window at 600 dpi") << QSize(775, 438) << 600 << 600 << 96 << QSize(4844, 2738);
    QTest::newRow("halves go up, not to even") << QSize(5, 1) << 48 << 48 << 96 << QSize(3, 1);
    QTest::newRow("below a half goes down") << QSize(10, 10) << 101 << 99 << 96 << QSize(11, 10);
    QTest::newRow("each side its own resolution") << QSize(96, 96) << 300 << 600 << 96 << QSize(300, 600);
    QTest::newRow("equal resolutions") << QSize(775, 438) << 96 << 96 << 96 << QSize(775, 438);
    QTest::newRow("large sizes do not overflow")
        << QSize(300000, 1) << 9600 << 9600 << 96 << QSize(30000000, 100);
}

void PrintingTest::printedSizeRoundsHalvesUp() {
    QFETCH(QSize, pixels);
    QFETCH(int, printerDpiX);
    QFETCH(int, printerDpiY);
    QFETCH(int, screenDpi);
    QFETCH(QSize, expected);
    QCOMPARE(printedSize(pixels, printerDpiX, printerDpiY, screenDpi), expected);
}

void PrintingTest::printsTheImageAtTheTopLeftOfThePrintableArea() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));

    Area area;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setDocName(printJobTitle());
    QVERIFY(printWidgetImage(area.window, printer));

    const auto info = run(QStringLiteral(PDFINFO), {pdf});
    QVERIFY(info.has_value());
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(*info));
    // The PDF made in memory keeps the job's title: the program and the version of this
    // build in capitals, then the credit.
    const QString program = QString::fromUtf8(version::kProgram.data(), qsizetype(version::kProgram.size()));
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)\\n")).match(*info);
    QVERIFY2(title.hasMatch(), qPrintable(*info));
    QCOMPARE(title.captured(1), printJobTitle());
    QVERIFY2(printJobTitle().startsWith(program.toUpper() + u' '), qPrintable(printJobTitle()));

    QVERIFY(run(QStringLiteral(PDFTOPPM),
                {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}));
    // An A4 page at 600 dpi is larger than the image reader's default limit.
    QImageReader::setAllocationLimit(512);
    const QImage page =
        QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());

    // The bounding box of everything that is not white paper.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (isWhite(line[x])) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const QRect box(QPoint(left, top), QPoint(right, bottom));

    const int screenDpi = area.window.logicalDpiX();
    const QSize expected = printedSize(QSize(775, 438), 600, 600, screenDpi);
    if (screenDpi == 96) QCOMPARE(expected, QSize(4844, 2738));
    const QPoint origin = printer.pageLayout().paintRectPixels(600).topLeft();
    QVERIFY(origin.x() > 0 && origin.y() > 0);

    auto near = [](int actual, int wanted) { return std::abs(actual - wanted) <= 1; };
    const QString found = QStringLiteral("box %1,%2 %3x%4, expected %5,%6 %7x%8")
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height())
                              .arg(origin.x())
                              .arg(origin.y())
                              .arg(expected.width())
                              .arg(expected.height());
    QVERIFY2(near(box.x(), origin.x()) && near(box.y(), origin.y()), qPrintable(found));
    QVERIFY2(near(box.width(), expected.width()) && near(box.height(), expected.height()), qPrintable(found));

    // The visible child is drawn at its place, scaled; the hidden one is not drawn at all.
    auto at = [&](QPoint windowPixel) {
        return page.pixelColor(origin + windowPixel * expected.width() / 775);
    };
    const QColor red = at(QPoint(192, 144));
    QVERIFY2(red.red() > 200 && red.green() < 60 && red.blue() < 60, qPrintable(red.name()));
    const QColor behindHidden = at(QPoint(480, 240));
    QVERIFY2(behindHidden.green() < 60 && behindHidden.blue() > 60, qPrintable(behindHidden.name()));
}

void PrintingTest::reportsAJobThatCannotStart() {
    Area area;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("torvanel-no-such-dir/x/window.pdf")));
    QVERIFY(!printWidgetImage(area.window, printer));
}

// A printout is made in a private temporary file; the file the user gets is readable as
// the umask allows, and a file printed over keeps its permissions.
void PrintingTest::printoutTakesTheUsersPermissions() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);

    const mode_t previous = ::umask(022);
    Area area;
    for (const QString& path : {fresh, kept}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(printWidgetImage(area.window, printer));
    }
    ::umask(previous);

    auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(~0u);
    };
    QCOMPARE(mode(fresh), mode_t(0644));
    QCOMPARE(mode(kept), mode_t(0640));
}

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
