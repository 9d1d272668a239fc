// The command line: one option per field of the window, the layout, the outputs, the
// driver's parameters of the response. A value is taken only when its field would take
// it as given, read by the calculation's own number reader with the decimal point: no
// hexadecimal, no "inf" or "nan". The driver's parameters as the response model takes
// them. No two outputs may name one file.

#include "catalogue.h"
#include "cut.h"
#include "number.h"
#include "parameter_limits.h"
#include "plain_number.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;
using Kind = NumberRange::Kind;

constexpr NumberRange whole(double least, double most) {
    return {Kind::Whole, least, true, most};
}
constexpr NumberRange positive(double most) {
    return {Kind::Real, 0, false, most};
}
constexpr NumberRange from(double least, double most) {
    return {Kind::Real, least, true, most};
}

// Sane limits: a driver of 10 m², lengths up to 10 m, a line up to 100 m.
constexpr std::array<EntryOption, 13> kEntries{{
    {"cone", Ctl::EdSd, whole(1, 100000), false, &tx::kCone},
    {"drivers", Ctl::SpEdNs, whole(1, 2), false, &tx::kDrivers},
    {"basket", Ctl::EdDcorz, positive(10000), true, &tx::kBasket},
    {"mount-dia", Ctl::EdDmont, positive(10000), true, &tx::kMountDia},
    {"mount-depth", Ctl::EdHmont, positive(10000), true, &tx::kMountDepth},
    {"freq", Ctl::EdPHz, from(1, 1000), false, &tx::kFreq},
    {"ratio", Ctl::EdRatio, positive(100), false, &tx::kRatio},
    {"port-area", Ctl::EdPS, positive(1000000), false, &tx::kPortArea},
    {"port-height", Ctl::EdPHei, whole(1, 10000), false, &tx::kPortHeight},
    {"port-width", Ctl::EdPWid, whole(1, 10000), false, &tx::kPortWidth},
    {"quarter-wave", Ctl::EdWLen, positive(100000), false, &tx::kQuarterWave},
    {"wall", Ctl::EdBoxTh, whole(10, 1000), false, &tx::kWall},
    {"magnet-gap", Ctl::EdBoxMag, from(0, 10000), false, &tx::kMagnetGap},
}};

// The driver's parameters: the member each fills and its text; the name, the range and
// the default are the acoustics layer's (parameter_limits.h), the one home of them.
struct DriverField {
    acoustics::Input input;
    std::optional<double> DriverEntries::*member;
    const tx::EntryText* text;
};

constexpr std::array<DriverField, 15> kDriverFields{{
    {acoustics::Input::Fs, &DriverEntries::fs, &tx::kFs},
    {acoustics::Input::Qms, &DriverEntries::qms, &tx::kQms},
    {acoustics::Input::Qes, &DriverEntries::qes, &tx::kQes},
    {acoustics::Input::Vas, &DriverEntries::vas, &tx::kVas},
    {acoustics::Input::Re, &DriverEntries::re, &tx::kRe},
    {acoustics::Input::Le, &DriverEntries::le, &tx::kLe},
    {acoustics::Input::Xmax, &DriverEntries::xmax, &tx::kXmax},
    {acoustics::Input::Pe, &DriverEntries::pe, &tx::kPe},
    {acoustics::Input::Volts, &DriverEntries::volts, &tx::kVolts},
    {acoustics::Input::Loss, &DriverEntries::loss, &tx::kLoss},
    {acoustics::Input::Amp, &DriverEntries::amp, &tx::kAmp},
    {acoustics::Input::FillDensity, &DriverEntries::fillDensity, &tx::kFillDensity},
    {acoustics::Input::FillLength, &DriverEntries::fillLength, &tx::kFillLength},
    {acoustics::Input::FibreDiameter, &DriverEntries::fibreDiameter, &tx::kFibreDiameter},
    {acoustics::Input::FlowResistivity, &DriverEntries::flowResistivity, &tx::kFlowResistivity},
}};

