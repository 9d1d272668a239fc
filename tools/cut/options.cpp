// The command line read: one option per field of the window (option_tables.cpp), the
// layout, the outputs, the driver's parameters of the response; each option's reader
// takes its value and keeps it, and what the options need of one another is checked once
// all are read. No two outputs may name one file (output_checks.cpp).

#include "files/utf8.h"
#include "tools/cut/options_detail.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace torvanel::cut {

using namespace detail;

namespace {

namespace tx = texts::cut;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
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

design::Sheet parseSheet(std::string_view s, design::Sheet sheet) {
    const std::string what =
        texts::fill(tx::kAcceptSheet, {std::to_string(design::kMaxSheetSide), defaultSheet()});
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) badValue("--sheet", s, what);
    const auto w = wholeMillimetres(s.substr(0, x), design::kMaxSheetSide);
    const auto h = wholeMillimetres(s.substr(x + 1), design::kMaxSheetSide);
    if (!w || !h || *w < 1 || *h < 1) badValue("--sheet", s, what);
    sheet.width = *w;
    sheet.height = *h;
    return sheet;
}

// ---- the outputs --------------------------------------------------------------------------

using Writes = OutputOption::Writes;

constexpr OutputOption kSvg{"svg", &Options::svgPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kPlacements{
    "placements-csv", &Options::placementsPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kCuts{"cuts-csv", &Options::cutsPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kDxf{"dxf", &Options::dxfPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kSaveProject{
    "save-project", &Options::saveProjectPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kResponse{
    "response", &Options::responsePath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kResponseSvg{
    "response-svg", &Options::responseSvgPath, Writes::File, {}, tx::kAcceptFileOrStdout};
constexpr OutputOption kSheetsSvg{"sheets-svg", &Options::sheetsSvgPrefix, Writes::Sheets, ".svg",
                                  tx::kAcceptSheetsPrefix};
constexpr OutputOption kDxfSheets{"dxf-sheets", &Options::dxfSheetsPrefix, Writes::Sheets, ".dxf",
                                  tx::kAcceptDxfPrefix};

// The section drawing, the placements, the saw's cuts, every sheet in one DXF, the project,
// the response as CSV and as a chart; then the sheet drawings and the sheets' DXF files.
constexpr std::array<const OutputOption*, 9> kOutputs{
    &kSvg, &kPlacements, &kCuts, &kDxf, &kSaveProject, &kResponse, &kResponseSvg, &kSheetsSvg, &kDxfSheets};

// ---- reading the options ---------------------------------------------------------------

// One option of the command line as its reader takes it.
class Argument {
  public:
    Argument(std::span<const std::string_view> args, std::size_t& at, std::string_view name,
             std::optional<std::string_view> value)
        : m_args(args), m_at(at), m_arg(args[at]), m_option("--" + std::string(name)), m_value(value) {}

    const std::string& option() const { return m_option; } // "--name"

    // The value: after "=", else the next argument.
    std::string_view value() {
        if (m_value) return *m_value;
        if (m_at + 1 >= m_args.size()) throw UsageError(texts::fill(tx::kNeedsValue, {printable(m_option)}));
        return m_args[++m_at];
    }

    // An option that takes no value: "--grain=1" is an argument too many.
    void noValue() const {
        if (m_value) throw UsageError(texts::fill(tx::kUnexpectedArgument, {printable(m_arg)}));
    }

    [[noreturn]] void bad(std::string_view given, std::string_view what) const {
        badValue(m_option, given, what);
    }

  private:
    std::span<const std::string_view> m_args;
    std::size_t& m_at;
    std::string_view m_arg;
    std::string m_option;
    std::optional<std::string_view> m_value;
};

using Reader = void (*)(Options&, Argument&);

// One of a few names, in any case.
template <typename T>
T choice(Argument& a, std::initializer_list<std::pair<std::string_view, T>> names, std::string_view what) {
    const std::string_view given = a.value();
    const std::string v = lower(given);
    for (const auto& [name, value] : names)
        if (v == name) return value;
    a.bad(given, what);
}

void readMatchTuning(Options& o, Argument& a) {
    a.noValue();
    o.matchTuning = true;
}

void readGrain(Options& o, Argument& a) {
    a.noValue();
    o.grain = true;
}

void readLine(Options& o, Argument& a) {
    const std::string_view given = a.value();
    const auto kind = acoustics::lineKindNamed(lower(given));
    if (!kind) a.bad(given, tx::kAcceptLine);
    o.lineKind = *kind;
}

void readFill(Options& o, Argument& a) {
    const std::string_view given = a.value();
    const auto material = acoustics::fillMaterialNamed(lower(given));
    if (!material) a.bad(given, tx::kAcceptFill);
    o.fillMaterial = *material;
}

void readLayout(Options& o, Argument& a) {
    const std::string_view given = a.value();
    const std::string v = lower(given);
    if (v.size() != 2 || v[0] != 't' || v[1] < '1' || v[1] > '4') a.bad(given, tx::kAcceptLayout);
    o.layout = v[1] - '1';
}

void readFormat(Options& o, Argument& a) {
    o.format = choice<Format>(a, {{"table", Format::Table}, {"csv", Format::Csv}, {"json", Format::Json}},
                              tx::kAcceptFormat);
}

void readCsvLocale(Options& o, Argument& a) {
    o.csvLocale =
        choice<CsvLocale>(a, {{"ru", CsvLocale::Russian}, {"c", CsvLocale::Plain}}, tx::kAcceptCsvLocale);
}

// A name kept as given, never empty: the driver, a driver file, a project.
template <std::string Options::*member, const std::string_view* accepted>
void readName(Options& o, Argument& a) {
    o.*member = std::string(a.value());
    if ((o.*member).empty()) a.bad("", *accepted);
}

void readOutput(Options& o, Argument& a, const OutputOption& out) {
    std::string& path = o.*(out.path);
    path = std::string(a.value());
    if (path.empty() || (out.writes == Writes::Sheets && path == kStdout)) a.bad(path, out.accepted);
}

void readTurnable(Options& o, Argument& a) {
    const std::string_view list = a.value();
    o.turnable.clear();
    for (std::size_t from = 0; from <= list.size();) {
        std::size_t end = list.find(',', from);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(from, end - from);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!item.empty()) o.turnable.emplace_back(item);
        from = end + 1;
    }
    if (o.turnable.empty()) a.bad(list, tx::kAcceptTurnable);
}

void readSheet(Options& o, Argument& a) {
    o.sheet = parseSheet(a.value(), o.sheet);
}

void readKerf(Options& o, Argument& a) {
    const std::string_view v = a.value();
    const auto k = wholeMillimetres(v, design::kMaxKerf);
    if (!k) a.bad(v, texts::fill(tx::kAcceptKerf, {std::to_string(design::kMaxKerf)}));
    o.sheet.kerf = *k;
}

// An option that is neither an entry nor a driver's figure: how it reads its value and
// where it keeps it.
struct OtherOption {
    std::string_view name;                // without the leading "--"
    Reader read = nullptr;                // none for an output
    const OutputOption* output = nullptr; // an output's, read by readOutput
};

constexpr OtherOption output(const OutputOption& out) {
    return {out.name, nullptr, &out};
}

// In the order in which the nearest of them is named for an unknown option (after --help).
constexpr std::array<OtherOption, 22> kOptions{{
    {"match-tuning", readMatchTuning},
    {"line", readLine},
    {"fill", readFill},
    {"layout", readLayout},
    {"format", readFormat},
    {"csv-locale", readCsvLocale},
    output(kSvg),
    output(kPlacements),
    output(kCuts),
    output(kResponse),
    output(kResponseSvg),
    output(kDxf),
    output(kDxfSheets),
    output(kSheetsSvg),
    {"driver", readName<&Options::driverName, &tx::kAcceptDriverName>},
    {"driver-file", readName<&Options::driverFile, &tx::kAcceptFile>},
    {"project", readName<&Options::projectPath, &tx::kAcceptFile>},
    output(kSaveProject),
    {"grain", readGrain},
    {"turnable", readTurnable},
    {"sheet", readSheet},
    {"kerf", readKerf},
}};

// The known option nearest to an unknown name (edit distance, ties by the order of --help):
// "--driver" for "--drivr". Only the name's first 64 characters are compared.
std::string nearestOption(std::string_view name) {
    std::u32string typed = files::utf8::codePoints(files::utf8::foldCase(name));
    if (typed.size() > 64) typed.resize(64);
    std::string_view best;
    std::size_t bestDistance = std::string::npos;
    auto consider = [&](std::string_view known) {
        const std::size_t d = files::utf8::editDistance(typed, files::utf8::codePoints(known));
        if (d < bestDistance) {
            bestDistance = d;
            best = known;
        }
    };
    for (const EntryOption& e : entryOptions())
        consider(e.name);
    for (const DriverOption& d : driverOptions())
        consider(d.name);
    consider("help");
    for (const OtherOption& o : kOptions)
        consider(o.name);
    return "--" + std::string(best);
}

// One option by its name: an entry, a driver's figure or one of the others.
void readOption(Options& o, std::string_view name, Argument& a) {
    const std::span<const EntryOption> entries = entryOptions();
    if (auto e = std::ranges::find(entries, name, &EntryOption::name); e != entries.end()) {
        const std::string_view v = a.value();
        checkNumber(e->name, e->range, v);
        std::erase_if(o.fields, [&](const auto& f) { return f.first == e->field; });
        o.fields.emplace_back(e->field, std::string(v));
        return;
    }
    const std::span<const DriverOption> figures = driverOptions();
    if (auto d = std::ranges::find(figures, name, &DriverOption::name); d != figures.end()) {
        o.driver.*(d->member) = checkNumber(d->name, d->range, a.value());
        return;
    }
    if (auto other = std::ranges::find(kOptions, name, &OtherOption::name); other != kOptions.end()) {
        if (other->output)
            readOutput(o, a, *other->output);
        else
            other->read(o, a);
        return;
    }
    throw UsageError(texts::fill(tx::kUnknownOptionNearest, {printable(a.option()), nearestOption(name)}));
}

// Every argument into the options; the names of the options given, without "--".
std::vector<std::string> readArguments(std::span<const std::string_view> args, Options& o) {
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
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
        given.emplace_back(name);
        Argument a(args, i, name, value);
        readOption(o, name, a);
    }
    return given;
}

// What the options need of one another once the project and the driver are in.
void checkTogether(const Options& o) {
    for (const EntryOption& e : entryOptions())
        if (e.required &&
            std::ranges::find(o.fields, e.field, &std::pair<Ctl, std::string>::first) == o.fields.end())
            throw UsageError(texts::fill(tx::kMissingEntry, {"--" + std::string(e.name), e.text->what}));
    if (!o.turnable.empty() && !o.grain) throw UsageError(std::string(tx::kTurnableWithoutGrain));
    if (o.fillMaterial == acoustics::Fill::Material::Resistivity && o.driver.fillDensity.value_or(0) > 0 &&
        !o.driver.flowResistivity)
        throw UsageError(std::string(tx::kMissingFlowResistivity));
    if (o.wantsResponse()) {
        std::string missing;
        for (const DriverOption& d : driverOptions())
            if (d.requiredForResponse && !(o.driver.*(d.member)))
                missing += (missing.empty() ? "--" : ", --") + std::string(d.name);
        if (!missing.empty())
            throw UsageError(texts::fill(
                tx::kMissingDriver, {o.responsePath.empty() ? "--response-svg" : "--response", missing}));
    }
}

} // namespace

std::span<const OutputOption* const> detail::outputOptions() {
    return kOutputs;
}

Options parseOptions(std::span<const std::string_view> args) {
    Options o;
    const std::vector<std::string> given = readArguments(args, o);
    if (o.help) return o;
    if (!o.projectPath.empty()) applyProject(o, given);
    if (!o.driverName.empty() && !o.driverFile.empty()) throw UsageError(std::string(tx::kTwoDrivers));
    if (!o.driverName.empty() || !o.driverFile.empty()) applyDriver(o, chosenDriver(o));
    checkOutputs(o);
    checkTogether(o);
    return o;
}

} // namespace torvanel::cut
