// The exact guillotine packer.
//
// Kerf: every part is taken one kerf longer and wider, and the sheet one kerf longer and
// wider too; parts that merely touch in this enlarged sheet are one kerf apart on the real
// one and may reach its edges. All the search below works on enlarged sizes ("units").
//
// Parts of equal size and equal freedom to turn are one part type with a count, so a set
// of parts is a sub-multiset, numbered in mixed radix (digit i: how many parts of type i).
// Identical parts are never told apart by the search.
//
// 1. Enclosures: for every set of parts, the Pareto set of the smallest rectangles
//    (w, h) a guillotine plan can pack the set into: a single part in each orientation it
//    may take, or two smaller sets side by side or one above the other. Two such
//    staircases merge in one sweep, so a split costs the sum of their lengths, not the
//    product. A set fits a piece exactly when one of its enclosures does: this table is
//    the memo of (set, piece) feasibility, and a set too large by area is never combined.
// 2. Sheets: the fewest sheets for a set, a search over the sheet holding the set's
//    first part (so sheets are never permuted), cut short by the area bound
//    ceil(units of the parts / units of a sheet) and memoised per set.
// 3. Offcut: one sheet holds the plan's largest offcut. The best offcut a set leaves in a
//    piece comes from cutting off strips: a strip holds some of the parts in one of their
//    enclosures, the rest of the piece holds the other parts and the offcut; strips
//    alternate direction (two strips the same way are one strip of the united set).
//    Memoised per (set, piece, direction) and pruned by the free area.
//
// The step count counts a step of an enclosure merge as one and a strip tried as four
// (about what each costs); the clock is read every kClockEvery steps. A greedy packing
// (best area fit, a few part orders) is the answer whenever a limit is reached before
// the enclosures are known, or the parts are too many for the exact search; once they
// are known the search always ends with a plan of the fewest sheets, its offcut the best
// found within the limits.
//
// The plan's trees become placements and the saw's cuts: a piece's cuts of one direction
// are one stage (the strips across it), made before the cuts within its strips.

#include "packing.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

#include <time.h>

