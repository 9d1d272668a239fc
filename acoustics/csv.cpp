// Writing the response curves as CSV with std::to_chars, which ignores every locale.

#include "csv.h"

#include <charconv>
#include <ostream>

namespace torvanel::acoustics {
namespace {

void appendNumber(std::string& out, double v) {
    char buf[32]; // the longest shortest form of a double is 24 characters
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

} // namespace

std::string responseCsv(std::span<const Point> points) {
    std::string out;
    out.reserve(kCsvHeader.size() + 1 + points.size() * 200);
    out.append(kCsvHeader);
    out.push_back('\n');
    for (const Point& p : points) {
        for (double v :
             {p.fHz, p.splDb, p.splConeDb, p.splMouthDb, p.zOhm, p.zPhaseDeg, p.excursionMm, p.velocityMs}) {
            appendNumber(out, v);
            out.push_back(',');
        }
        if (p.splMaxDb) appendNumber(out, *p.splMaxDb);
        out.push_back(',');
        appendNumber(out, p.groupDelayMs);
        out.push_back('\n');
    }
    return out;
}

void writeResponseCsv(std::ostream& out, std::span<const Point> points) {
    const std::string text = responseCsv(points);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace torvanel::acoustics
