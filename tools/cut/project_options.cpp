// A project as options: what --project gives where the command line gives nothing, and
// the project --save-project writes.

#include "calc/decimal_separator.h"
#include "tools/cut/options_detail.h"

#include <algorithm>

namespace torvanel::cut {

namespace tx = texts::cut;
using namespace detail;

namespace {

bool isGiven(const std::vector<std::string>& given, std::string_view option) {
    return std::ranges::find(given, option) != given.end();
}

[[noreturn]] void badProject(const Options& o, const UsageError& error) {
    throw UsageError(texts::fill(tx::kProjectEntry, {printable(o.projectPath), error.what()}));
}

// The project's entries not given on the command line, with the decimal point; one as the
// window opens is left alone.
void takeEntries(Options& o, const project::Project& p, const std::vector<std::string>& given) {
    const project::Project start = project::startProject();
    for (std::size_t i = 0; i < project::kEntries.size(); ++i) {
        const auto [field, key] = project::kEntries[i];
        if (isGiven(given, key) || p.entries[i] == start.entries[i]) continue;
        const std::string text = withSeparator(p.entries[i], p.decimalSeparator, ".");
        const EntryOption& e = entryOption(field);
        try {
            checkNumber(e.name, e.range, text);
        } catch (const UsageError& error) {
            // A real in a whole-number field (a driver's cone area of 346.4 cm²) is what the
            // window meets when it opens the project: entered as it stands, the field's own
            // handler reads it as the window does, and a note names the value used.
            if (!(e.range.kind == Kind::Whole && readsAsRealInRange(e.range, text))) badProject(o, error);
        }
        o.fields.emplace_back(field, text);
    }
}

// The project's figures of the driver, the amplifier and the fill not given on the command
// line. A driver given beside the project replaces the project's, figure for figure.
void takeFigures(Options& o, const project::Project& p, const std::vector<std::string>& given) {
    using In = acoustics::Input;
    const project::DriverFields& d = p.driver;
    const project::Fill f = p.fill.value_or(project::Fill{}); // no figures when there is no fill
    const struct {
        In input;
        std::optional<double> value;
        bool fromDriver; // a figure of the driver itself, not of the amplifier or the fill
    } figures[] = {
        {In::Fs, d.fsHz, true},
        {In::Qms, d.qms, true},
        {In::Qes, d.qes, true},
        {In::Vas, d.vasLitres, true},
        {In::Re, d.reOhm, true},
        {In::Le, d.leMh, true},
        {In::Xmax, d.xmaxMm, true},
        {In::Pe, d.peW, true},
        {In::Volts, d.volts, false},
        {In::Loss, d.lossNpPerM, false},
        {In::Amp, d.amplifierW, false},
        {In::FillDensity, f.densityKgM3, false},
        {In::FillLength, f.filledLengthMm, false},
        {In::FibreDiameter, f.fibreDiameterUm, false},
        {In::FlowResistivity, f.flowResistivityPaSM2, false},
    };
    const bool driverGiven = isGiven(given, "driver") || isGiven(given, "driver-file");
    for (const auto& [input, value, fromDriver] : figures) {
        const DriverOption& option = driverOption(input);
        if (!value || isGiven(given, option.name) || (fromDriver && driverGiven)) continue;
        try {
            o.driver.*option.member = checkNumber(option.name, option.range, number(*value));
        } catch (const UsageError& error) {
            badProject(o, error);
        }
    }
}

} // namespace

void detail::applyProject(Options& o, const std::vector<std::string>& given) {
    const project::ReadResult read = project::readProjectFile(o.projectPath);
    // The message is one line per problem; the file's name is quoted printable.
    if (!read.project) throw UsageError(project::errorMessage(read, printable(o.projectPath)));
    o.projectNotes = read.notes;
    const project::Project& p = *read.project;
    takeEntries(o, p, given);
    if (!isGiven(given, "layout")) o.layout = p.page;
    takeFigures(o, p, given);
    if (p.driver.name && !isGiven(given, "driver") && !isGiven(given, "driver-file"))
        o.projectDriverName = *p.driver.name;
    if (!isGiven(given, "line"))
        o.lineKind = p.line == project::LineKind::Straight ? acoustics::LineKind::Straight
                                                           : acoustics::LineKind::Drawn;
    if (p.fill && !isGiven(given, "fill")) o.fillMaterial = p.fill->material;
    if (!isGiven(given, "sheet")) {
        o.sheet.width = p.sheet.width;
        o.sheet.height = p.sheet.height;
    }
    if (!isGiven(given, "kerf")) o.sheet.kerf = p.sheet.kerf;
    if (!isGiven(given, "grain") && !isGiven(given, "turnable")) {
        // Parts ticked to turn under a grain rule that is off mean nothing: they are kept
        // for the project written back, and turn like every other part.
        o.grain = p.grain.enabled;
        (p.grain.enabled ? o.turnable : o.keptTurnable) = p.grain.turnable;
    }
}

project::Project projectOf(const Options& o) {
    project::Project p = project::startProject();
    for (const auto& [field, text] : o.fields)
        if (project::entryIndex(field)) p.entry(field) = text;
    p.decimalSeparator.assign(1, '.');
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
        f.material = o.fillMaterial;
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

} // namespace torvanel::cut
