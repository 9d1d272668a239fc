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
// The search itself lives in packing_search.cpp, the greedy plan and the trees both make
// in packing_tree.cpp.
//
// The plan's trees become placements and the saw's cuts: a piece's cuts of one direction
// are one stage (the strips across it), made before the cuts within its strips.

#include "design/packing.h"
#include "design/packing_search.h"

#include <algorithm>
#include <array>
#include <string>

namespace torvanel::design {

using namespace packer;

namespace {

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
        if (std::optional<std::vector<Tree>> found = exactPlan(types, sw, sh, k, budget)) {
            trees = std::move(*found);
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