namespace torvanel::design {

namespace {

using i64 = std::int64_t;

std::string faultText(PackFault fault, std::optional<std::size_t> part) {
    std::string what;
    switch (fault) {
    case PackFault::PartSize:
        what = "part size out of range";
        break;
    case PackFault::PartTooLarge:
        what = "part fits the sheet in no orientation it may take";
        break;
    case PackFault::SheetSize:
        what = "sheet size out of range";
        break;
    case PackFault::Kerf:
        what = "kerf out of range";
        break;
    }
    if (part) what = "part " + std::to_string(*part) + ": " + what;
    return what;
}

// ---- plans as guillotine trees ---------------------------------------------------------

// A piece of a sheet in units: cut in two, holding one part, or left empty.
struct Node {
    enum class Kind { Empty, Part, Split };
    Rect piece;
    Kind kind = Kind::Empty;
    std::size_t part = 0;
    bool vertical = false; // a Split's cut runs top to bottom (a line x = at)
    i64 at = 0;            // where a Split's second piece starts, units from the sheet's corner
    int first = -1, second = -1;
};
using Tree = std::vector<Node>; // node 0 is the sheet

Node& at(Tree& t, int n) {
    return t[static_cast<std::size_t>(n)];
}
const Node& at(const Tree& t, int n) {
    return t[static_cast<std::size_t>(n)];
}

// Cuts node `n` `offset` units from its left (vertical) or top edge.
void split(Tree& t, int n, bool vertical, i64 offset) {
    const Rect p = at(t, n).piece;
    Node a, b;
    a.piece = vertical ? Rect{p.x, p.y, offset, p.h} : Rect{p.x, p.y, p.w, offset};
    b.piece =
        vertical ? Rect{p.x + offset, p.y, p.w - offset, p.h} : Rect{p.x, p.y + offset, p.w, p.h - offset};
    Node& node = at(t, n);
    node.kind = Node::Kind::Split;
    node.vertical = vertical;
    node.at = (vertical ? p.x : p.y) + offset;
    node.first = static_cast<int>(t.size());
    node.second = node.first + 1;
    t.push_back(a);
    t.push_back(b);
}

// Real area of an empty piece of w x h units (none when it is no wider than the kerf).
i64 offcutArea(i64 w, i64 h, i64 k) {
    return w > k && h > k ? (w - k) * (h - k) : 0;
}

// Puts a part of w x h units into the corner of node n, trimming the piece to the part
// with one or two cuts; of the two orders, the one leaving the larger waste piece.
void putPart(Tree& t, int n, std::size_t part, i64 w, i64 h, i64 k) {
    const Rect p = at(t, n).piece;
    const i64 dw = p.w - w, dh = p.h - h;
    if (dw > 0 && dh > 0) {
        const i64 widthFirst = std::max(offcutArea(dw, p.h, k), offcutArea(w, dh, k));
        const i64 heightFirst = std::max(offcutArea(p.w, dh, k), offcutArea(dw, h, k));
        const bool vertical = widthFirst >= heightFirst;
        split(t, n, vertical, vertical ? w : h);
        n = at(t, n).first;
    }
    if (at(t, n).piece.w > w) {
        split(t, n, true, w);
        n = at(t, n).first;
    }
    if (at(t, n).piece.h > h) {
        split(t, n, false, h);
        n = at(t, n).first;
    }
    at(t, n).kind = Node::Kind::Part;
    at(t, n).part = part;
}

// ---- the greedy starting plan ----------------------------------------------------------

enum class Leftover { Shorter, Longer };

// Each part, in the given order, into the free piece it fills best (least area left,
// then least short side left) on any sheet opened so far.
std::vector<Tree> greedyOnce(std::span<const Part> parts, std::span<const std::size_t> order, i64 sw, i64 sh,
                             i64 k, Leftover leftover) {
    std::vector<Tree> trees;
    std::vector<std::vector<int>> free; // per sheet, nodes still open
    for (std::size_t index : order) {
        const Part& part = parts[index];
        int bestSheet = -1;
        std::size_t bestFree = 0;
        bool bestRotated = false;
        i64 bestArea = std::numeric_limits<i64>::max(), bestShort = bestArea;
        auto consider = [&](std::size_t s) {
            for (std::size_t f = 0; f < free[s].size(); ++f) {
                const Rect& fr = at(trees[s], free[s][f]).piece;
                for (bool rotated : {false, true}) {
                    if (rotated && !part.mayTurn) continue;
                    const i64 uw = (rotated ? part.second : part.first) + k;
                    const i64 uh = (rotated ? part.first : part.second) + k;
                    if (uw > fr.w || uh > fr.h) continue;
                    const i64 areaLeft = fr.w * fr.h - uw * uh;
                    const i64 shortLeft = std::min(fr.w - uw, fr.h - uh);
                    if (areaLeft < bestArea || (areaLeft == bestArea && shortLeft < bestShort)) {
                        bestSheet = static_cast<int>(s);
                        bestFree = f;
                        bestRotated = rotated;
                        bestArea = areaLeft;
                        bestShort = shortLeft;
                    }
                }
            }
        };
        for (std::size_t s = 0; s < trees.size(); ++s)
            consider(s);
        if (bestSheet < 0) {
            trees.push_back({Node{Rect{0, 0, sw, sh}}});
            free.push_back({0});
            consider(trees.size() - 1);
        }
        Tree& t = trees[static_cast<std::size_t>(bestSheet)];
        std::vector<int>& open = free[static_cast<std::size_t>(bestSheet)];
        const int n = open[bestFree];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(bestFree));
        const Rect fr = at(t, n).piece;
        const i64 uw = (bestRotated ? part.second : part.first) + k;
        const i64 uh = (bestRotated ? part.first : part.second) + k;

        // The rest of the free piece: a full-width strip below the part and the rest of
        // the part's row, or a full-height strip to its right and the rest of its column.
        const bool acrossShorter = fr.w - uw < fr.h - uh;
        const bool rowFirst = leftover == Leftover::Shorter ? acrossShorter : !acrossShorter;
        int partNode = n, right = -1, below = -1;
        if (rowFirst) {
            if (uh < fr.h) {
                split(t, partNode, false, uh);
                below = at(t, partNode).second;
                partNode = at(t, partNode).first;
            }
            if (uw < fr.w) {
                split(t, partNode, true, uw);
                right = at(t, partNode).second;
                partNode = at(t, partNode).first;
            }
        } else {
            if (uw < fr.w) {
                split(t, partNode, true, uw);
                right = at(t, partNode).second;
                partNode = at(t, partNode).first;
            }
            if (uh < fr.h) {
                split(t, partNode, false, uh);
                below = at(t, partNode).second;
                partNode = at(t, partNode).first;
            }
        }
        at(t, partNode).kind = Node::Kind::Part;
        at(t, partNode).part = index;
        for (int r : {right, below})
            if (r >= 0 && at(t, r).piece.w > k && at(t, r).piece.h > k) open.push_back(r);
    }
    return trees;
}

// Orders by area, by longer side and by shorter side, both ways of splitting the rest of
// a piece; the packing with the fewest sheets, the first one found on a tie.
std::vector<Tree> greedy(std::span<const Part> parts, i64 sw, i64 sh, i64 k) {
    auto key = [&](int rule, std::size_t i) -> i64 {
        const Part& p = parts[i];
        switch (rule) {
        case 0:
            return p.first * p.second;
        case 1:
            return std::max(p.first, p.second);
        default:
            return std::min(p.first, p.second);
        }
    };
    std::vector<Tree> best;
    for (int rule = 0; rule < 3; ++rule) {
        std::vector<std::size_t> order(parts.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            if (key(rule, a) != key(rule, b)) return key(rule, a) > key(rule, b);
            return key(0, a) > key(0, b);
        });
        for (Leftover leftover : {Leftover::Shorter, Leftover::Longer}) {
            std::vector<Tree> trees = greedyOnce(parts, order, sw, sh, k, leftover);
            if (best.empty() || trees.size() < best.size()) best = std::move(trees);
        }
    }
    return best;
}

