#include "design/cut_list_csv.h"

#include "calc/plain_number.h"

namespace torvanel::design {
namespace {

std::string str(std::int64_t v) {
    return std::to_string(v);
}

// A diameter as a number cell: whole mm as an integer, else to 0.1 mm with a point.
std::string number(double v) {
    return plain::wholeOr(v, 1);
}

} // namespace

void cutListHeader(CsvWriter& csv) {
    csv.row({"kind", "name", "value", "first_mm", "second_mm", "count"});
}

void cutListRows(CsvWriter& csv, const CutList& list, const DriverBoard* drivers) {
    for (const CutGroup& g : list.groups)
        csv.row({"part", g.name, "", str(g.first), str(g.second), str(g.count)});
    if (drivers && !drivers->cutOuts.empty())
        csv.row({"cutout", list.pieces[drivers->piece].name, number(drivers->mount.mountDiameter), "", "",
                 str(static_cast<std::int64_t>(drivers->cutOuts.size()))});
}

std::string cutListCsv(const CutList& list, CsvStyle style, const DriverBoard* drivers) {
    CsvWriter csv(style);
    cutListHeader(csv);
    cutListRows(csv, list, drivers);
    return csv.take();
}

} // namespace torvanel::design
