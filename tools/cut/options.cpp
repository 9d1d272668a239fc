// The command line: one option per field of the window, the layout, the outputs.
// A value is taken only when its field would take it as given.

#include "cut.h"
#include "number.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;
using Kind = EntryOption::Kind;

// Sane limits: a driver of 10 m², lengths up to 10 m, a line up to 100 m.
constexpr std::array<EntryOption, 13> kEntries{{
    {"cone", Ctl::EdSd, Kind::Whole, 1, true, 100000, false, &tx::kCone},
    {"drivers", Ctl::SpEdNs, Kind::Whole, 1, true, 2, false, &tx::kDrivers},
    {"basket", Ctl::EdDcorz, Kind::Real, 0, false, 10000, true, &tx::kBasket},
    {"mount-dia", Ctl::EdDmont, Kind::Real, 0, false, 10000, true, &tx::kMountDia},
    {"mount-depth", Ctl::EdHmont, Kind::Real, 0, false, 10000, true, &tx::kMountDepth},
    {"freq", Ctl::EdPHz, Kind::Real, 1, true, 1000, false, &tx::kFreq},
    {"ratio", Ctl::EdRatio, Kind::Real, 0, false, 100, false, &tx::kRatio},
    {"port-area", Ctl::EdPS, Kind::Real, 0, false, 1000000, false, &tx::kPortArea},
    {"port-height", Ctl::EdPHei, Kind::Whole, 1, true, 10000, false, &tx::kPortHeight},
    {"port-width", Ctl::EdPWid, Kind::Whole, 1, true, 10000, false, &tx::kPortWidth},
    {"quarter-wave", Ctl::EdWLen, Kind::Real, 0, false, 100000, false, &tx::kQuarterWave},
    {"wall", Ctl::EdBoxTh, Kind::Whole, 10, true, 1000, false, &tx::kWall},
    {"magnet-gap", Ctl::EdBoxMag, Kind::Real, 0, true, 10000, false, &tx::kMagnetGap},
}};

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string accepted(const EntryOption& e, bool english = false) {
    if (e.kind == Kind::Whole)
        return texts::fill(english ? tx::kAcceptWholeEn : tx::kAcceptWhole,
                           {number(e.least), number(e.most)});
    if (!e.leastIncluded && e.least == 0)
        return texts::fill(english ? tx::kAcceptPositiveEn : tx::kAcceptPositive, {number(e.most)});
    return texts::fill(english ? tx::kAcceptRangeEn : tx::kAcceptRange, {number(e.least), number(e.most)});
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

[[noreturn]] void badValue(std::string_view option, std::string_view value, std::string_view what) {
    throw UsageError(texts::fill(tx::kBadValue, {option, printable(value), what}));
}

// A whole number of millimetres within 0..most, digits only.
std::optional<std::int32_t> wholeMillimetres(std::string_view s, std::int32_t most) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    std::int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > most) return std::nullopt;
    return v;
}

SheetSize parseSheet(std::string_view s, SheetSize sheet) {
    const std::string what = texts::fill(tx::kAcceptSheet, {std::to_string(SheetSize::kMaxSide)});
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) badValue("--sheet", s, what);
    const auto w = wholeMillimetres(s.substr(0, x), SheetSize::kMaxSide);
    const auto h = wholeMillimetres(s.substr(x + 1), SheetSize::kMaxSide);
    if (!w || !h || *w < 1 || *h < 1) badValue("--sheet", s, what);
    sheet.width = *w;
    sheet.height = *h;
    return sheet;
}

void checkEntry(const EntryOption& e, std::string_view v) {
    const std::string option = "--" + std::string(e.name);
    double value = 0;
    if (e.kind == Kind::Whole) {
        const auto n = readInt(v);
        if (!n) badValue(option, v, accepted(e));
        value = *n;
    } else {
        const auto n = readReal(v, Separator("."));
        if (!n || !std::isfinite(*n)) badValue(option, v, accepted(e));
        value = *n;
    }
    const bool aboveLeast = e.leastIncluded ? value >= e.least : value > e.least;
    if (!aboveLeast || value > e.most) badValue(option, v, accepted(e));
}

} // namespace

