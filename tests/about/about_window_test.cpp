// The About window under real mouse and key events: the link's hover states and their
// boundary, the opening of the address, closing from the keyboard, and the position of
// the first and later showings.
#include "ui/about/F_About.h"
#include "ui/about/links.h"
#include "ui/about/recorders.h"
#include "ui/common/settings.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

using namespace torvanel;
using namespace torvanel::ui;

namespace {

// Follows the constant the program itself uses, so a changed address needs no edit here. It has to
// stay above kLitStatus, which is built from it: globals of one file are initialised in the order
// of their definitions.
const QString kAddress = QString::fromUtf8(settings::kAuthorUrl);
const QString kLitStatus = QStringLiteral(" Перейти на сайт ") + kAddress;

// Points in the window's client coordinates.
constexpr QPoint kBareSurface(20, 130);

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so every row
// starts from a newly built window whose link is idle and which has no earlier position. Tests of
// hovering and clicking show the window with showPlain; tests of closing, placement and reopening
// go through showModal, which runs their checks inside the modal loop. Events are sent to the
// native window, so Qt itself picks the widget that receives them.
class AboutWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void opensIdleWithTheFocusOnOk();
    void emblemShowsTheSurfaceThroughItsWhite();
    void hoverLightsTheLinkAndTheBareSurfaceDimsIt();
    void movesOverOtherControlsChangeNothing_data();
    void movesOverOtherControlsChangeNothing();
    void theLinksClosedRectangleKeepsItLit_data();
    void theLinksClosedRectangleKeepsItLit();
    void releaseOnTheLinkOpensTheAddress_data();
    void releaseOnTheLinkOpensTheAddress();
    void keysOnOk_data();
    void keysOnOk();
    void linkStateSurvivesClosingAndReopening();
    void firstShowingIsCentredOverTheMainWindow_data();
    void firstShowingIsCentredOverTheMainWindow();
    void laterShowingsOpenWhereTheWindowWasLeft();

  private:
    QLabel* link() const { return m_about->findChild<QLabel*>(QStringLiteral("LbURL")); }
    // The centre is in the coordinates of the widget's parent, so it serves as a point of the
    // window only for direct children. An unknown name gives (-1, -1), which lies on no control.
    QPoint centreOf(const char* name) const {
        auto* w = m_about->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->geometry().center() : QPoint(-1, -1);
    }
    // Null until the window has been shown once, so every mouse or key event has to come after
    // showPlain or from inside showModal.
    QWindow* window() const { return m_about->windowHandle(); }
    void moveTo(QPoint p) { QTest::mouseMove(window(), p); }
    void showPlain() {
        m_about->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_about));
    }
    // Shows the window modally over mainWindow, runs whileShown inside the modal showing
    // and makes sure the showing ends.
    void showModal(const QWidget& mainWindow, const std::function<void()>& whileShown) {
        // Queued before the modal call because that call does not return until the window closes;
        // the timer then fires inside its event loop. Capturing by reference holds for the same
        // reason: whileShown outlives the showing.
        QTimer::singleShot(0, m_about, [&] {
            if (QTest::qWaitForWindowExposed(m_about)) whileShown();
            // A failed check in whileShown returns from that lambda only, so this line is still
            // reached and the modal loop ends. When whileShown has already closed the window,
            // nothing is left to do.
            if (m_about->isVisible()) m_about->done(QDialog::Rejected);
        });
        m_about->showModalOver(mainWindow);
    }
    // The rectangle is the client area, without the frame. The window has to be exposed before the
    // frame is read from it.
    static void placeMain(QWidget& mainWindow, QRect client) {
        mainWindow.setGeometry(client);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    }

    // One recorder serves the whole run and is handed to each new window, hence the clearing in
    // init. The window is deleted in cleanup, before the recorder goes.
    RecordingOpener m_opener;
    TFAbout* m_about = nullptr;
};

void AboutWindowTest::init() {
    m_opener.opened.clear();
    m_about = new TFAbout(m_opener);
}

void AboutWindowTest::cleanup() {
    delete m_about;
    m_about = nullptr;
}

