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
}

void FrameCentring::centre() {
    // A window's position is that of its frame; frameGeometry() is the window's own
    // geometry while the frame is not known.
    const QPoint at = centredTopLeft(m_window.frameGeometry().size(), m_area());
    if (m_window.frameGeometry().topLeft() != at) m_window.move(at);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || m_frameKnown) return false;
    switch (event->type()) {
    case QEvent::Show:
        centre();
        break;
    case QEvent::Move:
    case QEvent::Resize: {
        const QWindow* handle = m_window.windowHandle();
        if (m_window.isVisible() && handle && !handle->frameMargins().isNull()) {
            m_frameKnown = true;
            centre();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace torvanel