// ---- the exact search -------------------------------------------------------------------

// Above this many parts, or sets of parts, the exact search is not tried. The enclosure
// table pairs every set with each of its subsets: for n parts of different sizes that
// is 3^n pairs, and 3^14 (4.8 million) already takes most of the default step limit, so
// past 2^14 sets the search could not even finish its table. Parts of equal size make far
// fewer sets, hence the count of parts may go higher; 16 keeps a set's digits in a small
// fixed array and its fewest sheets in a byte.
constexpr std::size_t kMaxParts = 16;
constexpr std::size_t kMaxSets = std::size_t{1} << 14;

// A set of parts: its number in the mixed radix of the part types.
using SetId = std::size_t;

// How often the clock is read, in steps: well under a millisecond of search.
constexpr std::uint64_t kClockEvery = 8192;

// The steps and the time left; once either runs out it stays out.
class Budget {
  public:
    Budget(const SearchLimits& limits, const SearchClock& clock)
        : m_limits(limits), m_clock(clock), m_start(clock.now()) {}

    // Spends n steps; false once a limit is reached.
    bool spend(std::uint64_t n) {
        m_used += n;
        if (m_stop != PackStop::Complete) return false;
        if (m_used > m_limits.steps) {
            m_stop = PackStop::StepLimit;
        } else if (m_used >= m_nextClock) {
            m_nextClock = m_used + kClockEvery;
            if (m_clock.now() - m_start >= m_limits.time) m_stop = PackStop::TimeLimit;
        }
        return m_stop == PackStop::Complete;
    }
    bool out() const { return m_stop != PackStop::Complete; }
    PackStop stop() const { return m_stop; }
    std::uint64_t used() const { return m_used; }

  private:
    const SearchLimits& m_limits;
    const SearchClock& m_clock;
    std::chrono::nanoseconds m_start;
    std::uint64_t m_used = 0;
    std::uint64_t m_nextClock = kClockEvery;
    PackStop m_stop = PackStop::Complete;
};