DriverOption driverOptionOf(const DriverField& f) {
    const acoustics::Limits& l = *acoustics::limitsOf(f.input);
    using Absent = acoustics::Limits::Absent;
    return {l.name,
            f.member,
            {l.whole ? Kind::Whole : Kind::Real, l.least, l.leastIncluded, l.most, l.mostIncluded},
            // The flow resistivity is needed only for a fill of given resistivity.
            l.absent == Absent::Required && f.input != acoustics::Input::FlowResistivity,
            l.absent == Absent::Default ? std::optional<double>(l.defaultValue) : std::nullopt,
            f.text};
}

const std::vector<DriverOption>& driverTable() {
    static const std::vector<DriverOption> table = [] {
        std::vector<DriverOption> out;
        for (const DriverField& f : kDriverFields)
            out.push_back(driverOptionOf(f));
        return out;
    }();
    return table;
}

std::string number(double v) {
    return plain::general(v, 15);
}

std::string accepted(const NumberRange& e, bool english = false) {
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

// The sheet taken when --sheet is left out, as the option writes it: "2440x1220".
std::string defaultSheet() {
    const design::Sheet sheet;
    return std::to_string(sheet.width) + "x" + std::to_string(sheet.height);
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

// The options that are not entries nor the driver's figures, without "--".
constexpr std::array<std::string_view, 23> kOtherOptions{
    "help",         "match-tuning", "line",           "fill",     "layout",      "format",
    "csv-locale",   "svg",          "placements-csv", "cuts-csv", "response",    "response-svg",
    "dxf",          "dxf-sheets",   "sheets-svg",     "driver",   "driver-file", "project",
    "save-project", "grain",        "turnable",       "sheet",    "kerf"};

// The known option nearest to an unknown name (edit distance, ties by the order of --help):
// "--driver" for "--drivr". Only the name's first 64 characters are compared.
std::string nearestOption(std::string_view name) {
    std::u32string typed = utf8::codePoints(utf8::foldCase(name));
    if (typed.size() > 64) typed.resize(64);
    std::string_view best;
    std::size_t bestDistance = std::string::npos;
    auto consider = [&](std::string_view known) {
        const std::size_t d = utf8::editDistance(typed, utf8::codePoints(known));
        if (d < bestDistance) {
            bestDistance = d;
            best = known;
        }
    };
    for (const EntryOption& e : kEntries)
        consider(e.name);
    for (const DriverField& f : kDriverFields)
        consider(acoustics::limitsOf(f.input)->name);
    for (std::string_view o : kOtherOptions)
        consider(o);
    return "--" + std::string(best);
}

// The value of an option as its range takes it; a usage error naming the option otherwise.
// A whole number must read both as a real (decimal digits only) and as an integer (no
// fraction, no exponent), as every reading of a whole-number field takes it.
double checkNumber(std::string_view name, const NumberRange& e, std::string_view v) {
    const std::string option = "--" + std::string(name);
    const auto real = readReal(v, Separator("."));
    if (!real || !std::isfinite(*real)) badValue(option, v, accepted(e));
    double value = *real;
    if (e.kind == Kind::Whole) {
        const auto n = readInt(v);
        if (!n || *n != value) badValue(option, v, accepted(e));
    }
    const bool aboveLeast = e.leastIncluded ? value >= e.least : value > e.least;
    const bool belowMost = e.mostIncluded ? value <= e.most : value < e.most;
    if (!aboveLeast || !belowMost) badValue(option, v, accepted(e));
    return value;
}

// True when v reads as a real (the decimal point) within the range's bounds.
bool readsAsRealInRange(const NumberRange& e, std::string_view v) {
    const auto real = readReal(v, Separator("."));
    if (!real || !std::isfinite(*real)) return false;
    const bool aboveLeast = e.leastIncluded ? *real >= e.least : *real > e.least;
    const bool belowMost = e.mostIncluded ? *real <= e.most : *real < e.most;
    return aboveLeast && belowMost;
}

// Where an output lands: its path with every link and "." or ".." resolved, the same with
// only its folder resolved (the writer replaces a link at the name itself), and the file
// it names when one exists.
struct Landing {
    std::string path, named;
    bool exists = false;
    bool device = false;
    dev_t dev = 0;
    ino_t ino = 0;
};

std::filesystem::path resolved(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path r = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

Landing landing(const std::string& path) {
    namespace fs = std::filesystem;
    Landing l;
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    l.path = resolved(p).string();
    l.named = p.has_filename() ? (resolved(p.parent_path()) / p.filename()).string() : l.path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        l.exists = true;
        l.device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
        l.dev = st.st_dev;
        l.ino = st.st_ino;
    }
    return l;
}

bool sameFile(const Landing& a, const Landing& b) {
    if (a.device || b.device) return false; // /dev/null takes any number of outputs
    if (a.exists && b.exists && a.dev == b.dev && a.ino == b.ino) return true;
    return a.path == b.path || a.named == b.named;
}

// True when the output lands on a sheet drawing of the prefix: sheetPath(prefix, n,
// extension) for some n, in the folder of PREFIX-1.EXT.
bool isSheetOf(const Landing& l, std::string_view prefix, std::string_view extension) {
    namespace fs = std::filesystem;
    if (l.device) return false;
    const fs::path model = landing(sheetPath(prefix, 1, extension)).named;
    const std::string first = model.filename().string();
    const std::string stem = first.substr(0, first.size() - 1 - extension.size()); // "PREFIX-"
    for (const fs::path& p : {fs::path(l.path), fs::path(l.named)}) {
        const std::string name = p.filename().string();
        if (p.parent_path() != model.parent_path() || !name.starts_with(stem) || !name.ends_with(extension))
            continue;
        const std::string_view digits =
            std::string_view(name).substr(stem.size(), name.size() - stem.size() - extension.size());
        if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

// No two outputs name one file, nor does a file output name the regular file standard
// output goes to (the report, or the output given as "-"): a usage error naming both.
void checkDistinctOutputs(const Options& o) {
    struct Output {
        std::string_view option;
        const std::string* path;
        Landing where;
    };
    std::vector<Output> outputs;
    for (const auto& [option, path] : {std::pair<std::string_view, const std::string*>{"--svg", &o.svgPath},
                                       {"--placements-csv", &o.placementsPath},
                                       {"--cuts-csv", &o.cutsPath},
                                       {"--dxf", &o.dxfPath},
                                       {"--save-project", &o.saveProjectPath},
                                       {"--response", &o.responsePath},
                                       {"--response-svg", &o.responseSvgPath}})
        if (!path->empty() && *path != kStdout) outputs.push_back({option, path, landing(*path)});

    auto same = [](std::string_view a, std::string_view b, const std::string& path) {
        return UsageError(texts::fill(tx::kSameFile, {a, b, printable(path)}));
    };
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i].where, outputs[j].where))
                throw same(outputs[j].option, outputs[i].option, *outputs[i].path);
    for (const auto& [option, prefix, extension] :
         {std::tuple<std::string_view, const std::string*, std::string_view>{"--sheets-svg",
                                                                             &o.sheetsSvgPrefix, ".svg"},
          {"--dxf-sheets", &o.dxfSheetsPrefix, ".dxf"}})
        if (!prefix->empty())
            for (const Output& out : outputs)
                if (isSheetOf(out.where, *prefix, extension)) throw same(out.option, option, *out.path);

    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return;
    for (const Output& out : outputs)
        if (out.where.exists && out.where.dev == st.st_dev && out.where.ino == st.st_ino)
            throw same(out.option, tx::kStandardOutput, *out.path);
}

// The driver of --driver or --driver-file; a usage error names what went wrong.
drivers::Driver chosenDriver(const Options& o) {
    if (!o.driverFile.empty()) {
        drivers::DriverRead read = drivers::readDriverFile(o.driverFile);
        if (!read.driver) {
            std::string message = texts::fill(tx::kDriverFileUnread, {printable(o.driverFile)});
            for (const std::string& p : read.problems)
                message += texts::fill(tx::kProblemLine, {printable(p)});
            throw UsageError(message);
        }
        return *read.driver;
    }
    drivers::Catalogue catalogue;
    const std::vector<drivers::Driver>& list = catalogue.drivers();
    const drivers::Lookup found = drivers::lookup(list, o.driverName);
    if (found.outcome != drivers::Lookup::Found) {
        std::string message = "--driver: " + printable(drivers::lookupMessage(found, list, o.driverName));
        for (const std::string& p : catalogue.problems())
            message += texts::fill(tx::kProblemLine, {printable(p)});
        throw UsageError(message);
    }
    return list[found.found];
}

// The options a project gives, where the command line has not given them. A project that
// does not read, or an entry its option would not take, is a usage error.
void applyProject(Options& o, const std::vector<std::string>& given) {
    const project::ReadResult read = project::readProjectFile(o.projectPath);
    // The message is one line per problem; the file's name is quoted printable.
    if (!read.project) throw UsageError(project::errorMessage(read, printable(o.projectPath)));
    o.projectNotes = read.notes;
    const project::Project& p = *read.project;
    auto isGiven = [&](std::string_view option) { return std::ranges::find(given, option) != given.end(); };
    const project::Project start = project::startProject();
    for (std::size_t i = 0; i < project::kEntries.size(); ++i) {
        const auto [field, key] = project::kEntries[i];
        if (isGiven(key) || p.entries[i] == start.entries[i]) continue; // as the window opens: left alone
        const std::string text = withSeparator(p.entries[i], p.decimalSeparator, ".");
        const EntryOption& e = entryOption(field);
        try {
            checkNumber(e.name, e.range, text);
        } catch (const UsageError& error) {
            // A real in a whole-number field (a driver's cone area of 346.4 cm²) is what the
            // window meets when it opens the project: entered as it stands, the field's own
            // handler reads it as the window does, and a note names the value used.
            if (!(e.range.kind == Kind::Whole && readsAsRealInRange(e.range, text)))
                throw UsageError(texts::fill(tx::kProjectEntry, {printable(o.projectPath), error.what()}));
        }
        o.fields.emplace_back(field, text);
    }
    if (!isGiven("layout")) o.layout = p.page;
    using In = acoustics::Input;
    const project::DriverFields& d = p.driver;
    const std::pair<In, std::optional<double>> figures[] = {
        {In::Fs, d.fsHz},     {In::Qms, d.qms},         {In::Qes, d.qes},        {In::Vas, d.vasLitres},
        {In::Re, d.reOhm},    {In::Le, d.leMh},         {In::Xmax, d.xmaxMm},    {In::Pe, d.peW},
        {In::Volts, d.volts}, {In::Loss, d.lossNpPerM}, {In::Amp, d.amplifierW},
    };
    // A driver given beside the project replaces the project's, figure for figure.
    const bool driverGiven = isGiven("driver") || isGiven("driver-file");
    for (const auto& [input, value] : figures) {
        const DriverOption& option = driverOption(input);
        const bool fromDriver = input != In::Volts && input != In::Loss && input != In::Amp;
        if (!value || isGiven(option.name) || (fromDriver && driverGiven)) continue;
        try {
            o.driver.*option.member = checkNumber(option.name, option.range, number(*value));
        } catch (const UsageError& error) {
            throw UsageError(texts::fill(tx::kProjectEntry, {printable(o.projectPath), error.what()}));
        }
    }
    if (d.name && !isGiven("driver") && !isGiven("driver-file")) o.projectDriverName = *d.name;
    if (!isGiven("line"))
        o.lineKind = p.line == project::LineKind::Straight ? acoustics::LineKind::Straight
                                                           : acoustics::LineKind::Drawn;
    if (p.fill) {
        const project::Fill& f = *p.fill;
        if (!isGiven("fill"))
            o.fillMaterial = f.material == project::FillMaterial::Wool ? acoustics::Fill::Material::Wool
                             : f.material == project::FillMaterial::Resistivity
                                 ? acoustics::Fill::Material::Resistivity
                                 : acoustics::Fill::Material::Polyester;
        const std::pair<In, std::optional<double>> fill[] = {{In::FillDensity, f.densityKgM3},
                                                             {In::FillLength, f.filledLengthMm},
                                                             {In::FibreDiameter, f.fibreDiameterUm},
                                                             {In::FlowResistivity, f.flowResistivityPaSM2}};
        for (const auto& [input, value] : fill) {
            const DriverOption& option = driverOption(input);
            if (!value || isGiven(option.name)) continue;
            try {
                o.driver.*option.member = checkNumber(option.name, option.range, number(*value));
            } catch (const UsageError& error) {
                throw UsageError(texts::fill(tx::kProjectEntry, {printable(o.projectPath), error.what()}));
            }
        }
    }
    if (!isGiven("sheet")) {
        o.sheet.width = p.sheet.widthMm;
        o.sheet.height = p.sheet.heightMm;
    }
    if (!isGiven("kerf")) o.sheet.kerf = p.sheet.kerfMm;
    if (!isGiven("grain") && !isGiven("turnable")) {
        // Parts ticked to turn under a grain rule that is off mean nothing: they are kept
        // for the project written back, and turn like every other part.
        o.grain = p.grain.enabled;
        (p.grain.enabled ? o.turnable : o.keptTurnable) = p.grain.turnable;
    }
}

} // namespace

