#include "ui/main/page_tabs.h"

#include <QKeyEvent>
#include <QTabBar>

namespace torvanel::ui {

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) {
    // The tab widget passes its policy on to its tab bar, so the bar's own policy is set last.
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::ClickFocus);
    tabBar()->setObjectName(QStringLiteral("PControl1Tabs"));
    // Installed first: the main window's filter, installed later, sees every event before
    // this one (Tab and Shift+Tab move between the window's controls there).
    installEventFilter(this);
    tabBar()->installEventFilter(this);
}

bool PageTabs::eventFilter(QObject* watched, QEvent* event) {
    const bool onPageControl = watched == this;
    if (!onPageControl && watched != tabBar()) return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return pageKey(onPageControl, static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
        return !onPageControl;
    default:
        return QTabWidget::eventFilter(watched, event);
    }
}

namespace {

// Where a key moves the page: by step pages (none: 0) from the page from, going round the
// ends when wrap. Ctrl with Tab, Backtab, PageDown or PageUp go round; the arrows, Home
// and End move only on the tab bar, and stop at the ends.
struct PageMove {
    int step = 0;
    bool wrap = false;
    int from = 0;
};

PageMove pageMove(const QKeyEvent& event, bool onPageControl, int current, int total) {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const PageMove none{0, false, current};
    switch (event.key()) {
    case Qt::Key_Tab:
        return ctrl ? PageMove{shift ? -1 : 1, true, current} : none;
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
        return ctrl ? PageMove{-1, true, current} : none;
    case Qt::Key_PageDown:
        return ctrl ? PageMove{1, true, current} : none;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return onPageControl ? none : PageMove{-1, false, current};
    case Qt::Key_Right:
    case Qt::Key_Down:
        return onPageControl ? none : PageMove{1, false, current};
    case Qt::Key_Home:
        return onPageControl ? none : PageMove{1, false, -1};
    case Qt::Key_End:
        return onPageControl ? none : PageMove{-1, false, total};
    default:
        return none;
    }
}

} // namespace

bool PageTabs::pageKey(bool onPageControl, QKeyEvent* event) {
    const int total = count();
    const int current = currentIndex();
    const PageMove move = pageMove(*event, onPageControl, current, total);
    if (move.step == 0) return false;
    for (int i = 1; i <= total; ++i) {
        int candidate = move.from + move.step * i;
        if (move.wrap) candidate = (candidate % total + total) % total;
        if (candidate < 0 || candidate >= total) break;
        if (candidate == current) break;
        if (isTabVisible(candidate) && isTabEnabled(candidate)) {
            setCurrentIndex(candidate);
            break;
        }
    }
    event->accept();
    return true;
}

} // namespace torvanel::ui
