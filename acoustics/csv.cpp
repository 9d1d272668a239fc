// Writing the response curves as CSV; the numbers in the files' one form, whatever the locale.

#include "acoustics/csv.h"

#include "calc/plain_number.h"

#include <ostream>

namespace torvanel::acoustics {
namespace {

void appendNumber(std::string& out, double v) {
    out += plain::shortest(v);
}

} // namespace

std::string responseCsv(std::span<const Point> points) {
    std::string out;
    // The 200 bytes a row are only a reservation; longer rows still fit by growing the string.
    out.reserve(kCsvHeader.size() + 1 + points.size() * 200);
    out.append(kCsvHeader);
    out.push_back('\n');
    for (const Point& p : points) {
        // The order here must match kCsvHeader, as nothing ties a value to its column name.
        for (double v :
             {p.fHz, p.splDb, p.splConeDb, p.splMouthDb, p.zOhm, p.zPhaseDeg, p.excursionMm, p.velocityMs}) {
            appendNumber(out, v);
            out.push_back(',');
        }
        if (p.splMaxDb) appendNumber(out, *p.splMaxDb);
        // Written even without a largest level, so that the group delay keeps its column.
        out.push_back(',');
        appendNumber(out, p.groupDelayMs);
        // The comma comes first here, so a row without in-car levels ends in two commas.
        for (const std::optional<double>& v : {p.splCabinDb, p.splMaxCabinDb}) {
            out.push_back(',');
            if (v) appendNumber(out, *v);
        }
        out.push_back('\n');
    }
    return out;
}

void writeResponseCsv(std::ostream& out, std::span<const Point> points) {
    const std::string text = responseCsv(points);
    // An unformatted write, so the stream's field width and locale don't alter the text.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace torvanel::acoustics
