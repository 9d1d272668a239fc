#pragma once
// The saw's cuts of a plan for the workshop: each cut in words, as listed under its sheet
// ("Рез 3: поперёк полосы 1, 486 мм от реза 2": the cut's number on its sheet, the piece it
// divides, the distance from that piece's left or top edge to the cut, and what that edge
// is: the sheet's own edge or the one an earlier cut left), the count and total length of
// the cuts per sheet and for the job, and the cuts as CSV.

#include "design/csv_writer.h"
#include "design/packing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvanel::design {

struct CutTotals {
    int count = 0;
    std::int64_t length = 0; // mm, the cuts' lengths added up
};

// "Рез 1: поперёк листа, 600 мм от левого края листа", "Рез 4: вдоль полосы 2, 320 мм от
// верхнего края листа", "Рез 6: поперёк куска 2.1, 133 мм от реза 1".
std::string cutText(const Cut& cut);

// One entry per sheet of the plan.
std::vector<CutTotals> cutTotalsPerSheet(const Plan& plan);
CutTotals cutTotals(const Plan& plan);

// "Лист 2: резов 7, общая длина 8130 мм" (sheet 0-based), "Всего резов: 12, общая длина 14020 мм".
std::string sheetCutsText(int sheet, const CutTotals& totals);
std::string jobCutsText(const CutTotals& totals);

// The cuts of a sheet in words, then its totals' line.
std::vector<std::string> sheetCutLines(const Plan& plan, int sheet);

// The header `sheet,step,axis,at_mm,from_mm,to_mm`, then a row per cut in the saw's order:
// the sheet from 1, the step on it from 1, the axis "x" or "y", and the three positions.
std::string cutsCsv(const Plan& plan, CsvStyle style = CsvStyle::Plain);

} // namespace torvanel::design
