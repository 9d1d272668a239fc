// The drawn line's path: the section's air cut along every board edge, walked from the
// closed end to the opening, and its pieces; its first resonance from the chain.

#include "acoustics/drawn_line.h"

#include "acoustics/air.h"
#include "acoustics/chain.h"
#include "acoustics/turn_table.h"
#include "calc/layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace torvanel::acoustics {
namespace {

struct Box {
    std::int64_t x = 0, y = 0, w = 0, h = 0;
};

// Directions of travel; turning from one to the next adds 1 (mod 4).
enum Direction { East, North, West, South };

Box place(const LinearRect& f, const BoxResult& r) {
    return {evaluate(f.x, r), evaluate(f.y, r), evaluate(f.w, r), evaluate(f.h, r)};
}

bool holds(const Box& b, double x, double y) {
    return x > double(b.x) && x < double(b.x + b.w) && y > double(b.y) && y < double(b.y + b.h);
}

// One rectangle of the cut section on the path, with the directions it is entered and
// left in.
struct Cell {
    Box box;
    Direction in = East, out = East;

    double along(Direction d) const { return double(d == East || d == West ? box.w : box.h); }
    double across(Direction d) const { return double(d == East || d == West ? box.h : box.w); }
};

// The cells from the closed end to the opening; empty when they are not one path.
std::vector<Cell> walk(const BoxResult& r) {
    const Layout& layout = kLayouts[static_cast<std::size_t>(r.layout)];
    std::vector<Box> boards;
    for (std::size_t i = 0; i < r.boardCount(); ++i) {
        const BoardPlace& p = layout.boards[i];
        const std::int64_t x = evaluate(p.x, r), y = evaluate(p.y, r), length = r.board(int(i) + 1).first;
        boards.push_back(p.standing ? Box{x, y, r.wall, length} : Box{x, y, length, r.wall});
    }

    // The grid of every board edge within the outline.
    std::vector<std::int64_t> xs{0, r.width}, ys{0, r.depth};
    for (const Box& b : boards) {
        xs.insert(xs.end(), {b.x, b.x + b.w});
        ys.insert(ys.end(), {b.y, b.y + b.h});
    }
    for (auto* v : {&xs, &ys}) {
        const std::int64_t most = v == &xs ? r.width : r.depth;
        std::erase_if(*v, [&](std::int64_t c) { return c < 0 || c > most; });
        std::ranges::sort(*v);
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    if (xs.size() < 2 || ys.size() < 2) return {};
    const std::size_t nx = xs.size() - 1, ny = ys.size() - 1;
    const auto centre = [&](std::size_t i, std::size_t j) {
        return std::pair{(double(xs[i]) + double(xs[i + 1])) / 2, (double(ys[j]) + double(ys[j + 1])) / 2};
    };
    std::vector<char> air(nx * ny);
    std::size_t airCells = 0;
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            const auto [x, y] = centre(i, j);
            air[j * nx + i] = std::ranges::none_of(boards, [&](const Box& b) { return holds(b, x, y); });
            airCells += air[j * nx + i];
        }
    const auto cellAt = [&](const Box& b) -> std::ptrdiff_t {
        const double x = double(b.x) + double(b.w) / 2, y = double(b.y) + double(b.h) / 2;
        for (std::size_t j = 0; j < ny; ++j)
            for (std::size_t i = 0; i < nx; ++i)
                if (x >= double(xs[i]) && x <= double(xs[i + 1]) && y >= double(ys[j]) &&
                    y <= double(ys[j + 1]))
                    return air[j * nx + i] ? std::ptrdiff_t(j * nx + i) : -1;
        return -1;
    };
    const std::ptrdiff_t start = cellAt(place(layout.closedEnd, r)), end = cellAt(place(layout.opening, r));
    if (start < 0 || end < 0) return {};

    // Breadth first from the closed end; the path must take in every cell of air.
    std::vector<std::ptrdiff_t> previous(nx * ny, -2);
    std::vector<std::size_t> queue{std::size_t(start)};
    previous[std::size_t(start)] = -1;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::size_t c = queue[q], i = c % nx, j = c / nx;
        const auto visit = [&](bool inside, std::size_t n) {
            if (inside && air[n] && previous[n] == -2) {
                previous[n] = std::ptrdiff_t(c);
                queue.push_back(n);
            }
        };
        visit(i + 1 < nx, c + 1);
        visit(j > 0, c - nx);
        visit(i > 0, c - 1);
        visit(j + 1 < ny, c + nx);
    }
    std::vector<std::size_t> path;
    for (std::ptrdiff_t c = end; c >= 0; c = previous[std::size_t(c)])
        path.push_back(std::size_t(c));
    if (previous[std::size_t(end)] == -2 || path.size() != airCells) return {};
    std::ranges::reverse(path);

    std::vector<Cell> cells;
    for (std::size_t c : path) {
        const std::size_t i = c % nx, j = c / nx;
        cells.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}});
    }
    const auto direction = [&](std::size_t from, std::size_t to) {
        if (to == from + 1) return East;
        if (to + 1 == from) return West;
        return to < from ? North : South;
    };
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        cells[k].out = cells[k + 1].in = direction(path[k], path[k + 1]);
    // The closed end lies behind the first cell, the mouth ahead of the last.
    if (cells.size() > 1) cells.front().in = cells.front().out;
    cells.back().out = cells.back().in;
    return cells;
}

bool turnsLeft(const Cell& c) {
    return (c.out - c.in + 4) % 4 == 1;
}