void AboutWindowTest::opensIdleWithTheFocusOnOk() {
    QWidget mainWindow;
    placeMain(mainWindow, {100, 80, 775, 458});
    showModal(mainWindow, [&] {
        QCOMPARE(m_about->windowTitle(), QStringLiteral(" О программе"));
        QCOMPARE(m_about->size(), QSize(353, 174));
        QCOMPARE(m_about->focusWidget(), m_about->findChild<QPushButton*>(QStringLiteral("Button1")));
        // OK is the only stop: Tab stays on it.
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(m_about->focusWidget()->objectName(), QStringLiteral("Button1"));
        QCOMPARE(link()->text(), kAddress);
        // The label's palette and the window's own linkColor are compared separately here and in
        // the hover tests, so the colour on screen and the reported state cannot drift apart
        // unnoticed.
        QCOMPARE(link()->palette().color(QPalette::WindowText), TFAbout::kNavy);
        QCOMPARE(m_about->linkColor(), QColor(0, 0, 128));
        QCOMPARE(m_about->statusText(), QString());
        // The link shows the hand pointer, as the forum banners do.
        QCOMPARE(link()->cursor().shape(), Qt::PointingHandCursor);
    });
}

void AboutWindowTest::emblemShowsTheSurfaceThroughItsWhite() {
    showPlain();
    const QImage shot = m_about->grab().toImage();
    const QColor surface = m_about->palette().color(QPalette::Button);
    // The picture is read at client coordinates, which match its pixels at a device pixel ratio of
    // 1.
    QCOMPARE(shot.pixelColor(kBareSurface), surface);
    const QPoint emblem = m_about->findChild<QWidget*>(QStringLiteral("Image1"))->pos();
    QCOMPARE(emblem, QPoint(12, 10));
    // The emblem's white background (its bottom-left pixel) is see-through; its picture is not.
    QCOMPARE(shot.pixelColor(emblem + QPoint(0, 95)), surface);
    // The middle of the emblem must differ from both the surface and white: an emblem that was not
    // drawn would show the first, an unmasked blank one the second.
    QVERIFY(shot.pixelColor(emblem + QPoint(48, 48)) != surface);
    QVERIFY(shot.pixelColor(emblem + QPoint(48, 48)) != QColor(Qt::white));
}

void AboutWindowTest::hoverLightsTheLinkAndTheBareSurfaceDimsIt() {
    showPlain();
    moveTo(centreOf("LbURL"));
    QCOMPARE(m_about->linkColor(), QColor(255, 0, 0));
    QCOMPARE(link()->palette().color(QPalette::WindowText), TFAbout::kRed);
    QCOMPARE(m_about->statusText(), kLitStatus);
    // Repeated moves over the lit link keep it as it is.
    moveTo(centreOf("LbURL") + QPoint(3, 1));
    QCOMPARE(m_about->linkColor(), TFAbout::kRed);
    QCOMPARE(m_about->statusText(), kLitStatus);

    moveTo(kBareSurface);
    QCOMPARE(m_about->linkColor(), TFAbout::kNavy);
    QCOMPARE(link()->palette().color(QPalette::WindowText), TFAbout::kNavy);
    QCOMPARE(m_about->statusText(), QString());
}

void AboutWindowTest::movesOverOtherControlsChangeNothing_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"Image1", "Label1", "Label2", "Label3", "Button1", "StatusBar1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void AboutWindowTest::movesOverOtherControlsChangeNothing() {
    QFETCH(QString, control);
    showPlain();
    const QPoint over = centreOf(control.toLatin1().constData());
    // Makes sure the point hits a control. On the bare surface the move would dim the link and
    // test something else.
    QVERIFY(m_about->childAt(over) != nullptr);

    // Lit stays lit...
    moveTo(centreOf("LbURL"));
    moveTo(over);
    QCOMPARE(m_about->linkColor(), TFAbout::kRed);
    QCOMPARE(m_about->statusText(), kLitStatus);
    // ...and idle stays idle.
    moveTo(kBareSurface);
    // The move over the bare surface has just dimmed the link, so this half starts idle and shows
    // that a control does not light it either.
    moveTo(over);
    QCOMPARE(m_about->linkColor(), TFAbout::kNavy);
    QCOMPARE(m_about->statusText(), QString());
}

