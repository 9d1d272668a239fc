// The exact search of the guillotine packer, on sizes in units (packing.cpp).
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

#include "design/packing_search.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace torvanel::design::packer {
namespace {

// A set of parts: its number in the mixed radix of the part types.
using SetId = std::size_t;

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

} // namespace

std::optional<std::vector<Tree>> exactPlan(const std::vector<Type>& types, i64 sw, i64 sh, i64 k,
                                           Budget& budget) {
    Search search(types, sw, sh, k, budget);
    if (!search.enclosures()) return std::nullopt;
    return exactTrees(search, types.size(), sw, sh);
}

} // namespace torvanel::design::packer