project::Project projectOf(const Options& o) {
    project::Project p = project::startProject();
    for (const auto& [field, text] : o.fields)
        if (project::entryIndex(field)) p.entry(field) = text;
    p.decimalSeparator = ".";
    p.page = o.layout;
    const DriverEntries& d = o.driver;
    if (!o.driverName.empty())
        p.driver.name = o.driverName;
    else if (!o.projectDriverName.empty())
        p.driver.name = o.projectDriverName;
    p.driver.fsHz = d.fs;
    p.driver.qms = d.qms;
    p.driver.qes = d.qes;
    p.driver.vasLitres = d.vas;
    p.driver.reOhm = d.re;
    p.driver.leMh = d.le;
    p.driver.xmaxMm = d.xmax;
    p.driver.peW = d.pe;
    p.driver.volts = d.volts;
    p.driver.lossNpPerM = d.loss;
    p.driver.amplifierW = d.amp;
    p.line =
        o.lineKind == acoustics::LineKind::Straight ? project::LineKind::Straight : project::LineKind::Drawn;
    if (d.fillDensity || d.fillLength || d.fibreDiameter || d.flowResistivity ||
        o.fillMaterial != acoustics::Fill::Material::Polyester) {
        project::Fill f;
        f.material = o.fillMaterial == acoustics::Fill::Material::Wool ? project::FillMaterial::Wool
                     : o.fillMaterial == acoustics::Fill::Material::Resistivity
                         ? project::FillMaterial::Resistivity
                         : project::FillMaterial::Polyester;
        f.densityKgM3 = d.fillDensity;
        f.filledLengthMm = d.fillLength;
        f.fibreDiameterUm = d.fibreDiameter;
        f.flowResistivityPaSM2 = d.flowResistivity;
        p.fill = f;
    }
    p.sheet = {o.sheet.width, o.sheet.height, o.sheet.kerf};
    p.grain = {o.grain, o.grain ? o.turnable : o.keptTurnable};
    return p;
}

