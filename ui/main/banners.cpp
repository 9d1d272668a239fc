/*
 * Turns pointer moves over the pages' banners into a frame and a status text, and a button release
 * into a link. The event methods find the page by comparing the watched object with the pointers
 * in m_sets, and frame changes go through showFrame, so the sets must be filled before the first
 * event.
 */
#include "ui/main/banners.h"

#include "texts/windows_texts.h"
#include "ui/about/links.h"
#include "ui/common/pictures.h"
#include "ui/common/qtext.h"
#include "ui/common/settings.h"

#include <QLabel>
#include <QMouseEvent>

namespace torvanel::ui {

Banners::Banners(LinkOpener& opener, QLabel& status, const std::array<BannerSet, kPageCount>& sets)
    : m_opener(opener), m_status(status), m_sets(sets) {}

void Banners::showFrame(int n, bool show) {
    if (n < 1 || n > kPageCount) return;
    FrameShape* frame = m_sets[static_cast<std::size_t>(n - 1)].frame;
    // isHidden() is the frame's own flag, so this also holds on a page that is not on show.
    if (frame->isHidden() == show) frame->setVisible(show);
    const QString status =
        show ? qtext(texts::kStatusLinkPrefix) + QString::fromUtf8(settings::kForumUrl) : QString();
    if (m_status.text() != status) m_status.setText(status);
}

bool Banners::pointerMoved(const QObject* watched, QPoint pos) {
    for (int n = 1; n <= kPageCount; ++n) {
        const BannerSet& set = m_sets[static_cast<std::size_t>(n - 1)];
        if (watched == set.banner) {
            showFrame(n, true);
            return true;
        }
        if (watched == set.group) {
            // Pos in the group's coordinates, as the frame's geometry.
            if (!insideClosed(set.frame->geometry(), pos)) showFrame(n, false);
            return true;
        }
    }
    return false;
}

bool Banners::buttonReleased(const QObject* watched, const QEvent& event) {
    for (const BannerSet& set : m_sets)
        if (watched == set.banner) {
            // The cast is unchecked: event must be a mouse event.
            ProcLink(m_opener, static_cast<const QMouseEvent&>(event).button(),
                     QString::fromUtf8(settings::kForumUrl));
            return true;
        }
    return false;
}

bool Banners::inSizesGroup(const QWidget* w) const {
    // Only direct children of a group count.
    for (const BannerSet& set : m_sets)
        if (w->parentWidget() == set.group) return true;
    return false;
}

} // namespace torvanel::ui
