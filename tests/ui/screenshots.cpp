// The pictures of the design window for the README and docs/, made by the real windows on
// the offscreen platform (scripts/screenshots.sh runs it): the drawing and sheets tabs and
// the response of the worked example, the list of the installed drivers filtered, and the
// response with a measured curve laid over it. Not a test: ctest does not run it.
//
//     ui_screenshots FOLDER
#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "ui/design/design_window.h"
#include "ui/response/interface/response_page_interface.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

// Where the pictures go.
QString g_out;

// A window's own rendering saved as FOLDER/name.
void savePicture(QWidget& w, const char* name) {
    QTest::qWait(50);
    const QString file = QDir(g_out).filePath(QString::fromLatin1(name));
    QVERIFY2(w.grab().save(file), qPrintable(file));
    std::printf("%s\n", qPrintable(file));
}

} // namespace

class Screenshots : public QObject {
    Q_OBJECT
  private slots:
    // The three tabs of the worked example; the response of its driver: the drawn tuning
    // beside the target.
    void designTabs() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kDrawingTab);
        d.resize(1100, 720);
        savePicture(d, "design-drawing.png");
        d.tabs()->setCurrentIndex(kSheetsTab);
        savePicture(d, "design-sheets.png");
        d.tabs()->setCurrentIndex(kResponseTab);
        for (const auto& [name, value] :
             {std::pair{"EdFs", "28"}, {"EdQms", "5"}, {"EdQes", "0.45"}, {"EdVas", "80"}, {"EdRe", "3.5"}})
            typeInto(d, name, QString::fromLatin1(value));
        QTRY_VERIFY(d.responsePage()->lineSettled());
        d.findChild<QScrollArea*>(QStringLiteral("DriverScroll"))
            ->ensureWidgetVisible(d.findChild<QWidget*>(QStringLiteral("ButMatchTuning")));
        savePicture(d, "response.png");
    }

    // The list of the installed drivers filtered, and the worked example's response with
    // a measured curve laid over it.
    void drivers() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        d.resize(1100, 720);
        openPicker(d);
        typeFilter(d, QStringLiteral("dayton 12"));
        picker(d)->resize(900, 420);
        savePicture(*picker(d), "drivers-list.png");
        QTest::keyClick(picker(d)->findChild<QLineEdit*>(QStringLiteral("PickerFilter")), Qt::Key_Escape);

        QVERIFY(d.responsePage()->chooseDriver("DaytonAudio UM12-22").empty());
        QTemporaryDir dir;
        const QString frd = dir.filePath(QStringLiteral("measured.frd"));
        QByteArray bytes = "* a measurement at 1 m, 2.83 V\n";
        for (int f = 15; f <= 300; f = f * 23 / 20 + 1)
            bytes += QByteArray::number(f) + ' ' +
                     QByteArray::number(94 + 4 * std::tanh((f - 35) / 12.0) -
                                        10 * (f > 120) * std::log(f / 120.0)) +
                     " 0\n";
        QFile file(frd);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QVERIFY(d.responsePage()->overlay(frd.toStdString()).empty());
        QTRY_VERIFY(d.responsePage()->lineSettled());
        d.findChild<QScrollArea*>(QStringLiteral("DriverScroll"))
            ->ensureWidgetVisible(d.findChild<QWidget*>(QStringLiteral("ButRemoveOverlay")));
        savePicture(d, "response-overlay.png");
    }
};

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "ui_screenshots");
        return 2;
    }
    QApplication app(argc, argv);
    g_out = QDir(QFile::decodeName(argv[1])).absolutePath();
    if (!QDir().mkpath(g_out)) return 1;
    // The driver list installed in the build tree.
    qputenv("TORVANEL_DATA_DIR", BUILD_DATA_DIR);
    Screenshots pictures;
    char* testArgv[] = {argv[0], nullptr};
    return QTest::qExec(&pictures, 1, testArgv);
}

#include "screenshots.moc"