void applyDriver(Options& o, const drivers::Driver& d) {
    using In = acoustics::Input;
    const std::pair<In, std::optional<double>> figures[] = {
        {In::Fs, d.fs}, {In::Qms, d.qms},   {In::Qes, d.qes},       {In::Vas, d.vasLitres()},
        {In::Re, d.re}, {In::Le, d.leMh()}, {In::Xmax, d.xmaxMm()}, {In::Pe, d.pe},
    };
    for (const auto& [input, value] : figures) {
        const DriverOption& option = driverOption(input);
        if (!value || (o.driver.*option.member)) continue; // not published, or given beside it
        try {
            o.driver.*option.member = checkNumber(option.name, option.range, number(*value));
        } catch (const UsageError& e) {
            throw UsageError(texts::fill(tx::kDriverFigure, {printable(d.fullName()), e.what()}));
        }
    }
    if (std::ranges::find(o.fields, Ctl::EdSd, &std::pair<Ctl, std::string>::first) == o.fields.end()) {
        const EntryOption& cone = entryOption(Ctl::EdSd);
        const std::string text = std::to_string(drivers::wholeConeAreaCm2(d));
        try {
            checkNumber(cone.name, cone.range, text);
        } catch (const UsageError& e) {
            throw UsageError(texts::fill(tx::kDriverFigure, {printable(d.fullName()), e.what()}));
        }
        o.fields.emplace_back(Ctl::EdSd, text);
    }
}

