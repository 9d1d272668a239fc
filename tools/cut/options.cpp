// The command line: one option per field of the window, the layout, the output.

#include "cut.h"
#include "number.h"

#include <array>
#include <charconv>

namespace torvanel::cut {
namespace {

struct FieldOption {
    std::string_view name;
    Ctl field;
};

constexpr std::array<FieldOption, 13> kFieldOptions{{
    {"cone", Ctl::EdSd},
    {"drivers", Ctl::SpEdNs},
    {"basket", Ctl::EdDcorz},
    {"mount-dia", Ctl::EdDmont},
    {"mount-depth", Ctl::EdHmont},
    {"freq", Ctl::EdPHz},
    {"ratio", Ctl::EdRatio},
    {"port-area", Ctl::EdPS},
    {"port-height", Ctl::EdPHei},
    {"port-width", Ctl::EdPWid},
    {"quarter-wave", Ctl::EdWLen},
    {"wall", Ctl::EdBoxTh},
    {"magnet-gap", Ctl::EdBoxMag},
}};

std::optional<std::int32_t> wholeNumber(std::string_view s) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

SheetSize parseSheet(std::string_view s, SheetSize sheet) {
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) throw UsageError("--sheet wants WIDTHxHEIGHT in mm, e.g. 2440x1220");
    auto w = wholeNumber(s.substr(0, x));
    auto h = wholeNumber(s.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0)
        throw UsageError("--sheet wants two whole positive millimetre sizes, e.g. 2440x1220");
    sheet.width = *w;
    sheet.height = *h;
    return sheet;
}

} // namespace

std::string usageText() {
    return "Usage: torvanel-cut [options]\n"
           "Computes a quarter-wave labyrinth box and its cut list as the Torvanel window does.\n"
           "\n"
           "Entries (fields of the window; a field not given keeps its start-up text):\n"
           "  --cone CM2          cone area of one driver, cm2\n"
           "  --drivers N         number of drivers (1 or 2)\n"
           "  --basket MM         basket diameter\n"
           "  --mount-dia MM      mounting diameter\n"
           "  --mount-depth MM    mounting depth\n"
           "  --freq HZ           tuning frequency\n"
           "  --ratio R           wanted ratio of port cross-section to cone area\n"
           "  --port-area CM2     port cross-section (optional)\n"
           "  --port-height MM    port height (optional)\n"
           "  --port-width MM     port width (optional)\n"
           "  --quarter-wave MM   quarter wavelength (optional; the frequency sets it)\n"
           "  --wall MM           wall thickness\n"
           "  --magnet-gap MM     smallest gap between magnet and wall\n"
           "  --layout T1|T2|T3|T4  labyrinth layout (default T1)\n"
           "\n"
           "Output:\n"
           "  --format table|csv|json  (default table)\n"
           "  --svg FILE          section of the labyrinth to scale\n"
           "  --sheet WxH         plywood sheet in mm (default 2440x1220)\n"
           "  --kerf MM           saw cut between parts (default 3)\n"
           "  --sheets-svg PREFIX one drawing per sheet: PREFIX-1.svg, PREFIX-2.svg ...\n"
           "  --help              this text\n"
           "\n"
           "Numbers use the full stop as decimal separator. Exit status: 0 done, 1 the\n"
           "entries give no box that can be cut (message on standard error), 2 usage error.\n";
}

Options parseOptions(std::span<const std::string_view> args) {
    Options o;
    const Separator dot(".");
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (!arg.starts_with("--") || arg.size() == 2)
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto take = [&]() -> std::string_view {
            if (value) return *value;
            if (i + 1 >= args.size()) throw UsageError("option --" + std::string(name) + " needs a value");
            return args[++i];
        };

        bool known = false;
        for (const FieldOption& f : kFieldOptions) {
            if (f.name != name) continue;
            known = true;
            const std::string_view v = take();
            if (!readsAsNumber(v, dot))
                throw UsageError("--" + std::string(name) + ": '" + std::string(v) + "' is not a number");
            std::erase_if(o.fields, [&](const auto& e) { return e.first == f.field; });
            o.fields.emplace_back(f.field, std::string(v));
        }
        if (known) continue;

        if (name == "layout") {
            const std::string_view v = take();
            if (v.size() == 2 && (v[0] == 'T' || v[0] == 't') && v[1] >= '1' && v[1] <= '4')
                o.layout = v[1] - '1';
            else
                throw UsageError("--layout wants T1, T2, T3 or T4, not '" + std::string(v) + "'");
        } else if (name == "format") {
            const std::string_view v = take();
            if (v == "table")
                o.format = Format::Table;
            else if (v == "csv")
                o.format = Format::Csv;
            else if (v == "json")
                o.format = Format::Json;
            else
                throw UsageError("--format wants table, csv or json, not '" + std::string(v) + "'");
        } else if (name == "svg") {
            o.svgPath = std::string(take());
            if (o.svgPath.empty()) throw UsageError("--svg needs a file name");
        } else if (name == "sheets-svg") {
            o.sheetsSvgPrefix = std::string(take());
            if (o.sheetsSvgPrefix.empty()) throw UsageError("--sheets-svg needs a file name prefix");
        } else if (name == "sheet") {
            o.sheet = parseSheet(take(), o.sheet);
        } else if (name == "kerf") {
            const std::string_view v = take();
            auto k = wholeNumber(v);
            if (!k || *k < 0)
                throw UsageError("--kerf wants a whole number of mm, not '" + std::string(v) + "'");
            o.sheet.kerf = *k;
        } else {
            throw UsageError("unknown option --" + std::string(name));
        }
    }
    return o;
}

} // namespace torvanel::cut
