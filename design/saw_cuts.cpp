/*
 * Turns a plan's cuts into workshop wording, totals and CSV rows, reading the plan without
 * changing it. The wording of a single cut feeds the per-sheet listing, which adds up its own
 * totals in the same pass. The job's totals are instead summed from the per-sheet ones. Sheets
 * count from 0 in the plan and from 1 in the output, while a cut's step is printed as stored.
 */
#include "design/saw_cuts.h"

#include "texts/design_texts.h"

namespace torvanel::design {
namespace {

std::string str(std::int64_t v) {
    return std::to_string(v);
}

} // namespace

std::string cutText(const Cut& cut) {
    const std::string step = str(cut.step), fence = str(cut.offset());
    // Above zero, measuredFrom is the step of the earlier cut that left the edge; otherwise the
    // axis picks the sheet's left or top edge.
    const std::string edge = cut.measuredFrom > 0 ? texts::fill(texts::kCutFromCut, {str(cut.measuredFrom)})
                             : cut.axis == CutAxis::X ? std::string(texts::kCutFromSheetLeft)
                                                      : std::string(texts::kCutFromSheetTop);
    if (cut.path.empty())
        return texts::fill(cut.across ? texts::kCutAcrossSheet : texts::kCutAlongSheet, {step, fence, edge});
    // From here on the piece's number is the second argument, so fence and edge sit one place
    // later than in the whole-sheet texts.
    if (cut.path.size() == 1)
        return texts::fill(cut.across ? texts::kCutAcrossStrip : texts::kCutAlongStrip,
                           {step, str(cut.path.front()), fence, edge});
    std::string piece;
    // A path of 2 and 1 becomes both numbers joined by the separator, with none in front of the
    // first.
    for (int n : cut.path) {
        if (!piece.empty()) piece.append(texts::kPieceNumberSeparator);
        piece.append(str(n));
    }
    return texts::fill(cut.across ? texts::kCutAcrossPiece : texts::kCutAlongPiece,
                       {step, piece, fence, edge});
}

std::vector<CutTotals> cutTotalsPerSheet(const Plan& plan) {
    // Sized by the plan's sheet count, so a sheet without cuts keeps a zero entry; each cut's
    // sheet must be below that count.
    std::vector<CutTotals> out(static_cast<std::size_t>(plan.sheets));
    for (const Cut& c : plan.cuts) {
        CutTotals& t = out[static_cast<std::size_t>(c.sheet)];
        ++t.count;
        t.length += c.length();
    }
    return out;
}

CutTotals cutTotals(const Plan& plan) {
    CutTotals all;
    for (const CutTotals& t : cutTotalsPerSheet(plan)) {
        all.count += t.count;
        all.length += t.length;
    }
    return all;
}

std::string sheetCutsText(int sheet, const CutTotals& t) {
    return texts::fill(texts::kCutsOfSheet, {str(sheet + 1), str(t.count), str(t.length)});
}

std::string jobCutsText(const CutTotals& t) {
    return texts::fill(texts::kCutsOfJob, {str(t.count), str(t.length)});
}

std::vector<std::string> sheetCutLines(const Plan& plan, int sheet) {
    std::vector<std::string> lines;
    CutTotals totals;
    for (const Cut& c : plan.cuts) {
        if (c.sheet != sheet) continue;
        lines.push_back(cutText(c));
        ++totals.count;
        totals.length += c.length();
    }
    // Added even when no cut matched, so the list is never empty.
    lines.push_back(sheetCutsText(sheet, totals));
    return lines;
}

std::string cutsCsv(const Plan& plan, CsvStyle style) {
    CsvWriter csv(style);
    csv.row({"sheet", "step", "axis", "at_mm", "from_mm", "to_mm"});
    for (const Cut& c : plan.cuts)
        csv.row({str(c.sheet + 1), str(c.step), c.axis == CutAxis::X ? "x" : "y", str(c.at), str(c.from),
                 str(c.to)});
    return csv.take();
}

} // namespace torvanel::design