// The pieces of a walked path: straights merged, corners, and returns where two
// corners turning the same way have a straight of at most mostReturnGap widths between.
std::optional<std::vector<PathPiece>> piecesOf(const std::vector<Cell>& cells) {
    std::vector<PathPiece> pieces;
    const auto addStraight = [&](double length, double width) {
        if (!pieces.empty() && pieces.back().kind == PathPiece::Kind::Straight &&
            pieces.back().widthMm == width)
            pieces.back().lengthMm += length;
        else
            pieces.push_back({PathPiece::Kind::Straight, length, width, 0});
    };
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = cells[k];
        const double width = c.across(c.in);
        if (c.in == c.out) {
            addStraight(c.along(c.in), width);
            continue;
        }
        // A corner: a square of the channel's width, entered and left at right angles.
        if (c.box.w != c.box.h || (c.in + c.out) % 2 == 0) return std::nullopt;
        std::size_t next = k + 1;
        double gap = 0;
        while (next < cells.size() && cells[next].in == cells[next].out &&
               cells[next].across(cells[next].in) == width) {
            gap += cells[next].along(cells[next].in);
            ++next;
        }
        const bool pairs = next < cells.size() && cells[next].in != cells[next].out &&
                           turnsLeft(cells[next]) == turnsLeft(c) && cells[next].box.w == c.box.w &&
                           cells[next].box.h == c.box.h && gap > 0 &&
                           gap <= DrawnLine::mostReturnGap() * width;
        if (pairs) {
            pieces.push_back({PathPiece::Kind::Return, 2 * width + gap, width, gap});
            k = next;
        } else {
            pieces.push_back({PathPiece::Kind::Corner, width, width, 0});
        }
    }
    return pieces;
}

// The zeros of the chain's resonance function up to kMax (1/m), at most `count`, by a
// scan in steps far shorter than a quarter wave of the whole path and bisection; Hz.
std::vector<double> zerosHz(const std::vector<chain::Element>& line, double centreline, double kMax,
                            std::size_t count) {
    const double step = std::numbers::pi / (16.0 * centreline); // 1/m
    std::vector<double> found;
    double k0 = step * 1e-3, f0 = chain::resonanceFunction(line, k0);
    for (int n = 1; step * n <= kMax && found.size() < count; ++n) {
        const double k1 = step * n, f1 = chain::resonanceFunction(line, k1);
        if ((f0 > 0) != (f1 > 0)) {
            double lo = k0, hi = k1;
            for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
                const double mid = (lo + hi) / 2;
                ((chain::resonanceFunction(line, mid) > 0) == (f0 > 0) ? lo : hi) = mid;
            }
            found.push_back((lo + hi) / 2 * kSoundSpeed / (2 * std::numbers::pi));
        }
        k0 = k1, f0 = f1;
    }
    return found;
}

} // namespace

double DrawnLine::mostReturnGap() {
    return turns::kReturns.back().gapRatio;
}

DrawnLine::DrawnLine(std::vector<PathPiece> pieces, double heightMm)
    : m_pieces(std::move(pieces)), m_height(heightMm) {
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (m_pieces.empty() || !usable(heightMm))
        throw std::invalid_argument("a drawn line needs pieces and a height");
    for (const PathPiece& p : m_pieces) {
        if (!usable(p.lengthMm) || !usable(p.widthMm))
            throw std::invalid_argument("a piece of the line without length or width");
        if (p.kind == PathPiece::Kind::Return && !(p.gapMm > 0 && p.gapMm <= mostReturnGap() * p.widthMm))
            throw std::invalid_argument("a return's gap outside the fitted turns");
    }
    // The turns shorten the path at most by a fraction of its centreline: the first
    // resonance lies well below twice the centreline's quarter-wave frequency.
    const double centreline = centrelineMm() * 1e-3;
    const std::vector<double> first =
        zerosHz(chain::elements(m_pieces, m_height, 0), centreline, std::numbers::pi / centreline, 1);
    if (first.empty()) throw std::invalid_argument("a drawn line without a resonance");
    m_firstResonance = first.front();
}

std::optional<DrawnLine> DrawnLine::of(const BoxResult& box) {
    if (box.layout < 0 || box.layout >= int(kLayouts.size()) || box.portHeight <= 0) return std::nullopt;
    const std::vector<Cell> cells = walk(box);
    if (cells.empty()) return std::nullopt;
    const std::optional<std::vector<PathPiece>> pieces = piecesOf(cells);
    if (!pieces) return std::nullopt;
    try {
        return DrawnLine(*pieces, box.portHeight);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

double DrawnLine::widthMm() const {
    return m_pieces.back().widthMm;
}

double DrawnLine::areaMm2() const {
    return widthMm() * m_height;
}

double DrawnLine::centrelineMm() const {
    return std::accumulate(m_pieces.begin(), m_pieces.end(), 0.0,
                           [](double sum, const PathPiece& p) { return sum + p.lengthMm; });
}

double DrawnLine::acousticLengthMm() const {
    return kSoundSpeed * 1000.0 / (4.0 * m_firstResonance);
}

double DrawnLine::planeWaveLimitHz() const {
    double widest = 0;
    for (const PathPiece& p : m_pieces)
        widest = std::max(widest, p.widthMm);
    return acoustics::planeWaveLimitHz(widest, m_height);
}

std::vector<double> DrawnLine::resonancesHz(double fMaxHz) const {
    return zerosHz(chain::elements(m_pieces, m_height, 0), centrelineMm() * 1e-3,
                   2 * std::numbers::pi * fMaxHz / kSoundSpeed, std::size_t(-1));
}

double planeWaveLimitHz(double widthMm, double heightMm) {
    return kSoundSpeed * 1000.0 / (2.0 * std::max(widthMm, heightMm));
}

} // namespace torvanel::acoustics
