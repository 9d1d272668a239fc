// The CSV of the curves: the exact header, one row per grid frequency, numbers that read
// back to the very doubles of the points, an empty largest level where no limit is given,
// and a full stop as decimal separator under a locale that uses the comma.

#include "acoustics/cabin.h"
#include "acoustics/csv.h"
#include "acoustics/response.h"
#include "tests/acoustics/designs.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// LeakSanitizer's interface, in a sanitized build only.
#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define TORVANEL_LSAN 1
#else
#define TORVANEL_LSAN 0
#endif

namespace torvanel::acoustics {
namespace {

using test::workedDriver;
using test::workedLine;

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

double parse(std::string_view field) {
    double v = 0;
    const auto r = std::from_chars(field.data(), field.data() + field.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == field.data() + field.size()) << "not a number: " << field;
    return v;
}

// Checks the whole text against the points it was written from.
void expectCsvOf(const std::string& text, const std::array<Point, kGridPoints>& points) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<std::string_view> lines = split(text, '\n');
    ASSERT_EQ(lines.back(), ""); // after the last '\n'
    lines.pop_back();
    ASSERT_EQ(lines.size(), 1 + kGridPoints);
    EXPECT_EQ(lines[0], kCsvHeader);
    for (std::size_t i = 0; i < kGridPoints; ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const std::vector<std::string_view> f = split(lines[i + 1], ',');
        ASSERT_EQ(f.size(), 12u);
        const Point& p = points[i];
        EXPECT_EQ(parse(f[0]), p.fHz);
        EXPECT_EQ(parse(f[1]), p.splDb);
        EXPECT_EQ(parse(f[2]), p.splConeDb);
        EXPECT_EQ(parse(f[3]), p.splMouthDb);
        EXPECT_EQ(parse(f[4]), p.zOhm);
        EXPECT_EQ(parse(f[5]), p.zPhaseDeg);
        EXPECT_EQ(parse(f[6]), p.excursionMm);
        EXPECT_EQ(parse(f[7]), p.velocityMs);
        if (p.splMaxDb)
            EXPECT_EQ(parse(f[8]), *p.splMaxDb);
        else
            EXPECT_EQ(f[8], "");
        EXPECT_EQ(parse(f[9]), p.groupDelayMs);
        for (const auto& [v, field] : {std::pair{p.splCabinDb, f[10]}, std::pair{p.splMaxCabinDb, f[11]}})
            if (v) {
                EXPECT_EQ(parse(field), *v);
            } else {
                EXPECT_EQ(field, "");
            }
    }
}

Driver withLimits() {
    Driver d = workedDriver();
    d.xmaxMm = 15;
    d.peW = 500;
    return d;
}

TEST(Csv, HeaderRowsAndValuesReadBack) {
    for (const Driver& d : {workedDriver(), withLimits()}) {
        SCOPED_TRACE(d.xmaxMm ? "with limits" : "without limits");
        const auto points = responseCurves(workedLine(), d);
        expectCsvOf(responseCsv(points), points);
        std::ostringstream out;
        writeResponseCsv(out, points);
        EXPECT_EQ(out.str(), responseCsv(points));
    }
}

// In the car the two in-car columns carry the levels; a measured cabin that covers only
// part of the grid leaves the rest of them empty.
TEST(Csv, InCarColumns) {
    auto points = responseCurves(workedLine(), withLimits());
    applyCabin(points, Cabin::preset(Cabin::Preset::Sedan));
    expectCsvOf(responseCsv(points), points);
    ASSERT_TRUE(points.front().splCabinDb && points.front().splMaxCabinDb);
    applyCabin(points, Cabin::measured({{20, 10}, {40, 5}}));
    EXPECT_FALSE(points.front().splCabinDb); // 10 Hz, below the measurement
    EXPECT_EQ(points[24].fHz, 20);
    EXPECT_EQ(*points[24].splCabinDb, points[24].splDb + 10);
    expectCsvOf(responseCsv(points), points);
}

TEST(Csv, HeaderExactly) {
    EXPECT_EQ(responseCsv({}), "f_hz,spl_db,spl_cone_db,spl_mouth_db,z_ohm,z_phase_deg,excursion_mm,"
                               "velocity_m_s,spl_max_db,group_delay_ms,spl_cabin_db,spl_max_cabin_db\n");
}

// A stream whose locale writes numbers with a decimal comma and grouped thousands.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Csv, StreamLocaleWithDecimalComma) {
    const auto points = responseCurves(workedLine(), withLimits());
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaPunct));
    writeResponseCsv(out, points);
    expectCsvOf(out.str(), points);
}

// glibc's newlocale() keeps the search path it builds from LOCPATH (a few bytes a call)
// and never frees it; the tests set LOCPATH to the Russian locale they compile. What is
// allocated while the locales are switched is not counted as a leak of these tests,
// however the machine names glibc's functions.
class LocaleAllocations {
  public:
    LocaleAllocations() {
#if TORVANEL_LSAN
        __lsan_disable();
#endif
    }
    ~LocaleAllocations() {
#if TORVANEL_LSAN
        __lsan_enable();
#endif
    }
    LocaleAllocations(const LocaleAllocations&) = delete;
    LocaleAllocations& operator=(const LocaleAllocations&) = delete;
};

// The C and C++ global locales switched to one that writes a decimal comma: the Russian
// locale the test run compiles, or one the machine has installed (skipped without).
TEST(Csv, GlobalLocaleWithDecimalComma) {
    const LocaleAllocations notLeaks;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name :
         {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
            found = name;
            break;
        }
    }
    if (!found) {
        std::setlocale(LC_ALL, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::locale previous = std::locale::global(std::locale(found));
    const auto points = responseCurves(workedLine(), withLimits());
    const std::string text = responseCsv(points);
    std::ostringstream out; // takes the new global locale
    writeResponseCsv(out, points);
    std::locale::global(previous);
    std::setlocale(LC_ALL, before.c_str());
    expectCsvOf(text, points);
    EXPECT_EQ(out.str(), text);
}

} // namespace
} // namespace torvanel::acoustics
