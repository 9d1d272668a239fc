#pragma once
// The cut list as CSV, in the rows of torvanel-cut's CSV report
// (`kind,name,value,first_mm,second_mm,count`): a `part` row per group of identical
// panels (their names, no value, the two sizes, the count), and with the drivers' board a
// `cutout` row (the board's name, the cut-out's diameter as the value, the count).

#include "design/csv_writer.h"
#include "design/cut_list.h"
#include "design/cut_outs.h"

#include <string>

namespace torvanel::design {

// The report's header row.
void cutListHeader(CsvWriter& csv);

// The `part` rows, then the `cutout` row when a board is given.
void cutListRows(CsvWriter& csv, const CutList& list, const DriverBoard* drivers = nullptr);

// The header and the rows: the cut list alone.
std::string cutListCsv(const CutList& list, CsvStyle style = CsvStyle::Plain,
                       const DriverBoard* drivers = nullptr);

} // namespace torvanel::design
