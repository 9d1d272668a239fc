/*
 * Finds the board that carries the drivers, places their cut-outs along it and tells whether they
 * fit. The layout is first evaluated into rectangles, with y growing downwards. A channel running
 * along y is handled by swapping the axes, so the search and the spacing are written for x only,
 * and the drawn shapes are swapped back at the end. The two text functions need the cut list of
 * the same box, because the result refers to its pieces by index.
 */
#include "design/cut_outs.h"

#include "calc/layouts.h"
#include "calc/plain_number.h"
#include "texts/design_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace torvanel::design {
namespace {

// The section turned about its diagonal (x and y swapped), so that the channel at the
// closed end always runs along x.
Rect transposed(const Rect& r) {
    return {r.y, r.x, r.h, r.w};
}
Box transposed(const Box& b) {
    return {b.y, b.x, b.h, b.w};
}

// The length two intervals share: 0 when they only touch and negative when they are apart. Callers
// test for more than 0, so boards meeting at a corner do not count as lying against each other.
std::int64_t overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

enum class Side { Left, Right, Top, Bottom };

// Whether board b lies against that side of rectangle r along some length.
bool against(const Rect& b, const Rect& r, Side side) {
    // The edges must coincide exactly, which works because the coordinates are whole millimetres.
    switch (side) {
    case Side::Left:
        return b.x + b.w == r.x && overlap(b.y, b.y + b.h, r.y, r.y + r.h) > 0;
    case Side::Right:
        return b.x == r.x + r.w && overlap(b.y, b.y + b.h, r.y, r.y + r.h) > 0;
    case Side::Top:
        return b.y + b.h == r.y && overlap(b.x, b.x + b.w, r.x, r.x + r.w) > 0;
    case Side::Bottom:
        return b.y == r.y + r.h && overlap(b.x, b.x + b.w, r.x, r.x + r.w) > 0;
    }
    return false;
}

std::string str(std::int64_t v) {
    return std::to_string(v);
}

std::string whole(double mm) {
    return str(static_cast<std::int64_t>(std::llround(mm)));
}

} // namespace

std::string diameterText(double mm) {
    std::string s = plain::wholeOr(mm, 1);
    std::ranges::replace(s, '.', ',');
    return s;
}

