#include "design/section.h"

#include "calc/layouts.h"
#include "texts/design_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvanel::design {
namespace {

Rect place(const LinearRect& f, const BoxResult& r) {
    return {evaluate(f.x, r), evaluate(f.y, r), evaluate(f.w, r), evaluate(f.h, r)};
}

std::string millimetres(std::int64_t v) {
    return std::to_string(v) + std::string(texts::kMillimetres);
}

Point centreOf(const Rect& r) {
    return {double(r.x) + double(r.w) / 2, double(r.y) + double(r.h) / 2};
}

// Places labels one by one where they overlap none placed before.
class LabelPlacer {
  public:
    LabelPlacer(const TextMeasure& measure, double font, std::vector<Label>& labels)
        : m_measure(measure), m_font(font), m_labels(labels) {}

    // The room a text takes with its margin, which grows with the font.
    TextSize room(std::string_view text) const {
        TextSize s = m_measure.measure(text, m_font);
        s.width += 2 * margin();
        s.height += 2 * margin();
        return s;
    }

    // Tries the candidates in order, then ever wider rings around the first one.
    // Lines that labels other than dimension texts keep clear of.
    void addObstacle(Box b) { m_obstacles.push_back(b); }

    std::size_t add(LabelKind kind, std::string text, Point anchor, const std::vector<Point>& candidates) {
        const bool avoidLines = kind != LabelKind::Dimension;
        const TextSize s = room(text);
        auto boxAt = [&](Point c) { return Box{c.x - s.width / 2, c.y - s.height / 2, s.width, s.height}; };
        Label label{kind, std::move(text), {}, {}, false, anchor};
        bool placed = false;
        for (const Point& c : candidates) {
            if (isFree(boxAt(c), avoidLines)) {
                label.centre = c;
                placed = true;
                break;
            }
        }
        constexpr std::array<std::array<double, 2>, 8> kDirections{
            {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
        for (int ring = 1; !placed; ++ring) {
            for (const auto& d : kDirections) {
                const Point c{candidates.front().x + d[0] * ring * s.width / 2,
                              candidates.front().y + d[1] * ring * s.height / 2};
                if (isFree(boxAt(c), avoidLines)) {
                    label.centre = c;
                    label.leader = true;
                    placed = true;
                    break;
                }
            }
        }
        label.extent = boxAt(label.centre);
        m_labels.push_back(std::move(label));
        return m_labels.size() - 1;
    }

    double margin() const { return 0.15 * m_font; }

  private:
    bool isFree(const Box& b, bool avoidLines) const {
        if (avoidLines && std::ranges::any_of(m_obstacles, [&](const Box& o) { return overlaps(o, b); }))
            return false;
        return std::ranges::none_of(m_labels, [&](const Label& l) { return overlaps(l.extent, b); });
    }

    const TextMeasure& m_measure;
    double m_font;
    std::vector<Label>& m_labels;
    std::vector<Box> m_obstacles;
};

} // namespace

std::string layoutName(int layout) {
    return texts::fill(texts::kLayoutName, {std::to_string(layout + 1)});
}

std::string sectionTitle(int layout) {
    return texts::fill(texts::kDrawingTitle, {layoutName(layout)});
}

SectionDrawing sectionDrawing(const BoxResult& r, const TextMeasure& measure, const DriverBoard* drivers) {
    const Layout& layout = kLayouts[static_cast<std::size_t>(r.layout)];
    SectionDrawing d;
    d.layout = r.layout;
    const std::int64_t bw = r.width, bd = r.depth, bh = r.height, t = r.wall;
    d.fontSize = std::clamp(std::round(double(std::max(bw, bd)) / 40), 12.0, 60.0);
    const double font = d.fontSize;
    LabelPlacer placer(measure, font, d.labels);

    // The section: outline, boards, opening, closed end, the turn beside the partition.
    d.outline = {0, 0, bw, bd};
    for (std::size_t i = 0; i < r.boardCount(); ++i) {
        const BoardPlace& place = layout.boards[i];
        const PanelSize& p = r.board(static_cast<int>(i) + 1);
        const std::int64_t x = evaluate(place.x, r), y = evaluate(place.y, r);
        const Rect rect = place.standing ? Rect{x, y, t, p.first} : Rect{x, y, p.first, t};
        d.boards.push_back({i + 2, p.number, rect, place.standing});
    }
    d.opening = place(layout.opening, r);
    d.openingHeight = r.portHeight;
    d.closedEnd = place(layout.closedEnd, r);
    if (drivers) d.drivers = drivers->drivers;
    const Rect turn = place(layout.turn, r);
    // The line opens through the right end wall, or else in the bottom edge.
    const bool opensAtRightEnd = d.opening.x + d.opening.w == bw;

    // The end view stands to the right, past the opening's name when that is there.
    const std::string openingText(texts::kDrawingOpening);
    const TextSize openingRoom = placer.room(openingText);
    const double gap = 2 * font + (opensAtRightEnd ? openingRoom.width : 0);
    const auto ex = bw + static_cast<std::int64_t>(std::ceil(gap));
    d.endView = {ex, 0, bh, bd};
    d.endLid = {ex, 0, t, bd};
    d.endBase = {ex + bh - t, 0, t, bd};
    if (opensAtRightEnd) {
        d.openingInEndView = true;
        d.endOpening = {ex + t, d.opening.y, r.portHeight, d.opening.h};
    }

    // Dimension lines: width above the section, height above the end view, depth to
    // the left, the channel width across the turn beside the upper partition. Their
    // texts come after the board numbers, which keep clear of the lines.
    const double offset = 1.2 * font;
    const double turnY = double(turn.y) + double(turn.h) / 2;
    d.dimensions = {
        {Dimension::Of::Width, bw, {0, -offset}, {double(bw), -offset}, {0, 0}, {double(bw), 0}, 0},
        {Dimension::Of::Height,
         bh,
         {double(ex), -offset},
         {double(ex + bh), -offset},
         {double(ex), 0},
         {double(ex + bh), 0},
         0},
        {Dimension::Of::Depth, bd, {-offset, 0}, {-offset, double(bd)}, {0, 0}, {0, double(bd)}, 0},
        {Dimension::Of::Channel,
         turn.w,
         {double(turn.x), turnY},
         {double(turn.x + turn.w), turnY},
         {double(turn.x), turnY},
         {double(turn.x + turn.w), turnY},
         0},
    };
    const double stroke = font / 3; // room the line and its end ticks take on either side
    auto lineBox = [&](Point a, Point b) {
        return Box{std::min(a.x, b.x) - stroke, std::min(a.y, b.y) - stroke, std::abs(b.x - a.x) + 2 * stroke,
                   std::abs(b.y - a.y) + 2 * stroke};
    };
    for (const DrawnDriver& driver : d.drivers) {
        placer.addObstacle(driver.flange);
        placer.addObstacle(driver.body);
    }
    for (const Dimension& dim : d.dimensions) {
        placer.addObstacle(lineBox(dim.from, dim.to));
        placer.addObstacle(lineBox(dim.fromBase, dim.from));
        placer.addObstacle(lineBox(dim.toBase, dim.to));
    }

    // Board numbers: on their boards wherever they can.
    for (const DrawnBoard& b : d.boards) {
        const Point c = centreOf(b.rect);
        std::vector<Point> at{c};
        for (double share : {0.25, 0.75, 0.125, 0.875}) {
            if (b.standing)
                at.push_back({c.x, double(b.rect.y) + share * double(b.rect.h)});
            else
                at.push_back({double(b.rect.x) + share * double(b.rect.w), c.y});
        }
        placer.add(LabelKind::Number, std::to_string(b.number), c, at);
    }

    // The opening's name: beside the right end or under the bottom edge.
    const Point opening = centreOf(d.opening);
    const Point openingAt = opensAtRightEnd ? Point{double(bw) + openingRoom.width / 2, opening.y}
                                            : Point{opening.x, double(bd) + openingRoom.height / 2};
    placer.add(LabelKind::Opening, openingText, opening, {openingAt});

    // The closed end: the driver's place, or the first driver.
    const std::string closedText(texts::kDrawingClosedEnd);
    const Point closed = d.drivers.empty() ? centreOf(d.closedEnd)
                                           : Point{d.drivers.front().body.x + d.drivers.front().body.w / 2,
                                                   d.drivers.front().body.y + d.drivers.front().body.h / 2};
    const TextSize closedRoom = placer.room(closedText);
    placer.add(LabelKind::ClosedEnd, closedText, closed,
               {closed, {closed.x, double(bd) + closedRoom.height / 2}});

    // The dimension texts: over a horizontal line, left of the vertical one.
    for (Dimension& dim : d.dimensions) {
        std::string text = dim.of == Dimension::Of::Channel ? std::to_string(dim.mm) : millimetres(dim.mm);
        const TextSize s = placer.room(text);
        const Point middle{(dim.from.x + dim.to.x) / 2, (dim.from.y + dim.to.y) / 2};
        const Point at = dim.from.x == dim.to.x ? Point{middle.x - stroke - s.width / 2, middle.y}
                                                : Point{middle.x, middle.y - stroke - s.height / 2};
        dim.label = placer.add(LabelKind::Dimension, std::move(text), middle, {at});
    }

    // Everything so far, then the caption under it.
    Box bounds = unite(toBox(d.outline), toBox(d.endView));
    for (const DrawnDriver& driver : d.drivers)
        bounds = unite(unite(bounds, driver.flange), driver.body);
    for (const Dimension& dim : d.dimensions)
        bounds = unite(bounds, lineBox(dim.from, dim.to));
    for (const Label& l : d.labels)
        bounds = unite(bounds, l.extent);
    const std::string caption = layoutName(r.layout) + std::string(texts::kDrawingCaptionHeight) +
                                millimetres(bh) + std::string(texts::kDrawingCaptionWall) + millimetres(t) +
                                std::string(texts::kDrawingCaptionChannel) + millimetres(r.portWidth);
    const TextSize captionRoom = placer.room(caption);
    const Point captionAt{bounds.x + captionRoom.width / 2,
                          bounds.bottom() + font / 2 + captionRoom.height / 2};
    placer.add(LabelKind::Caption, caption, captionAt, {captionAt});
    bounds = unite(bounds, d.labels.back().extent);

    // A margin all round, out to whole millimetres.
    const double m = font / 2;
    const double x0 = std::floor(bounds.x - m), y0 = std::floor(bounds.y - m);
    d.bounds = {x0, y0, std::ceil(bounds.right() + m) - x0, std::ceil(bounds.bottom() + m) - y0};
    return d;
}

} // namespace torvanel::design