std::span<const EntryOption> entryOptions() {
    return kEntries;
}

const EntryOption& entryOption(Ctl field) {
    return *std::ranges::find(kEntries, field, &EntryOption::field);
}

std::span<const DriverOption> driverOptions() {
    return driverTable();
}

const DriverOption& driverOption(acoustics::Input input) {
    const std::string_view name = acoustics::limitsOf(input)->name;
    return *std::ranges::find(driverTable(), name, &DriverOption::name);
}

std::string printable(std::string_view s) {
    return utf8::printable(s, utf8::kWhole);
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
    auto entry = [&](std::string_view name, const NumberRange& range, const tx::EntryText& text,
                     std::optional<double> defaultValue = std::nullopt) {
        const std::string_view metavar = range.kind == Kind::Whole ? "N" : "X";
        const std::string absent =
            defaultValue ? number(*defaultValue) : std::string(english ? text.absentEn : text.absent);
        out +=
            texts::fill(english ? tx::kHelpEntryEn : tx::kHelpEntry,
                        {name, metavar, english ? text.whatEn : text.what, accepted(range, english), absent});
    };
    for (const EntryOption& e : kEntries)
        entry(e.name, e.range, *e.text);
    out += texts::fill(english ? tx::kHelpRestEn : tx::kHelpRest,
                       {std::to_string(design::kMaxSheetSide), std::to_string(design::kMaxKerf),
                        defaultSheet(), std::to_string(design::Sheet{}.kerf)});
    out += english ? tx::kHelpDriverHeadEn : tx::kHelpDriverHead;
    for (const DriverOption& d : driverTable())
        entry(d.name, d.range, *d.text, d.defaultValue);
    out += english ? tx::kHelpLineEn : tx::kHelpLine;
    out += english ? tx::kHelpFootEn : tx::kHelpFoot;
    return out;
}

