// Where the design window opens, and keeping its place for the next run.
#include "ui/design/placement.h"

#include "ui/common/settings_store.h"
#include "ui/design/design_host.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace torvanel::ui {
namespace {

// The first size of the window, px: room for the fields and five charts.
constexpr QSize kFirstSize(1100, 720);

const QString kX = QStringLiteral("design/x");
const QString kY = QStringLiteral("design/y");
const QString kWidth = QStringLiteral("design/width");
const QString kHeight = QStringLiteral("design/height");

int overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

} // namespace

QRect placeBeside(const DesignRoom& room) {
    const QRect& area = room.area;
    const int widest = std::max(room.least.width(), std::min(room.first.width(), area.width()));
    const int height = std::max(room.least.height(), std::min(room.first.height(), area.height()));
    const int y = std::clamp(room.main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height));
    const auto at = [&](int x, int width) { return QRect(x, y, width, height); };

    // Beside the main window: on the side with room for the first size, else on the side
    // with more room when it holds the least size.
    const int right = area.right() - room.main.right();
    const int left = room.main.left() - area.left();
    if (right >= widest) return at(room.main.right() + 1, widest);
    if (left >= widest) return at(room.main.left() - widest, widest);
    if (std::max(right, left) >= room.least.width())
        return right >= left ? at(room.main.right() + 1, right) : at(room.main.left() - left, left);

    // Over the main window: where it covers the entry fields least, then as wide as it
    // can be, then covering the main window least.
    const int rightOfFields = area.right() - room.entries.right();
    const int leftOfFields = room.entries.left() - area.left();
    std::vector<int> widths{widest, room.least.width()};
    for (int w : {rightOfFields, leftOfFields})
        if (w >= room.least.width() && w <= widest) widths.push_back(w);
    QRect best;
    std::tuple<int, int, int> bestScore{};
    for (int w : widths) {
        const int lastX = std::max(area.left(), area.right() + 1 - w);
        for (int x : {area.left(), lastX, room.entries.right() + 1, room.entries.left() - w}) {
            const QRect r = at(std::clamp(x, area.left(), lastX), w);
            const std::tuple<int, int, int> score{overlap(r, room.entries), -w, overlap(r, room.main)};
            if (best.isNull() || score < bestScore) {
                best = r;
                bestScore = score;
            }
        }
    }
    return best;
}

WindowPlace::WindowPlace(QWidget& window, DesignHost& host)
    : m_window(window), m_host(host), m_main(host.hostWindow()) {}

QSize WindowPlace::leastSize() {
    // The layout's own least size, which the window keeps whatever it is given.
    m_window.layout()->activate();
    return m_window.minimumSizeHint().expandedTo(m_window.minimumSize());
}

void WindowPlace::placeFirstTime() {
    const SettingsStore settings;
    const auto x = settings.number(kX), y = settings.number(kY);
    const auto w = settings.number(kWidth), h = settings.number(kHeight);
    const QSize least = leastSize();
    if (x && y && w && h && std::abs(*x) < 1e6 && std::abs(*y) < 1e6 && *w >= least.width() &&
        *h >= least.height() && *w < 1e5 && *h < 1e5) {
        const QPoint place{int(*x), int(*y)};
        const QSize size{int(*w), int(*h)};
        // The frame the window system adds, taken to be the main window's.
        const QSize frame = m_main.frameGeometry().size() - m_main.size();
        const QRect outer(place, size + frame);
        const auto screens = QGuiApplication::screens();
        if (std::any_of(screens.begin(), screens.end(),
                        [&](const QScreen* s) { return s->availableGeometry().contains(outer); })) {
            m_window.resize(size);
            m_window.move(place);
            return;
        }
    }
    placeBesideMain();
}

void WindowPlace::placeBesideMain() {
    const QScreen* s = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    const QSize frame = m_main.frameGeometry().size() - m_main.size();
    DesignRoom room;
    room.area = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
    room.main = m_main.frameGeometry();
    room.entries = m_host.entriesArea();
    room.first = kFirstSize + frame;
    room.least = leastSize() + frame;
    const QRect outer = placeBeside(room);
    m_window.resize(outer.size() - frame);
    m_window.move(outer.topLeft());
}

void WindowPlace::save() {
    SettingsStore settings;
    settings.remove(QStringLiteral("design/geometry")); // the form of earlier versions
    settings.setValue(kX, m_window.x());
    settings.setValue(kY, m_window.y());
    settings.setValue(kWidth, m_window.width());
    settings.setValue(kHeight, m_window.height());
}

} // namespace torvanel::ui