std::span<const EntryOption> entryOptions() {
    return kEntries;
}

const EntryOption& entryOption(Ctl field) {
    return *std::ranges::find(kEntries, field, &EntryOption::field);
}

std::string printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

bool englishLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return std::string_view(v).starts_with("en");
    }
    return false;
}

std::string usageText(bool english) {
    std::string out(english ? tx::kHelpHeadEn : tx::kHelpHead);
    for (const EntryOption& e : kEntries) {
        const std::string_view metavar = e.kind == Kind::Whole ? "N" : "X";
        out += texts::fill(english ? tx::kHelpEntryEn : tx::kHelpEntry,
                           {e.name, metavar, english ? e.text->whatEn : e.text->what, accepted(e, english),
                            english ? e.text->absentEn : e.text->absent});
    }
    out += english ? tx::kHelpRestEn : tx::kHelpRest;
    return out;
}

Options parseOptions(std::span<const std::string_view> args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (!arg.starts_with("--") || arg.size() == 2)
            throw UsageError(texts::fill(tx::kUnexpectedArgument, {printable(arg)}));
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const std::string option = "--" + std::string(name);
        auto take = [&]() -> std::string_view {
            if (value) return *value;
            if (i + 1 >= args.size()) throw UsageError(texts::fill(tx::kNeedsValue, {printable(option)}));
            return args[++i];
        };

        if (auto e = std::ranges::find(kEntries, name, &EntryOption::name); e != kEntries.end()) {
            const std::string_view v = take();
            checkEntry(*e, v);
            std::erase_if(o.fields, [&](const auto& f) { return f.first == e->field; });
            o.fields.emplace_back(e->field, std::string(v));
            continue;
        }

        if (name == "layout") {
            const std::string_view given = take();
            const std::string v = lower(given);
            if (v.size() == 2 && v[0] == 't' && v[1] >= '1' && v[1] <= '4')
                o.layout = v[1] - '1';
            else
                badValue(option, given, tx::kAcceptLayout);
        } else if (name == "format") {
            const std::string_view given = take();
            const std::string v = lower(given);
            if (v == "table")
                o.format = Format::Table;
            else if (v == "csv")
                o.format = Format::Csv;
            else if (v == "json")
                o.format = Format::Json;
            else
                badValue(option, given, tx::kAcceptFormat);
        } else if (name == "csv-locale") {
            const std::string_view given = take();
            const std::string v = lower(given);
            if (v == "ru")
                o.csvLocale = CsvLocale::Russian;
            else if (v == "c")
                o.csvLocale = CsvLocale::Plain;
            else
                badValue(option, given, tx::kAcceptCsvLocale);
        } else if (name == "svg") {
            o.svgPath = std::string(take());
            if (o.svgPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "placements-csv") {
            o.placementsPath = std::string(take());
            if (o.placementsPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "sheets-svg") {
            o.sheetsSvgPrefix = std::string(take());
            if (o.sheetsSvgPrefix.empty()) badValue(option, "", tx::kAcceptFileName);
        } else if (name == "sheet") {
            o.sheet = parseSheet(take(), o.sheet);
        } else if (name == "kerf") {
            const std::string_view v = take();
            const auto k = wholeMillimetres(v, SheetSize::kMaxKerf);
            if (!k) badValue(option, v, texts::fill(tx::kAcceptKerf, {std::to_string(SheetSize::kMaxKerf)}));
            o.sheet.kerf = *k;
        } else {
            throw UsageError(texts::fill(tx::kUnknownOption, {printable(option)}));
        }
    }
    if (o.help) return o;
    if (o.svgPath == kStdout && o.placementsPath == kStdout)
        throw UsageError(texts::fill(tx::kOneStdout, {"--svg", "--placements-csv"}));
    for (const EntryOption& e : kEntries)
        if (e.required &&
            std::ranges::find(o.fields, e.field, &std::pair<Ctl, std::string>::first) == o.fields.end())
            throw UsageError(texts::fill(tx::kMissingEntry, {"--" + std::string(e.name), e.text->what}));
    return o;
}

} // namespace torvanel::cut
