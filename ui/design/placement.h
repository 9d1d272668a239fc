#pragma once
// Where the design window opens: its place and size from the last run when they fit a
// screen, else beside the main window, where the screen has room; on a screen too small
// for both, where it covers the main window's entry fields least. The place and size it
// had are kept whenever it is hidden.

#include <QRect>
#include <QSize>

class QWidget;

namespace torvanel::ui {

class DesignHost;

// The room the design window is placed in, frame included.
struct DesignRoom {
    QRect area;    // the screen's available area
    QRect main;    // the main window
    QRect entries; // the main window's entry fields and its calculate button
    QSize first;   // the window's first size
    QSize least;   // the window's least size
};
// Where the design window opens when no place kept from the last run fits a screen.
QRect placeBeside(const DesignRoom& room);

class WindowPlace {
  public:
    // Places window, which stands beside the host's.
    WindowPlace(QWidget& window, DesignHost& host);

    // The place kept from the last run when it fits a screen, else beside the main window.
    void placeFirstTime();
    // Keeps the window's place and size for the next run.
    void save();

  private:
    QSize leastSize();
    void placeBesideMain();

    QWidget& m_window;
    DesignHost& m_host;
    QWidget& m_main; // the host's window
};

} // namespace torvanel::ui
