#pragma once
// The page control of the main window: one page per labyrinth layout, with a tab row
// that may hide tabs (T3 and T4 exist with all their controls but are not shown). The
// page control takes the focus only by a click on a tab, never by the Tab key. Its keys
// select only shown tabs: the arrows, Home and End on the focused tab row (without
// wrapping); Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp anywhere on the page
// control (wrapping). The wheel does not turn the pages.

#include <QTabWidget>

class QKeyEvent;

namespace torvanel::ui {

class PageTabs final : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageTabs(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A key that turns the pages: the page is selected and true returned.
    bool pageKey(bool onPageControl, QKeyEvent* event);
};

} // namespace torvanel::ui