Options parseOptions(std::span<const std::string_view> args) {
    Options o;
    std::vector<std::string> given; // the options on the command line, without "--"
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
        given.emplace_back(name);
        auto take = [&]() -> std::string_view {
            if (value) return *value;
            if (i + 1 >= args.size()) throw UsageError(texts::fill(tx::kNeedsValue, {printable(option)}));
            return args[++i];
        };

        if (auto e = std::ranges::find(kEntries, name, &EntryOption::name); e != kEntries.end()) {
            const std::string_view v = take();
            checkNumber(e->name, e->range, v);
            std::erase_if(o.fields, [&](const auto& f) { return f.first == e->field; });
            o.fields.emplace_back(e->field, std::string(v));
            continue;
        }

        if (auto d = std::ranges::find(driverTable(), name, &DriverOption::name); d != driverTable().end()) {
            o.driver.*(d->member) = checkNumber(d->name, d->range, take());
            continue;
        }

        if (name == "match-tuning") {
            if (value) throw UsageError(texts::fill(tx::kUnexpectedArgument, {printable(arg)}));
            o.matchTuning = true;
        } else if (name == "line") {
            const std::string_view given = take();
            const auto kind = acoustics::lineKindNamed(lower(given));
            if (!kind) badValue(option, given, tx::kAcceptLine);
            o.lineKind = *kind;
        } else if (name == "fill") {
            const std::string_view given = take();
            const auto material = acoustics::fillMaterialNamed(lower(given));
            if (!material) badValue(option, given, tx::kAcceptFill);
            o.fillMaterial = *material;
        } else if (name == "layout") {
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
        } else if (name == "cuts-csv") {
            o.cutsPath = std::string(take());
            if (o.cutsPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "response") {
            o.responsePath = std::string(take());
            if (o.responsePath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "response-svg") {
            o.responseSvgPath = std::string(take());
            if (o.responseSvgPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "dxf") {
            o.dxfPath = std::string(take());
            if (o.dxfPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "dxf-sheets") {
            o.dxfSheetsPrefix = std::string(take());
            if (o.dxfSheetsPrefix.empty() || o.dxfSheetsPrefix == kStdout)
                badValue(option, o.dxfSheetsPrefix, tx::kAcceptDxfPrefix);
        } else if (name == "sheets-svg") {
            o.sheetsSvgPrefix = std::string(take());
            if (o.sheetsSvgPrefix.empty() || o.sheetsSvgPrefix == kStdout)
                badValue(option, o.sheetsSvgPrefix, tx::kAcceptSheetsPrefix);
        } else if (name == "driver") {
            o.driverName = std::string(take());
            if (o.driverName.empty()) badValue(option, "", tx::kAcceptDriverName);
        } else if (name == "driver-file") {
            o.driverFile = std::string(take());
            if (o.driverFile.empty()) badValue(option, "", tx::kAcceptFile);
        } else if (name == "project") {
            o.projectPath = std::string(take());
            if (o.projectPath.empty()) badValue(option, "", tx::kAcceptFile);
        } else if (name == "save-project") {
            o.saveProjectPath = std::string(take());
            if (o.saveProjectPath.empty()) badValue(option, "", tx::kAcceptFileOrStdout);
        } else if (name == "grain") {
            if (value) throw UsageError(texts::fill(tx::kUnexpectedArgument, {printable(arg)}));
            o.grain = true;
        } else if (name == "turnable") {
            const std::string_view list = take();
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
            if (o.turnable.empty()) badValue(option, list, tx::kAcceptTurnable);
        } else if (name == "sheet") {
            o.sheet = parseSheet(take(), o.sheet);
        } else if (name == "kerf") {
            const std::string_view v = take();
            const auto k = wholeMillimetres(v, design::kMaxKerf);
            if (!k) badValue(option, v, texts::fill(tx::kAcceptKerf, {std::to_string(design::kMaxKerf)}));
            o.sheet.kerf = *k;
        } else {
            throw UsageError(
                texts::fill(tx::kUnknownOptionNearest, {printable(option), nearestOption(name)}));
        }
    }
    if (o.help) return o;
    if (!o.projectPath.empty()) applyProject(o, given);
    if (!o.driverName.empty() && !o.driverFile.empty()) throw UsageError(std::string(tx::kTwoDrivers));
    if (!o.driverName.empty() || !o.driverFile.empty()) applyDriver(o, chosenDriver(o));
    // At most one output takes standard output in place of the report.
    std::vector<std::string_view> toStdout;
    for (const auto& [path, option] : {std::pair{&o.svgPath, "--svg"},
                                       {&o.placementsPath, "--placements-csv"},
                                       {&o.cutsPath, "--cuts-csv"},
                                       {&o.dxfPath, "--dxf"},
                                       {&o.saveProjectPath, "--save-project"},
                                       {&o.responsePath, "--response"},
                                       {&o.responseSvgPath, "--response-svg"}})
        if (*path == kStdout) toStdout.push_back(option);
    if (toStdout.size() > 1) throw UsageError(texts::fill(tx::kOneStdout, {toStdout[0], toStdout[1]}));
    checkDistinctOutputs(o);
    for (const EntryOption& e : kEntries)
        if (e.required &&
            std::ranges::find(o.fields, e.field, &std::pair<Ctl, std::string>::first) == o.fields.end())
            throw UsageError(texts::fill(tx::kMissingEntry, {"--" + std::string(e.name), e.text->what}));
    if (!o.turnable.empty() && !o.grain) throw UsageError(std::string(tx::kTurnableWithoutGrain));
    if (o.fillMaterial == acoustics::Fill::Material::Resistivity && o.driver.fillDensity.value_or(0) > 0 &&
        !o.driver.flowResistivity)
        throw UsageError(std::string(tx::kMissingFlowResistivity));
    if (o.wantsResponse()) {
        std::string missing;
        for (const DriverOption& d : driverTable())
            if (d.requiredForResponse && !(o.driver.*(d.member)))
                missing += (missing.empty() ? "--" : ", --") + std::string(d.name);
        if (!missing.empty())
            throw UsageError(texts::fill(
                tx::kMissingDriver, {o.responsePath.empty() ? "--response-svg" : "--response", missing}));
    }
    return o;
}

} // namespace torvanel::cut
