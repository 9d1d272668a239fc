// The guillotine trees of the packer and its greedy plan: each part, in a few orders, into
// the free piece it fills best.

#include "design/packing_tree.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace torvanel::design::packer {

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

namespace {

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

} // namespace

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

} // namespace torvanel::design::packer
