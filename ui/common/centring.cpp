#include "ui/common/centring.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace torvanel::ui {

QPoint centredTopLeft(QSize outer, QRect area) {
    const int x = (area.width() - outer.width()) / 2;
    const int y = (area.height() - outer.height()) / 2;
    return {area.x() + std::max(x, 0), area.y() + std::max(y, 0)};
}

FrameCentring::FrameCentring(QWidget& window, std::function<QRect()> area)
    : QObject(&window), m_window(window), m_area(std::move(area)) {
    window.installEventFilter(this);
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        checkFrame();
        if (++m_polls < kPolls) return;
        m_poll.stop();
        m_settled = true;
    });
}

QRect FrameCentring::placeInside(QMargins frame) const {
    // The outer size from the window's own size and the frame as the window manager
    // reports it now; the widget's cached frame geometry can lag behind that report.
    const QSize size = m_window.size();
    return {centredTopLeft(size.grownBy(frame), m_area()) + QPoint(frame.left(), frame.top()), size};
}

void FrameCentring::centre() {
    const QWindow* handle = m_window.windowHandle();
    place(handle ? handle->frameMargins() : QMargins());
}

void FrameCentring::place(QMargins frame) {
    m_placedWith = frame;
    m_placedSize = m_window.size();
    const QRect inside = placeInside(frame);
    if (m_window.geometry() == inside) return;
    if (frame.isNull()) {
        // No frame known: the window's corner is the frame's.
        m_window.move(inside.topLeft());
    } else {
        // Placed by the window itself, inside the frame: the position then means the same
        // to every window manager, whatever it takes a window's position to be.
        m_window.setGeometry(inside);
    }
}

void FrameCentring::checkFrame() {
    const QWindow* handle = m_window.windowHandle();
    if (m_settled || !m_window.isVisible() || !handle) return;
    const QMargins frame = handle->frameMargins();
    // Only a frame or a size other than the ones the window was last placed for makes
    // that place wrong. Any other move is the window manager's or the user's, and stays:
    // a window dragged away in its first moments is not pulled back.
    if (frame == m_placedWith && m_window.size() == m_placedSize) return;
    if (m_corrections >= kMaxCorrections) return;
    ++m_corrections;
    place(frame);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || m_settled) return false;
    switch (event->type()) {
    case QEvent::Show:
        centre();
        // The window manager frames the window after it is mapped and tells the frame
        // without moving the window itself: look for it over the first moments.
        m_polls = 0;
        m_poll.start();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        checkFrame();
        break;
    default:
        break;
    }
    return false;
}

} // namespace torvanel::ui
