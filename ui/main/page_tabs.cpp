#include "page_tabs.h"

#include <QKeyEvent>
#include <QTabBar>

namespace torvanel {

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

bool PageTabs::pageKey(bool onPageControl, QKeyEvent* event) {
    const int total = count();
    const int current = currentIndex();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    bool wrap = false;
    int from = current;
    switch (event->key()) {
    case Qt::Key_Tab:
        if (ctrl) {
            step = (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
            wrap = true;
        }
        break;
    case Qt::Key_Backtab:
        if (ctrl) {
            step = -1;
            wrap = true;
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            step = 1;
            wrap = true;
        }
        break;
    case Qt::Key_PageUp:
        if (ctrl) {
            step = -1;
            wrap = true;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!onPageControl) step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!onPageControl) step = 1;
        break;
    case Qt::Key_Home:
        if (!onPageControl) {
            step = 1;
            from = -1;
        }
        break;
    case Qt::Key_End:
        if (!onPageControl) {
            step = -1;
            from = total;
        }
        break;
    default:
        break;
    }
    if (step == 0) return false;
    for (int i = 1; i <= total; ++i) {
        int candidate = from + step * i;
        if (wrap) candidate = (candidate % total + total) % total;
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

} // namespace torvanel
