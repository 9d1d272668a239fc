// The cut list on plywood sheets: the design layer's sheet layout decides which pieces
// can be cut and packs them; the tool only words what it says.

#include "design/text_measure.h"
#include "tools/cut/cut.h"

#include <algorithm>

namespace torvanel::cut {

design::SheetLayout sheetsOf(const design::CutList& list, const design::Sheet& sheet,
                             const design::LayoutOptions& options) {
    const design::EstimatedSansMeasure measure;
    try {
        return design::sheetLayout(list, sheet, measure, options);
    } catch (const design::PackError&) {
        // Only a sheet or a kerf out of range, which the options never let through.
        throw CutError(
            texts::fill(texts::cut::kBadSheet, {std::to_string(sheet.width), std::to_string(sheet.height),
                                                std::to_string(sheet.kerf)}));
    }
}

design::SheetLayout sheetsOf(const design::CutList& list, const design::Sheet& sheet,
                             std::uint64_t nodeBudget) {
    design::LayoutOptions options;
    options.limits.steps = nodeBudget;
    return sheetsOf(list, sheet, options);
}

design::SheetLayout sheetsOf(const Result& r, const Options& o) {
    design::LayoutOptions options;
    options.drivers = r.drivers;
    options.grain = o.grain;
    std::string unknown;
    for (const std::string& name : o.turnable) {
        const auto& pieces = r.cutList.pieces;
        const auto found = std::ranges::find(pieces, name, &design::CutPiece::name);
        if (found == pieces.end()) {
            unknown += (unknown.empty() ? "" : ", ") + printable(name);
            continue;
        }
        options.turnable.push_back(static_cast<std::size_t>(found - pieces.begin()));
    }
    if (!unknown.empty()) {
        std::string known;
        for (const design::CutPiece& piece : r.cutList.pieces)
            known += (known.empty() ? "" : ", ") + piece.name;
        throw UsageError(texts::fill(texts::cut::kUnknownParts, {unknown, known}));
    }
    return sheetsOf(r.cutList, o.sheet, options);
}

std::vector<std::string> packingNotes(const design::Plan& plan) {
    std::vector<std::string> out;
    if (!plan.exhaustive()) out.push_back(design::stopText(plan));
    return out;
}

} // namespace torvanel::cut
