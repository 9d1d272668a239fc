#pragma once
// The forum banners of the main window, one in each page's sizes group, with the thin
// frame around each. While the pointer is on a banner its frame shows and the status bar
// gives the forum's address; the pointer leaving the frame's area (taken as a closed
// rectangle) within the group hides both again. The left button released on a banner
// opens the forum.

#include "calc/controls.h"

#include <QPoint>

#include <array>

class QEvent;
class QLabel;
class QObject;
class QWidget;

namespace torvanel::ui {

class FrameShape;
class LinkOpener;
class Picture;

// The banner set of page p (0..3): its sizes group, its frame and its banner.
struct BannerSet {
    QWidget* group = nullptr;
    FrameShape* frame = nullptr;
    Picture* banner = nullptr;
};

class Banners {
  public:
    Banners(LinkOpener& opener, QLabel& status, const std::array<BannerSet, kPageCount>& sets);

    // Shows or hides frame n (1..4) and sets the status text; any other n does nothing.
    void showFrame(int n, bool show);
    // A pointer move or a button release seen by the window's filter: true when it was on
    // a banner or a sizes group and is handled here.
    bool pointerMoved(const QObject* watched, QPoint pos);
    bool buttonReleased(const QObject* watched, const QEvent& event);
    // Whether w is a control inside a sizes group (caption, value label, frame).
    bool inSizesGroup(const QWidget* w) const;

  private:
    LinkOpener& m_opener;
    QLabel& m_status;
    std::array<BannerSet, kPageCount> m_sets{};
};

} // namespace torvanel::ui
