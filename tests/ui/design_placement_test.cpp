// Where the design window opens, on the screen the test runs on (the offscreen platform
// with a screen of 1920 x 1080 or 1024 x 768): inside the screen; beside the main window
// when the screen has room for both; else covering the main window's entry fields no more
// than a window of its least width must; never over "Рассчитать !" when it need not. A
// place and size kept from the last run are used only when they fit the screen.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

int overlapX(const QRect& a, const QRect& b) {
    return std::max(0, std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1);
}

// The entry fields and the calculate button on the screen.
QRect entries(const Harness& h) {
    QRect area;
    for (const char* name : {"GroupBox5", "GroupBox4", "GroupBox3"}) {
        QWidget* w = h.widget(name);
        area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return area;
}

} // namespace

class DesignPlacementTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid());
        keepSettingsIn(m_settings);
    }
    void init() { forgetSettings(); }

    void firstPlace() {
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        const QRect screen = d.screen()->availableGeometry();
        const QRect frame = d.frameGeometry();
        const QRect main = h.window->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
        const int least =
            d.minimumSize().expandedTo(d.minimumSizeHint()).width() + (frame.width() - d.width());
        if (std::max(screen.right() - main.right(), main.left() - screen.left()) >= least) {
            QVERIFY(!frame.intersects(main));
            return;
        }
        const QRect fields = entries(h);
        const int room = std::max(screen.right() - fields.right(), fields.left() - screen.left());
        QCOMPARE(overlapX(frame, fields), std::max(0, least - room));
        QWidget* calculate = h.widget("ButCalc");
        const QRect button(calculate->mapToGlobal(QPoint(0, 0)), calculate->size());
        if (room >= least) QVERIFY(!frame.intersects(button));
    }

    void keptPlaceOnlyWhenItFits() {
        QSize least;
        {
            Harness h;
            DesignWindow& d = openDesign(h, kDrawingTab);
            least = d.minimumSize().expandedTo(d.minimumSizeHint());
        }
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        const struct {
            QRect kept;
            bool used;
        } cases[] = {
            {QRect(QPoint(10, 20), least), true},
            {QRect(QPoint(0, 0), QSize(32767, 32767)), false},
            {QRect(QPoint(screen.width() - least.width() / 2, 0), least), false},
            {QRect(QPoint(-5000, 10), least), false},
        };
        for (const auto& c : cases) {
            {
                QSettings kept = settingsFile();
                kept.setValue("design/x", c.kept.x());
                kept.setValue("design/y", c.kept.y());
                kept.setValue("design/width", c.kept.width());
                kept.setValue("design/height", c.kept.height());
            }
            Harness h;
            DesignWindow& d = openDesign(h, kDrawingTab);
            QCOMPARE(d.geometry().size() == c.kept.size() && d.pos() == c.kept.topLeft(), c.used);
            QVERIFY(d.screen()->availableGeometry().contains(d.frameGeometry()));
            forgetSettings();
        }
    }
};

QTEST_MAIN(DesignPlacementTest)
#include "design_placement_test.moc"