// The processor time of the searching thread: a machine busy with other work slows the
// search but does not cut it short.
class ThreadClock final : public SearchClock {
  public:
    std::chrono::nanoseconds now() const override {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

// How a part type may lie on the sheet.
enum class Lie {
    Either,          // it may be turned
    LongAlongWidth,  // its long side runs along the sheet's width (x)
    LongAlongHeight, // its long side runs along the sheet's height (y)
};

// Parts of one size and one lie, sides in units (longSide >= shortSide).
struct Type {
    i64 longSide = 0, shortSide = 0;
    Lie lie = Lie::Either;
    std::vector<std::size_t> parts; // indices, ascending
};

// One enclosure of a set: w x h units, and how it is made.
struct Enclosure {
    i64 w = 0, h = 0;
    enum class Kind : std::uint8_t { Single, SideBySide, Stacked } kind = Kind::Single;
    std::uint32_t a = 0, b = 0;   // Single: type index; otherwise the two sets
    std::uint32_t ai = 0, bi = 0; // their enclosures' indices
};
using Staircase = std::vector<Enclosure>; // widths strictly up, heights strictly down

// How the best offcut of a set in a piece is reached: the strip cut off first.
struct Strip {
    i64 offcut = -1; // real area, mm²; -1: the set does not fit
    std::uint32_t set = 0;
    std::uint32_t enclosure = 0;
    bool vertical = false;
};

enum class Turn { Any, Vertical, Horizontal }; // which strip may be cut next

// The memo key of a strip: set, piece width, piece height and turn in one word.
constexpr int kTurnBits = 2, kSideBits = 17, kSetBits = 64 - kTurnBits - 2 * kSideBits;
static_assert(kMaxSheetSide + kMaxKerf < (i64{1} << kSideBits), "a piece's side in units fits its field");
static_assert(kMaxSets < (std::size_t{1} << kSetBits), "every set number fits its field");
std::uint64_t stripKey(SetId s, i64 w, i64 h, Turn turn) {
    return (static_cast<std::uint64_t>(s) << (kTurnBits + 2 * kSideBits)) |
           (static_cast<std::uint64_t>(w) << (kTurnBits + kSideBits)) |
           (static_cast<std::uint64_t>(h) << kTurnBits) | static_cast<std::uint64_t>(turn);
}

// A staircase is a Pareto set of enclosures: widths strictly up, heights strictly down.
// climb() adds an enclosure no narrower and no higher than the last one, descend() one
// no wider and no lower; an equal one is left out (the first one found stays).
void climb(Staircase& stairs, const Enclosure& e) {
    if (!stairs.empty() && e.h >= stairs.back().h) return;
    if (!stairs.empty() && e.w == stairs.back().w)
        stairs.back() = e;
    else
        stairs.push_back(e);
}
void descend(Staircase& stairs, const Enclosure& e) {
    if (!stairs.empty() && e.w >= stairs.back().w) return;
    if (!stairs.empty() && e.h == stairs.back().h)
        stairs.back() = e;
    else
        stairs.push_back(e);
}

// Sets a and b side by side, no wider than maxW: for every height the two narrowest
// enclosures no higher, from the highest down; the widths only grow on the way.
void sideBySide(const Staircase& ea, const Staircase& eb, SetId a, SetId b, i64 maxW, Staircase& out) {
    out.clear();
    const auto sa = static_cast<std::uint32_t>(a), sb = static_cast<std::uint32_t>(b);
    for (std::uint32_t i = 0, j = 0; i < ea.size() && j < eb.size();) {
        const Enclosure &p = ea[i], &q = eb[j];
        if (p.w + q.w > maxW) break;
        climb(out, {p.w + q.w, std::max(p.h, q.h), Enclosure::Kind::SideBySide, sa, sb, i, j});
        i += p.h >= q.h ? 1 : 0;
        j += q.h >= p.h ? 1 : 0;
    }
}

// Set a above set b, no higher than maxH: the same from the widest down, then turned
// round into a staircase.
void stacked(const Staircase& ea, const Staircase& eb, SetId a, SetId b, i64 maxH, Staircase& out) {
    out.clear();
    const auto sa = static_cast<std::uint32_t>(a), sb = static_cast<std::uint32_t>(b);
    for (auto i = static_cast<std::uint32_t>(ea.size()), j = static_cast<std::uint32_t>(eb.size());
         i > 0 && j > 0;) {
        const Enclosure &p = ea[i - 1], &q = eb[j - 1];
        if (p.h + q.h > maxH) break;
        descend(out, {std::max(p.w, q.w), p.h + q.h, Enclosure::Kind::Stacked, sa, sb, i - 1, j - 1});
        const bool pWider = p.w >= q.w, qWider = q.w >= p.w;
        i -= pWider ? 1 : 0;
        j -= qWider ? 1 : 0;
    }
    std::ranges::reverse(out);
}

// The staircase of both; of two equal enclosures the one already in `into` stays.
void mergeInto(Staircase& into, const Staircase& more, Staircase& scratch) {
    if (more.empty()) return;
    scratch.clear();
    std::size_t i = 0, j = 0;
    while (i < into.size() || j < more.size()) {
        const bool fromInto = j == more.size() ||
                              (i < into.size() &&
                               (into[i].w < more[j].w || (into[i].w == more[j].w && into[i].h <= more[j].h)));
        const Enclosure& e = fromInto ? into[i++] : more[j++];
        if (scratch.empty() || e.h < scratch.back().h) scratch.push_back(e);
    }
    into.swap(scratch);
}

class Search {
  public:
    Search(std::vector<Type> types, i64 sw, i64 sh, i64 k, Budget& budget)
        : m_types(std::move(types)), m_sw(sw), m_sh(sh), m_k(k), m_budget(budget) {
        m_stride.resize(m_types.size());
        std::size_t n = 1;
        for (std::size_t i = 0; i < m_types.size(); ++i) {
            m_stride[i] = n;
            n *= m_types[i].parts.size() + 1;
        }
        m_sets = n;
        m_strips.reserve(std::size_t{1} << 16);
        m_units.assign(n, 0);
        m_enclosures.assign(n, {});
        m_minSheets.assign(n, -1);
        m_firstSheet.assign(n, 0);
        for (SetId s = 1; s < n; ++s)
            for (std::size_t i = 0; i < m_types.size(); ++i)
                m_units[s] += static_cast<i64>(digit(s, i)) * m_types[i].longSide * m_types[i].shortSide;
    }

    SetId all() const { return m_sets - 1; }

    // Fills the enclosure table; false when a limit was reached first.
    bool enclosures() {
        Staircase found, step, scratch;
        for (SetId s = 1; s < m_sets; ++s) {
            found.clear();
            int count = 0;
            std::size_t single = 0;
            for (std::size_t i = 0; i < m_types.size(); ++i)
                if (digit(s, i) > 0) {
                    count += digit(s, i);
                    single = i;
                }
            if (count == 1) {
                singleEnclosures(single, found);
            } else if (m_units[s] <= m_sw * m_sh && subsetsFit(s)) {
                bool ok = true;
                forEachSubset(s, [&](SetId a) {
                    const SetId b = s - a;
                    if (a == 0 || a > b || !ok) return;
                    const Staircase& ea = m_enclosures[a];
                    const Staircase& eb = m_enclosures[b];
                    if (!m_budget.spend(ea.size() + eb.size())) {
                        ok = false;
                        return;
                    }
                    sideBySide(ea, eb, a, b, m_sw, step);
                    mergeInto(found, step, scratch);
                    stacked(ea, eb, a, b, m_sh, step);
                    mergeInto(found, step, scratch);
                });
                if (!ok) return false;
            }
            m_enclosures[s] = found;
        }
        return true;
    }

    bool fitsSheet(SetId s) const { return s == 0 || !m_enclosures[s].empty(); }

    // Lower bound of the sheets a set needs: its units over a sheet's units.
    int areaBound(SetId s) const {
        const i64 sheet = m_sw * m_sh;
        return static_cast<int>((m_units[s] + sheet - 1) / sheet);
    }

    // The fewest sheets for set s; the set on its first sheet goes to m_firstSheet.
    int minSheets(SetId s) {
        if (s == 0) return 0;
        if (m_minSheets[s] >= 0) return m_minSheets[s];
        std::size_t first = 0;
        while (digit(s, first) == 0)
            ++first;
        const int bound = areaBound(s);
        int best = std::numeric_limits<int>::max();
        SetId bestSet = 0;
        forEachSubset(s, [&](SetId a) {
            if (best == bound || digit(a, first) == 0 || !fitsSheet(a)) return;
            if (1 + areaBound(s - a) >= best) return;
            const int n = 1 + minSheets(s - a);
            if (n < best) {
                best = n;
                bestSet = a;
            }
        });
        m_minSheets[s] = static_cast<std::int8_t>(best);
        m_firstSheet[s] = bestSet;
        return best;
    }

    SetId firstSheet(SetId s) const { return m_firstSheet[s]; }

    // The largest offcut (real area) set s can leave in a piece of w x h units; -1 when it
    // does not fit.
    i64 offcut(SetId s, i64 w, i64 h, Turn turn) { return strip(s, w, h, turn).offcut; }

    // An upper bound of offcut(): the piece's real area and its free units.
    i64 offcutBound(SetId s, i64 w, i64 h) const {
        return std::min(offcutArea(w, h, m_k), w * h - m_units[s]);
    }

    // Lays set s out in node n of a tree along the best strips found by offcut().
    void layOut(Tree& t, int n, SetId s, Turn turn, std::vector<std::size_t>& next) {
        const Rect p = at(t, n).piece;
        const Strip best = strip(s, p.w, p.h, turn);
        const Enclosure& e = m_enclosures[best.set][best.enclosure];
        const SetId rest = s - best.set;
        const i64 size = best.vertical ? e.w : e.h;
        if (size < (best.vertical ? p.w : p.h)) {
            split(t, n, best.vertical, size);
            const int second = at(t, n).second;
            if (rest != 0) layOut(t, second, rest, best.vertical ? Turn::Horizontal : Turn::Vertical, next);
            n = at(t, n).first;
        }
        putBlock(t, n, best.set, best.enclosure, next);
    }

  private:
    int digit(SetId s, std::size_t i) const {
        return static_cast<int>(s / m_stride[i] % (m_types[i].parts.size() + 1));
    }

    // One part of a type: standing (short side across) and lying, as its lie allows.
    void singleEnclosures(std::size_t type, Staircase& out) const {
        const Type& t = m_types[type];
        const auto ti = static_cast<std::uint32_t>(type);
        const bool standing = t.lie != Lie::LongAlongWidth || t.longSide == t.shortSide;
        const bool lying = t.lie != Lie::LongAlongHeight && t.longSide != t.shortSide;
        if (standing && t.shortSide <= m_sw && t.longSide <= m_sh)
            out.push_back({t.shortSide, t.longSide, Enclosure::Kind::Single, ti, 0, 0, 0});
        if (lying && t.longSide <= m_sw && t.shortSide <= m_sh)
            out.push_back({t.longSide, t.shortSide, Enclosure::Kind::Single, ti, 0, 0, 0});
    }

    // Whether every set one part smaller fits a sheet (if one does not, s does not).
    bool subsetsFit(SetId s) const {
        for (std::size_t i = 0; i < m_types.size(); ++i)
            if (digit(s, i) > 0 && !fitsSheet(s - m_stride[i])) return false;
        return true;
    }

    // Calls f for every sub-multiset of s (the empty one and s included), ascending.
    template <typename F> void forEachSubset(SetId s, F&& f) const {
        std::array<int, kMaxParts> limit{}, d{};
        for (std::size_t i = 0; i < m_types.size(); ++i)
            limit[i] = digit(s, i);
        SetId a = 0;
        for (;;) {
            f(a);
            std::size_t i = 0;
            for (; i < m_types.size(); ++i) {
                if (d[i] < limit[i]) {
                    ++d[i];
                    a += m_stride[i];
                    break;
                }
                a -= static_cast<std::size_t>(d[i]) * m_stride[i];
                d[i] = 0;
            }
            if (i == m_types.size()) return;
        }
    }

    // The enclosure of set a that makes the narrowest strip across a piece w x h: for a
    // vertical strip the narrowest no higher than h, for a horizontal one the lowest no
    // wider than w. -1 when none fits.
    int stripEnclosure(SetId a, i64 w, i64 h, bool vertical) const {
        const Staircase& list = m_enclosures[a];
        if (vertical) {
            const auto e = std::ranges::partition_point(list, [h](const Enclosure& x) { return x.h > h; });
            return e != list.end() && e->w <= w ? static_cast<int>(e - list.begin()) : -1;
        }
        const auto e = std::ranges::partition_point(list, [w](const Enclosure& x) { return x.w <= w; });
        return e != list.begin() && std::prev(e)->h <= h ? static_cast<int>(e - list.begin()) - 1 : -1;
    }

    bool fits(SetId s, i64 w, i64 h) const { return stripEnclosure(s, w, h, true) >= 0; }

    Strip strip(SetId s, i64 w, i64 h, Turn turn) {
        const std::uint64_t key = stripKey(s, w, h, turn);
        if (auto found = m_strips.find(key); found != m_strips.end()) return found->second;
        Strip best;
        if (fits(s, w, h)) {
            auto consider = [&](SetId a) {
                m_budget.spend(4); // a strip tried costs about four steps of the enclosures
                if (a == 0 || !fitsSheet(a)) return;
                const SetId rest = s - a;
                for (bool vertical : {true, false}) {
                    if ((vertical && turn == Turn::Horizontal) || (!vertical && turn == Turn::Vertical))
                        continue;
                    const int e = stripEnclosure(a, w, h, vertical);
                    if (e < 0) continue;
                    const Enclosure& enc = m_enclosures[a][static_cast<std::size_t>(e)];
                    const i64 rw = vertical ? w - enc.w : w, rh = vertical ? h : h - enc.h;
                    i64 value = 0;
                    if (rest == 0) {
                        value = offcutArea(rw, rh, m_k);
                    } else {
                        if (m_budget.out() || offcutBound(rest, rw, rh) <= best.offcut || !fits(rest, rw, rh))
                            continue;
                        value = offcut(rest, rw, rh, vertical ? Turn::Horizontal : Turn::Vertical);
                    }
                    if (value > best.offcut)
                        best = {value, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(e),
                                vertical};
                }
            };
            // The whole set in one strip first: always possible, and the answer if a
            // limit is reached.
            consider(s);
            if (!m_budget.out())
                forEachSubset(s, [&](SetId a) {
                    if (a != s) consider(a);
                });
        }
        m_strips.emplace(key, best);
        return best;
    }

    // Lays out enclosure e of set s in node n (the piece is at least as large).
    void putBlock(Tree& t, int n, SetId s, std::size_t e, std::vector<std::size_t>& next) {
        const Enclosure& enc = m_enclosures[s][e];
        switch (enc.kind) {
        case Enclosure::Kind::Single: {
            const Type& type = m_types[enc.a];
            const std::size_t part = type.parts[next[enc.a]++];
            putPart(t, n, part, enc.w, enc.h, m_k);
            return;
        }
        case Enclosure::Kind::SideBySide:
            split(t, n, true, m_enclosures[enc.a][enc.ai].w);
            break;
        case Enclosure::Kind::Stacked:
            split(t, n, false, m_enclosures[enc.a][enc.ai].h);
            break;
        }
        const int first = at(t, n).first, second = at(t, n).second;
        putBlock(t, first, enc.a, enc.ai, next);
        putBlock(t, second, enc.b, enc.bi, next);
    }

    std::vector<Type> m_types;
    i64 m_sw = 0, m_sh = 0, m_k = 0; // sheet and kerf, units
    Budget& m_budget;
    std::vector<std::size_t> m_stride;
    std::size_t m_sets = 0;
    std::vector<i64> m_units; // per set: the parts' area in units
    std::vector<Staircase> m_enclosures;
    std::vector<std::int8_t> m_minSheets;
    std::vector<SetId> m_firstSheet;
    std::unordered_map<std::uint64_t, Strip> m_strips;
};

// The exact plan's trees: the sheets of the rest first, the sheet with the largest offcut
// last.
std::vector<Tree> exactTrees(Search& search, std::size_t typeCount, i64 sw, i64 sh) {
    const SetId all = search.all();
    const int sheets = search.minSheets(all);

    // The set on the offcut's sheet: any that fits one sheet and leaves a set that fits
    // the others, tried by falling upper bound.
    SetId offcutSet = all;
    if (sheets > 1) {
        struct Candidate {
            SetId set;
            i64 bound;
        };
        std::vector<Candidate> candidates;
        // Every set number is a sub-multiset of `all`, whose digits are all full.
        for (SetId s = 1; s <= all; ++s)
            if (search.fitsSheet(s) && search.minSheets(all - s) == sheets - 1)
                candidates.push_back({s, search.offcutBound(s, sw, sh)});
        std::ranges::stable_sort(candidates,
                                 [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; });
        i64 best = -1;
        for (const Candidate& c : candidates) {
            if (c.bound <= best) break;
            const i64 value = search.offcut(c.set, sw, sh, Turn::Any);
            if (value > best) {
                best = value;
                offcutSet = c.set;
            }
        }
    }

    std::vector<SetId> sets;
    for (SetId rest = all - offcutSet; rest != 0; rest -= search.firstSheet(rest))
        sets.push_back(search.firstSheet(rest));
    sets.push_back(offcutSet);

    std::vector<Tree> trees;
    std::vector<std::size_t> next(typeCount, 0);
    for (SetId s : sets) {
        Tree t{Node{Rect{0, 0, sw, sh}}};
        search.layOut(t, 0, s, Turn::Any, next);
        trees.push_back(std::move(t));
    }
    return trees;
}

// ---- the plan in mm -------------------------------------------------------------------

// A piece of the tree on the real sheet: one kerf smaller than in units.
Rect realPiece(const Node& node, i64 k) {
    return {node.piece.x, node.piece.y, node.piece.w - k, node.piece.h - k};
}

// The cuts of a sheet's tree in the saw's order. A stage is a split node with every
// split of the same direction below it gathered: its cuts in the order of their place,
// each cutting a strip off what is left, then each strip's own stage.
class SawOrder {
  public:
    SawOrder(const Tree& tree, int sheet, i64 k, std::vector<Cut>& out)
        : m_tree(tree), m_sheet(sheet), m_k(k), m_out(out) {}

    // edges: the steps of the cuts that made the piece's left and top edges (0: the
    // sheet's own edge).
    void stage(int n, const std::vector<int>& path, std::array<int, 2> edges = {0, 0}) {
        const Node& node = at(m_tree, n);
        if (node.kind != Node::Kind::Split) return;
        const std::size_t axis = node.vertical ? 0 : 1;
        std::vector<int> cuts, strips;
        gather(n, node.vertical, cuts, strips);
        const Rect whole = realPiece(node, m_k);
        Rect rest = whole;
        int previous = edges[axis];
        for (int c : cuts) {
            Cut cut;
            cut.sheet = m_sheet;
            cut.step = ++m_step;
            cut.axis = node.vertical ? CutAxis::X : CutAxis::Y;
            cut.at = at(m_tree, c).at - m_k;
            cut.from = node.vertical ? whole.y : whole.x;
            cut.to = node.vertical ? whole.y + whole.h : whole.x + whole.w;
            cut.piece = rest;
            cut.path = path;
            cut.across = cut.length() <= (node.vertical ? whole.w : whole.h);
            cut.measuredFrom = previous; // what is left starts at the previous cut of the stage
            previous = cut.step;
            m_out.push_back(cut);
            // What is left: from past the kerf to the stage's far end (nothing when the
            // kerf reached it).
            const i64 start = cut.at + m_k;
            if (node.vertical)
                rest = {start, rest.y, rest.x + rest.w - start, rest.h};
            else
                rest = {rest.x, start, rest.w, rest.y + rest.h - start};
        }
        const int firstStep = m_step - static_cast<int>(cuts.size()) + 1;
        for (std::size_t i = 0; i < strips.size(); ++i) {
            std::vector<int> inner = path;
            inner.push_back(static_cast<int>(i) + 1);
            std::array<int, 2> stripEdges = edges;
            if (i > 0) stripEdges[axis] = firstStep + static_cast<int>(i) - 1;
            stage(strips[i], inner, stripEdges);
        }
    }

  private:
    // The splits of one direction under node n, in the order of their place, and the
    // pieces between them.
    void gather(int n, bool vertical, std::vector<int>& cuts, std::vector<int>& strips) const {
        const Node& node = at(m_tree, n);
        if (node.kind != Node::Kind::Split || node.vertical != vertical) {
            strips.push_back(n);
            return;
        }
        gather(node.first, vertical, cuts, strips);
        cuts.push_back(n);
        gather(node.second, vertical, cuts, strips);
    }

    const Tree& m_tree;
    int m_sheet;
    i64 m_k;
    std::vector<Cut>& m_out;
    int m_step = 0;
};

// Placements, cuts and offcuts of the trees, in mm.
Plan planOf(const std::vector<Tree>& trees, std::span<const Part> parts, const Sheet& sheet) {
    Plan plan;
    plan.sheet = sheet;
    plan.sheets = static_cast<int>(trees.size());
    const i64 k = sheet.kerf;
    for (std::size_t s = 0; s < trees.size(); ++s) {
        const Tree& t = trees[s];
        const int sheetNo = static_cast<int>(s);
        Rect offcut;
        auto walk = [&](auto&& self, int n) -> void {
            const Node& node = at(t, n);
            const Rect real = realPiece(node, k);
            switch (node.kind) {
            case Node::Kind::Split:
                self(self, node.first);
                self(self, node.second);
                return;
            case Node::Kind::Part: {
                const Part& p = parts[node.part];
                plan.placements.push_back({node.part, sheetNo, real, real.w != p.first});
                return;
            }
            case Node::Kind::Empty:
                if (real.w > 0 && real.h > 0 && real.area() > offcut.area()) offcut = real;
                return;
            }
        };
        walk(walk, 0);
        SawOrder(t, sheetNo, k, plan.cuts).stage(0, {});
        plan.offcutPerSheet.push_back(offcut);
        if (offcut.area() > plan.largestOffcut.area()) {
            plan.largestOffcut = offcut;
            plan.largestOffcutSheet = sheetNo;
        }
    }
    std::ranges::sort(plan.placements, {}, &Placement::part);
    double area = 0;
    for (const Part& p : parts)
        area += double(p.first) * double(p.second);
    if (plan.sheets > 0)
        plan.materialPercent =
            area / (double(plan.sheets) * double(sheet.width) * double(sheet.height)) * 100.0;
    return plan;
}

// The lie a part may take, from its freedom to turn and its sides.
Lie lieOf(const Part& p) {
    if (p.mayTurn || p.first == p.second) return Lie::Either;
    return p.first > p.second ? Lie::LongAlongWidth : Lie::LongAlongHeight;
}

} // namespace

PackError::PackError(PackFault fault, std::optional<std::size_t> part)
    : std::invalid_argument(faultText(fault, part)), m_fault(fault), m_part(part) {}

bool fitsSheet(const Part& p, const Sheet& sheet) {
    const bool asGiven = p.first <= sheet.width && p.second <= sheet.height;
    const bool turned = p.second <= sheet.width && p.first <= sheet.height;
    return asGiven || (p.mayTurn && turned);
}

Plan pack(std::span<const Part> parts, const Sheet& sheet, const SearchLimits& limits) {
    auto sizeOk = [](i64 v) { return v > 0 && v <= kMaxSheetSide; };
    if (!sizeOk(sheet.width) || !sizeOk(sheet.height)) throw PackError(PackFault::SheetSize, std::nullopt);
    if (sheet.kerf < 0 || sheet.kerf > kMaxKerf) throw PackError(PackFault::Kerf, std::nullopt);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        if (!sizeOk(p.first) || !sizeOk(p.second)) throw PackError(PackFault::PartSize, i);
        if (!fitsSheet(p, sheet)) throw PackError(PackFault::PartTooLarge, i);
    }