// The corner is one pixel past the label, and that one extra column and row still count as the
// link. For a label at left 10 with width 100, the pixels are 10 to 109: x = 110 keeps it lit and
// x = 111 dims it.
void AboutWindowTest::theLinksClosedRectangleKeepsItLit_data() {
    QTest::addColumn<QPoint>("offset"); // from the label's bottom-right corner (left + width, top + height)
    QTest::addColumn<bool>("staysLit");
    QTest::newRow("column just right of the label") << QPoint(0, -8) << true;
    QTest::newRow("row just below the label") << QPoint(-20, 0) << true;
    QTest::newRow("corner just outside both") << QPoint(0, 0) << true;
    QTest::newRow("two columns right") << QPoint(1, -8) << false;
    QTest::newRow("two rows below") << QPoint(-20, 1) << false;
}

void AboutWindowTest::theLinksClosedRectangleKeepsItLit() {
    QFETCH(QPoint, offset);
    QFETCH(bool, staysLit);
    showPlain();
    const QRect r = link()->geometry();
    // QRect::right() and bottom() are one less than these sums, so using them would shift every
    // offset by a pixel.
    const QPoint p = QPoint(r.left() + r.width(), r.top() + r.height()) + offset;
    QCOMPARE(m_about->childAt(p), nullptr); // the window's own surface

    // Lighting the link first lets a row that expects red tell staying lit from never having been
    // lit.
    moveTo(r.center());
    moveTo(p);
    QCOMPARE(m_about->linkColor(), staysLit ? TFAbout::kRed : TFAbout::kNavy);
    QCOMPARE(m_about->statusText(), staysLit ? kLitStatus : QString());
}

void AboutWindowTest::releaseOnTheLinkOpensTheAddress_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("opens");
    QTest::newRow("left click") << "left" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
    QTest::newRow("double click releases twice") << "double" << 2;
    // Qt delivers the release to the widget that took the press, wherever the pointer is by then.
    // So a drag off the link still opens the address, and a drag onto it does not.
    QTest::newRow("pressed on the link, released off it") << "drag off" << 1;
    QTest::newRow("pressed elsewhere, released on the link") << "drag on" << 0;
}

void AboutWindowTest::releaseOnTheLinkOpensTheAddress() {
    QFETCH(QString, gesture);
    QFETCH(int, opens);
    showPlain();
    const QPoint on = centreOf("LbURL");
    moveTo(on);
    if (gesture == QLatin1String("left")) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, on);
    } else if (gesture == QLatin1String("right")) {
        QTest::mouseClick(window(), Qt::RightButton, {}, on);
    } else if (gesture == QLatin1String("middle")) {
        QTest::mouseClick(window(), Qt::MiddleButton, {}, on);
    } else if (gesture == QLatin1String("double")) {
        QTest::mouseDClick(window(), Qt::LeftButton, {}, on);
    } else if (gesture == QLatin1String("drag off")) {
        QTest::mousePress(window(), Qt::LeftButton, {}, on);
        QTest::mouseMove(window(), kBareSurface);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, kBareSurface);
    } else {
        QTest::mousePress(window(), Qt::LeftButton, {}, kBareSurface);
        QTest::mouseMove(window(), on);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, on);
    }
    QCOMPARE(int(m_opener.opened.size()), opens);
    for (const QString& target : m_opener.opened)
        QCOMPARE(target, kAddress);
    // Opening the address leaves the window up; closing is a matter for OK.
    QVERIFY(m_about->isVisible());
}

void AboutWindowTest::keysOnOk_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void AboutWindowTest::keysOnOk() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    QWidget mainWindow;
    placeMain(mainWindow, {100, 80, 775, 458});
    // Starts as true so that a showing in which the key was never sent fails the rows that expect
    // closing.
    bool visibleAfterKey = true;
    showModal(mainWindow, [&] {
        QTest::keyClick(window(), Qt::Key(key));
        visibleAfterKey = m_about->isVisible();
    });
    // The value was taken inside the showing, because showModal closes a window that Escape left
    // open; afterwards it is hidden in every row.
    QCOMPARE(visibleAfterKey, !closes);
    QVERIFY(!m_about->isVisible());
}

