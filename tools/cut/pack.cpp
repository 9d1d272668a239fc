// The cut list on plywood sheets: one part per piece for the design layer's exact
// guillotine packer, whose refusals become the tool's messages naming the piece.

#include "cut.h"
#include "sheets.h"

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;

std::string str(std::int64_t v) {
    return std::to_string(v);
}

} // namespace

std::vector<std::string> uncuttablePieces(const design::CutList& list) {
    std::vector<std::string> out;
    for (const design::CutPiece& p : list.pieces)
        if (p.panel.first <= 0 || p.panel.second <= 0)
            out.push_back(
                texts::fill(texts::kSheetPartNotReal, {p.name, str(p.panel.first), str(p.panel.second)}));
    return out;
}

design::Plan packCutList(const design::CutList& list, const design::Sheet& sheet, std::uint64_t nodeBudget) {
    try {
        return design::pack(design::packParts(list), sheet, {nodeBudget});
    } catch (const design::PackError& e) {
        if (!e.part()) // the options keep the sheet and the kerf within the packer's range
            throw CutError(
                texts::fill(tx::kBadSheet, {str(sheet.width), str(sheet.height), str(sheet.kerf)}));
        const design::CutPiece& p = list.pieces[*e.part()];
        const bool cuttable = p.panel.first > 0 && p.panel.second > 0;
        if (e.fault() == design::PackFault::PartSize && !cuttable)
            throw CutError(
                texts::fill(texts::kSheetPartNotReal, {p.name, str(p.panel.first), str(p.panel.second)}));
        // Too large for the sheet, or beyond the packer's largest size: either way it does not fit.
        throw CutError(
            texts::fill(texts::kSheetPartTooLarge, {p.name, str(p.panel.first), str(p.panel.second),
                                                    str(sheet.width), str(sheet.height)}));
    }
}

std::vector<std::string> packingNotes(const design::Plan& plan) {
    std::vector<std::string> out;
    if (!plan.exhaustive()) out.push_back(design::stopText(plan));
    return out;
}

} // namespace torvanel::cut
