#include "centring.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace torvanel {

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

void FrameCentring::centre() {
    // A window's position is that of its frame; frameGeometry() is the window's own
    // geometry while the frame is not known.
    const QWindow* handle = m_window.windowHandle();
    m_placedWith = handle ? handle->frameMargins() : QMargins();
    const QPoint at = centredTopLeft(m_window.frameGeometry().size(), m_area());
    if (m_window.frameGeometry().topLeft() != at) m_window.move(at);
}

void FrameCentring::checkFrame() {
    const QWindow* handle = m_window.windowHandle();
    if (m_settled || !m_window.isVisible() || !handle) return;
    const QMargins frame = handle->frameMargins();
    // Only a frame other than the one the window was last placed for makes that place
    // wrong. Any other move is the window manager's or the user's, and stays: a window
    // dragged away in its first moments is not pulled back.
    if (frame == m_placedWith) return;
    m_placedWith = frame;
    if (m_corrections >= kMaxCorrections) return;
    ++m_corrections;
    // Placed by the window itself, inside the frame: the position then means the same to
    // every window manager, whatever it takes a window's position to be.
    const QRect inside(centredTopLeft(m_window.frameGeometry().size(), m_area()) +
                           QPoint(frame.left(), frame.top()),
                       m_window.size());
    if (m_window.geometry() != inside) m_window.setGeometry(inside);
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

} // namespace torvanel
