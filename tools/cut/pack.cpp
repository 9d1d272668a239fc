// Guillotine packing of the panels on sheets. Every part takes its size plus one kerf
// to the right and below; the sheet is taken one kerf larger than it is, so that a part
// may reach the sheet's edge while two parts always stay one kerf apart.

#include "cut.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace torvanel::cut {
namespace {

struct Candidate {
    int sheet = -1;
    std::size_t freeIndex = 0;
    bool rotated = false;
    std::int64_t areaLeft = std::numeric_limits<std::int64_t>::max();
    std::int64_t shortLeft = std::numeric_limits<std::int64_t>::max();
};

enum class Split { ShorterLeftover, LongerLeftover };

// One greedy pass: each part, in the given order, into the free rectangle it fills best
// (least area left, then least short side left) on any sheet opened so far.
Packing packOnce(const std::vector<Panel>& panels, const std::vector<std::size_t>& order, SheetSize sheet,
                 Split split) {
    Packing out;
    out.sheet = sheet;
    const std::int64_t k = sheet.kerf;
    std::vector<std::vector<Rect>> free; // per sheet, in the enlarged sheet
    for (std::size_t index : order) {
        const Panel& p = panels[index];
        auto best = Candidate{};
        auto consider = [&](int s) {
            for (std::size_t f = 0; f < free[static_cast<std::size_t>(s)].size(); ++f) {
                const Rect& fr = free[static_cast<std::size_t>(s)][f];
                for (bool rotated : {false, true}) {
                    const std::int64_t uw = (rotated ? p.second : p.first) + k;
                    const std::int64_t uh = (rotated ? p.first : p.second) + k;
                    if (uw > fr.w || uh > fr.h) continue;
                    const std::int64_t areaLeft = fr.w * fr.h - uw * uh;
                    const std::int64_t shortLeft = std::min(fr.w - uw, fr.h - uh);
                    if (areaLeft < best.areaLeft || (areaLeft == best.areaLeft && shortLeft < best.shortLeft))
                        best = {s, f, rotated, areaLeft, shortLeft};
                }
            }
        };
        for (int s = 0; s < static_cast<int>(free.size()); ++s)
            consider(s);
        if (best.sheet < 0) {
            free.push_back({Rect{0, 0, sheet.width + k, sheet.height + k}});
            consider(static_cast<int>(free.size()) - 1);
        }

        std::vector<Rect>& rects = free[static_cast<std::size_t>(best.sheet)];
        const Rect fr = rects[best.freeIndex];
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best.freeIndex));
        const std::int64_t pw = best.rotated ? p.second : p.first;
        const std::int64_t ph = best.rotated ? p.first : p.second;
        const std::int64_t uw = pw + k, uh = ph + k;
        out.placements.push_back({index, best.sheet, Rect{fr.x, fr.y, pw, ph}, best.rotated});

        // Split the rest of the free rectangle: a full-width strip below the part,
        // or a full-height strip to its right.
        Rect right, below;
        const bool acrossShorter = fr.w - uw < fr.h - uh;
        if (split == Split::ShorterLeftover ? acrossShorter : !acrossShorter) {
            right = {fr.x + uw, fr.y, fr.w - uw, uh};
            below = {fr.x, fr.y + uh, fr.w, fr.h - uh};
        } else {
            right = {fr.x + uw, fr.y, fr.w - uw, fr.h};
            below = {fr.x, fr.y + uh, uw, fr.h - uh};
        }
        for (const Rect& r : {right, below})
            if (r.w > k && r.h > k) rects.push_back(r);
    }

    out.sheets = static_cast<int>(free.size());
    return out;
}

} // namespace

Packing pack(const std::vector<Panel>& panels, SheetSize sheet) {
    if (std::vector<std::string> bad = uncuttablePanels(panels); !bad.empty()) throw CutError(bad.front());
    for (const Panel& p : panels) {
        const bool fits = (p.first <= sheet.width && p.second <= sheet.height) ||
                          (p.second <= sheet.width && p.first <= sheet.height);
        if (!fits)
            throw CutError(texts::fill(texts::cut::kTooLarge,
                                       {p.name, std::to_string(p.first), std::to_string(p.second),
                                        std::to_string(sheet.width), std::to_string(sheet.height)}));
    }

    // Orders worth trying: by area, by longer side, by shorter side; the packing with
    // the fewest sheets wins, the first one found on a tie.
    auto key = [&](int rule, std::size_t i) -> std::int64_t {
        const Panel& p = panels[i];
        switch (rule) {
        case 0:
            return std::int64_t{p.first} * p.second;
        case 1:
            return std::max(p.first, p.second);
        default:
            return std::min(p.first, p.second);
        }
    };
    Packing out;
    out.sheets = std::numeric_limits<int>::max();
    for (int rule = 0; rule < 3; ++rule) {
        std::vector<std::size_t> order(panels.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            if (key(rule, a) != key(rule, b)) return key(rule, a) > key(rule, b);
            return key(0, a) > key(0, b);
        });
        for (Split split : {Split::ShorterLeftover, Split::LongerLeftover}) {
            Packing p = packOnce(panels, order, sheet, split);
            if (p.sheets < out.sheets) out = std::move(p);
        }
    }
    double area = 0;
    for (const Panel& p : panels)
        area += double(p.first) * p.second;
    if (out.sheets > 0)
        out.materialPercent = area / (double(out.sheets) * sheet.width * sheet.height) * 100.0;
    std::ranges::sort(out.placements, {}, &Placement::panel);
    return out;
}

} // namespace torvanel::cut
