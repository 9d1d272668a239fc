#pragma once
// Plane geometry of the drawings, in millimetres: whole-millimetre rectangles for
// what is cut (boards, sheets) and real-valued points and boxes for what is drawn
// around them (dimension lines, text extents).

#include <cstdint>

namespace torvanel::design {

// A rectangle of whole millimetres: corner x, y and sides w, h.
struct Rect {
    std::int64_t x = 0, y = 0, w = 0, h = 0;

    std::int64_t area() const { return w * h; } // mm²
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    double x = 0, y = 0; // mm
};

// A real-valued rectangle: corner x, y and sides w, h, mm.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

inline Box toBox(const Rect& r) {
    return {double(r.x), double(r.y), double(r.w), double(r.h)};
}

// True when the two boxes share some area (touching edges do not count).
inline bool overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// True when inner lies wholly within outer.
inline bool within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// The smallest box holding both.
inline Box unite(const Box& a, const Box& b) {
    const double x = a.x < b.x ? a.x : b.x, y = a.y < b.y ? a.y : b.y;
    const double r = a.right() > b.right() ? a.right() : b.right();
    const double d = a.bottom() > b.bottom() ? a.bottom() : b.bottom();
    return {x, y, r - x, d - y};
}

} // namespace torvanel::design