void AboutWindowTest::linkStateSurvivesClosingAndReopening() {
    QWidget mainWindow;
    placeMain(mainWindow, {100, 80, 775, 458});
    showModal(mainWindow, [&] {
        moveTo(centreOf("LbURL"));
        // The pointer leaves the window straight from the link; OK from the keyboard.
        QTest::keyClick(window(), Qt::Key_Space);
    });
    QVERIFY(!m_about->isVisible());
    // No move over the bare surface came before the closing, so nothing dimmed the link. The same
    // window object is shown again below and brings this state along.
    QCOMPARE(m_about->linkColor(), TFAbout::kRed);
    QCOMPARE(m_about->statusText(), kLitStatus);

    showModal(mainWindow, [&] {
        QCOMPARE(m_about->linkColor(), TFAbout::kRed);
        QCOMPARE(link()->palette().color(QPalette::WindowText), TFAbout::kRed);
        QCOMPARE(m_about->statusText(), kLitStatus);
        // The dimming has to happen here: the move to OK that follows changes nothing, and the
        // third showing then opens idle.
        moveTo(kBareSurface);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf("Button1"));
    });
    QCOMPARE(m_about->linkColor(), TFAbout::kNavy);
    QCOMPARE(m_about->statusText(), QString());
    showModal(mainWindow, [&] { QCOMPARE(m_about->linkColor(), TFAbout::kNavy); });
}

// The offscreen platform gives windows a frame of 2 pixels on every side: the About
// window's outer size is 357 x 178.
void AboutWindowTest::firstShowingIsCentredOverTheMainWindow_data() {
    QTest::addColumn<QRect>("mainClient");
    QTest::addColumn<QPoint>("expected");
    // Frame 98,78 779 x 462: 98 + 422 / 2, 78 + 284 / 2.
    QTest::newRow("centred") << QRect(100, 80, 775, 458) << QPoint(309, 220);
    // Frame 198,148 104 x 65: 198 + (-253) / 2 and 148 + (-113) / 2 truncate toward zero.
    QTest::newRow("smaller main window, truncated toward zero") << QRect(200, 150, 100, 61) << QPoint(72, 92);
    // Frame -102,298 404 x 304: -102 + 47 / 2 = -79, raised to 0, while 298 + 126 / 2 = 361 stays.
    // Each coordinate is limited by itself.
    QTest::newRow("negative x becomes 0") << QRect(-100, 300, 400, 300) << QPoint(0, 361);
    // Frame -302,-202 204 x 104: -302 - 76 = -378 and -202 - 37 = -239, both raised to 0.
    QTest::newRow("both negative become 0") << QRect(-300, -200, 200, 100) << QPoint(0, 0);
}

void AboutWindowTest::firstShowingIsCentredOverTheMainWindow() {
    QFETCH(QRect, mainClient);
    QFETCH(QPoint, expected);
    QWidget mainWindow;
    placeMain(mainWindow, mainClient);
    // The expected points count on a frame of 2 pixels a side; on a platform with another frame
    // this line fails first and names the cause.
    QCOMPARE(mainWindow.frameGeometry().size() - mainWindow.size(), QSize(4, 4));
    QPoint shownAt;
    showModal(mainWindow, [&] { shownAt = m_about->frameGeometry().topLeft(); });
    QCOMPARE(shownAt, expected);
}

void AboutWindowTest::laterShowingsOpenWhereTheWindowWasLeft() {
    QWidget mainWindow;
    placeMain(mainWindow, {100, 80, 775, 458});
    showModal(mainWindow, [&] { m_about->move(40, 500); }); // moved by the user
    // Centring again would now give (811, 162), well away from where the window was left.
    mainWindow.move(600, 20);
    QPoint shownAt;
    showModal(mainWindow, [&] { shownAt = m_about->frameGeometry().topLeft(); });
    QCOMPARE(shownAt, QPoint(40, 500));
    // A third showing catches a drift: a position kept for the client area but restored for the
    // frame would shift by 2 pixels each time.
    showModal(mainWindow, [&] { shownAt = m_about->frameGeometry().topLeft(); });
    QCOMPARE(shownAt, QPoint(40, 500));
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