DriverBoard driverBoard(const BoxResult& r, const DriverMount& mount) {
    const Layout& layout = kLayouts[static_cast<std::size_t>(r.layout)];
    std::vector<Rect> boards;
    for (std::size_t i = 0; i < r.boardCount(); ++i) {
        const BoardPlace& place = layout.boards[i];
        const std::int64_t x = evaluate(place.x, r), y = evaluate(place.y, r);
        // Boards are numbered from 1 while the layout's places are indexed from 0.
        const std::int64_t length = r.board(static_cast<int>(i) + 1).first;
        boards.push_back(place.standing ? Rect{x, y, r.wall, length} : Rect{x, y, length, r.wall});
    }
    Rect closed{evaluate(layout.closedEnd.x, r), evaluate(layout.closedEnd.y, r),
                evaluate(layout.closedEnd.w, r), evaluate(layout.closedEnd.h, r)};
    Rect outline{0, 0, r.width, r.depth};

    // The side of the closed end's square that no board touches: the channel goes on there.
    std::optional<Side> open;
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom})
        if (!open && std::ranges::none_of(boards, [&](const Rect& b) { return against(b, closed, side); }))
            open = side;
    // Swapping x and y turns Top into Left and Bottom into Right, which is why Bottom counts as +1
    // below.
    const bool alongY = open == Side::Top || open == Side::Bottom;
    if (alongY) {
        for (Rect& b : boards)
            b = transposed(b);
        closed = transposed(closed);
        outline = transposed(outline);
    }
    // Now the channel runs along x: on to the right (+1) or to the left (-1).
    const int dir = open == Side::Right || open == Side::Bottom ? 1 : -1;

    // Of the boards along the run, the one on the box's outline.
    std::size_t index = 0;
    // If no board qualifies, index stays 0 and the first board is still reported, but fits comes
    // out false.
    bool found = false;
    for (std::size_t i = 0; i < boards.size() && !found; ++i) {
        const Rect& b = boards[i];
        const bool along = against(b, closed, Side::Top) || against(b, closed, Side::Bottom);
        const bool outer = b.y == outline.y || b.y + b.h == outline.y + outline.h;
        if (along && outer) {
            index = i;
            found = true;
        }
    }
    const Rect board = boards[index];
    const bool atBottom = board.y + board.h == outline.y + outline.h;

    // The run: from the board closing the channel to the next board standing on this one.
    const std::int64_t closedFace = dir > 0 ? closed.x : closed.x + closed.w;
    std::int64_t runEnd = dir > 0 ? board.x + board.w : board.x;
    for (const Rect& b : boards) {
        const bool standsOn = atBottom ? b.y + b.h == board.y : b.y == board.y + board.h;
        if (!standsOn) continue;
        if (dir > 0 && b.x >= closedFace) runEnd = std::min(runEnd, b.x);
        if (dir < 0 && b.x + b.w <= closedFace) runEnd = std::max(runEnd, b.x + b.w);
    }

    DriverBoard out;
    out.number = static_cast<int>(index) + 1;
    // The lid and the base come before the boards in the pieces, so board 1 is piece 2.
    out.piece = index + 2;
    out.rect = alongY ? transposed(board) : board;
    out.mount = mount;
    // When the channel runs to the left the closed face has the larger coordinate, so min and max
    // put the two ends in order.
    out.runFrom = double(std::min(closedFace, runEnd) - board.x);
    out.runTo = double(std::max(closedFace, runEnd) - board.x);

    const double height = r.board(out.number).second; // the channel's height on the face
    // The larger diameter sets the spacing, so neither the flanges nor the holes overlap.
    const double pitch = std::max(mount.basket, mount.mountDiameter);
    const double closedU = double(closedFace - board.x);
    // Thickness for the drawing only: 3 % of the basket, at least 2 mm. A 320 mm basket gets 9.6
    // mm.
    const double flange = std::max(2.0, 0.03 * mount.basket);
    const double face = atBottom ? double(board.y + board.h) : double(board.y);
    for (int i = 0; i < mount.count; ++i) {
        // The first centre lies half a pitch from the closed face. With a pitch of 320 and the
        // face at 20, two drivers running right get u = 180 and 500.
        const double u = closedU + dir * (pitch / 2 + i * pitch);
        out.cutOuts.push_back({{u, height / 2}, mount.mountDiameter});
        const double x = double(board.x) + u;
        DrawnDriver d;
        // The flange lies outside the outer face and the body inside it, so both switch sides with
        // the board's edge of the outline.
        d.flange = {x - mount.basket / 2, atBottom ? face : face - flange, mount.basket, flange};
        d.body = {x - mount.mountDiameter / 2, atBottom ? face - mount.mountDepth : face, mount.mountDiameter,
                  mount.mountDepth};
        if (alongY) {
            d.flange = transposed(d.flange);
            d.body = transposed(d.body);
        }
        out.drivers.push_back(d);
    }
    // A count below 1 or a diameter of 0 also means no fit. Two drivers at a pitch of 320 need a
    // run of 640 and a channel height of 320.
    out.fits = found && mount.count >= 1 && mount.basket > 0 && mount.mountDiameter > 0 &&
               mount.count * pitch <= out.runTo - out.runFrom && pitch <= height;
    return out;
}

std::string cutOutLine(const DriverBoard& board, const CutList& list) {
    return texts::fill(texts::kCutOutLine, {list.pieces[board.piece].name,
                                            diameterText(board.mount.mountDiameter), str(board.mount.count)});
}

std::string fitText(const DriverBoard& board, const CutList& list) {
    if (board.fits) return {};
    const DriverMount& m = board.mount;
    const double pitch = std::max(m.basket, m.mountDiameter);
    return texts::fill(texts::kDriversDoNotFit,
                       {str(m.count), diameterText(m.basket), list.pieces[board.piece].name,
                        whole(m.count * pitch), whole(pitch), whole(board.runTo - board.runFrom),
                        str(list.pieces[board.piece].panel.second)});
}

} // namespace torvanel::design
