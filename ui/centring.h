#pragma once
// Placing a top-level window in the middle of an area by its outer size, the frame the
// window manager adds included. That frame is known only once the window is mapped:
// the window is first placed by its own size (a frame not yet known counts as none), and
// placed once more on the first move or resize after which the window manager has
// reported the frame. Without a window manager there is no frame and no second move.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace torvanel {

// The top-left corner that centres an outer size in area: each half-difference truncated
// toward zero, and never left of or above the area's own corner.
QPoint centredTopLeft(QSize outer, QRect area);

// Keeps window centred in area() from its first showing until its frame is known. It
// watches the window's events and is a child of the window.
class FrameCentring final : public QObject {
    Q_OBJECT
  public:
    FrameCentring(QWidget& window, std::function<QRect()> area);

    // Places the window by what is known of its frame now.
    void centre();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_window;
    std::function<QRect()> m_area;
    bool m_frameKnown = false;
};

} // namespace torvanel
