#pragma once
// Placing a top-level window in the middle of an area by its outer size, the frame the
// window manager adds included. That frame is known only once the window is mapped:
// the window is first placed by its own size (a frame not yet known counts as none), and
// placed again as soon as the window manager has reported the frame (looked for on every
// move, resize, paint and activation and for up to ten seconds after the first showing,
// as a busy window manager may take its time). It is placed again only when the frame or
// the size it was placed for changes, so a move by the user or the window manager is
// never undone.
// Without a window manager there is no frame and no move.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <functional>

class QWidget;

namespace torvanel::ui {

// The top-left corner that centres an outer size in area: each half-difference truncated
// toward zero, and never left of or above the area's own corner.
QPoint centredTopLeft(QSize outer, QRect area);

// Keeps window centred in area() over the first moments after its first showing. It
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
    // Places the window again when the window manager has told a frame other than the
    // one the window was last placed for.
    void checkFrame();
    // Where the window itself (frame excluded) stands when its outer rectangle, with the
    // given frame, is in the middle of the area.
    QRect placeInside(QMargins frame) const;
    // Centres the window for the given frame and remembers what it was placed for.
    void place(QMargins frame);

    static constexpr int kPollInterval = 100; // ms between two looks at the frame
    static constexpr int kPolls = 100;        // looks after the first showing: ten seconds
    static constexpr int kMaxCorrections = 5; // moves for a changed frame

    QWidget& m_window;
    std::function<QRect()> m_area;
    QTimer m_poll;
    int m_polls = 0;
    int m_corrections = 0;
    QMargins m_placedWith;  // the frame the window's place was last worked out for
    QSize m_placedSize;     // and the window's size then
    bool m_settled = false; // the first moments are over: the window is left alone
};

} // namespace torvanel::ui