    if (parts.empty()) {
        Plan plan;
        plan.sheet = sheet;
        plan.stepLimit = limits.steps;
        plan.timeLimit = limits.time;
        return plan;
    }

    const i64 k = sheet.kerf;
    const i64 sw = sheet.width + k, sh = sheet.height + k;

    // Part types: equal sizes either way round and equal lies, the largest first.
    std::vector<Type> types;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const i64 longSide = std::max(parts[i].first, parts[i].second) + k;
        const i64 shortSide = std::min(parts[i].first, parts[i].second) + k;
        const Lie lie = lieOf(parts[i]);
        auto same = std::ranges::find_if(types, [&](const Type& t) {
            return t.longSide == longSide && t.shortSide == shortSide && t.lie == lie;
        });
        if (same == types.end())
            types.push_back({longSide, shortSide, lie, {i}});
        else
            same->parts.push_back(i);
    }
    std::ranges::stable_sort(types, [](const Type& p, const Type& q) {
        if (p.longSide * p.shortSide != q.longSide * q.shortSide)
            return p.longSide * p.shortSide > q.longSide * q.shortSide;
        return p.longSide > q.longSide;
    });
    std::size_t sets = 1;
    for (const Type& t : types)
        sets = std::min(sets * (t.parts.size() + 1), kMaxSets + 1);

    i64 units = 0, area = 0;
    for (const Part& p : parts) {
        units += (p.first + k) * (p.second + k);
        area += p.first * p.second;
    }
    const i64 sheetArea = sheet.width * sheet.height;
    const int lowerBound =
        static_cast<int>(std::max((units + sw * sh - 1) / (sw * sh), (area + sheetArea - 1) / sheetArea));

    const ThreadClock thread;
    Budget budget(limits, limits.clock ? *limits.clock : thread);
    std::vector<Tree> trees;
    PackStop stop = PackStop::Complete;
    bool exact = false;
    if (parts.size() <= kMaxParts && sets <= kMaxSets) {
        Search search(types, sw, sh, k, budget);
        if (search.enclosures()) {
            trees = exactTrees(search, types.size(), sw, sh);
            exact = true;
        }
        stop = budget.stop();
    } else {
        stop = PackStop::TooManyParts;
    }
    if (!exact) trees = greedy(parts, sw, sh, k);

    Plan plan = planOf(trees, parts, sheet);
    plan.lowerBound = lowerBound;
    plan.stop = stop;
    plan.fewestSheets = exact || plan.sheets == lowerBound;
    plan.nodes = budget.used();
    plan.stepLimit = limits.steps;
    plan.timeLimit = limits.time;
    return plan;
}

} // namespace torvanel::design
