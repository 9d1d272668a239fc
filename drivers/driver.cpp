/*
 * Moves one driver's datasheet record between JSON, a file on disk, the windows' units and the SI
 * struct, and tests its figures against each other. Reading and writing walk kFields and kMembers
 * by one shared index, the first giving key and range, the second the place in the struct.
 * driverFromJson gathers problems instead of stopping at the first, and hands out a driver only
 * when there are none. readDriverFile wraps it with loading and parsing. disagreements recomputes
 * three figures from the others, and the describe pair words the result.
 */
#include "drivers/driver.h"

#include "calc/number.h"
#include "calc/plain_number.h"
#include "files/json_input.h"
#include "files/utf8.h"
#include "texts/drivers_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace torvanel::drivers {
namespace {

namespace tx = texts::drivers;
namespace rx = texts::reading;
using json = nlohmann::json;

constexpr double kPi = std::numbers::pi;

// The members of the record in the order of kFields.
struct Member {
    double Driver::*value = nullptr;
    std::optional<double> Driver::*maybe = nullptr;
};
// A row sets exactly one of its two pointers; the loops test value and otherwise use maybe
// unchecked. Swapping two rows here still compiles, but would then store the figure read under
// "fs" in qms.
constexpr std::array<Member, 14> kMembers{{
    {&Driver::fs},
    {&Driver::qms},
    {&Driver::qes},
    {&Driver::qts},
    {&Driver::vas},
    {&Driver::sd},
    {&Driver::re},
    {&Driver::le},
    {&Driver::bl},
    {&Driver::mms},
    {&Driver::cms},
    {&Driver::rms},
    {nullptr, &Driver::pe},
    {nullptr, &Driver::xmax},
}};

// Ten significant digits at most, so limits print short: 10000 as "10000", 1e-7 as "1e-07". The
// longest such text fits well within the buffer.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A name field: a string, not too long, without control characters; the model not blank.
std::optional<std::string> readName(const json& object, std::string_view key, bool required,
                                    std::vector<std::string>& problems) {
    const auto it = object.find(key);
    // A missing key is a problem for the vendor too; required only decides whether a blank text
    // passes. A driver without a maker therefore carries "vendor": "", which is what driverToJson
    // writes for it.
    if (it == object.end()) {
        problems.push_back(texts::fill(tx::kFieldMissing, {key}));
        return std::nullopt;
    }
    if (!it->is_string()) {
        problems.push_back(
            texts::fill(tx::kFieldType, {key, rx::kTypeString, files::json_input::typeText(*it)}));
        return std::nullopt;
    }
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxNameBytes) {
        problems.push_back(texts::fill(tx::kFieldLong, {key, std::to_string(kMaxNameBytes)}));
        return std::nullopt;
    }
    if (files::utf8::hasControl(s)) {
        problems.push_back(texts::fill(tx::kFieldControl, {key}));
        return std::nullopt;
    }
    // The search gives npos for an empty string as well as for one of spaces alone, so both are
    // refused. A name that passes keeps its outer spaces.
    if (required && s.find_first_not_of(' ') == std::string::npos) {
        problems.push_back(texts::fill(tx::kFieldEmpty, {key}));
        return std::nullopt;
    }
    return s;
}

// Three significant digits, with the point replaced by the text of the separator: 64.2 becomes
// "64,2" when that is a comma.
std::string shortNumber(double v, const Separator& separator) {
    std::string out;
    for (char c : plain::general(v, 3)) {
        if (c == '.')
            out += separator.view();
        else
            out += c;
    }
    return out;
}

} // namespace

long wholeConeAreaCm2(const Driver& d) {
    // Millionths of a cm² are far below any figure a datasheet gives: snapping to them
    // undoes the error of the conversion from m² before the half is judged.
    const double cm2 = std::round(d.sdCm2() * 1e6) / 1e6;
    // lround takes halves away from zero, so 14.5 gives 15. The smallest area kFields allows, 1e-5
    // m², is 0.1 cm² and would round to 0; the maximum lifts it to 1.
    return std::max(1L, std::lround(cm2));
}

// SI units. Le and Rms may be 0 (datasheets that give no inductance, ideal suspensions).
const std::array<FieldRange, 14> kFields{{
    {"fs", 1, 10000, true},
    {"qms", 0.01, 1000, true},
    {"qes", 0.01, 1000, true},
    {"qts", 0.01, 1000, true},
    {"vas", 1e-6, 100, true},
    {"sd", 1e-5, 10, true},
    {"re", 0.01, 1000, true},
    {"le", 0, 10, true},
    {"bl", 0.01, 1000, true},
    {"mms", 1e-6, 100, true},
    {"cms", 1e-7, 1, true},
    {"rms", 0, 1000, true},
    {"pe", 0.01, 1e6, false},
    {"xmax", 1e-5, 1, false},
}};

std::string Driver::fullName() const {
    return vendor.empty() ? model : vendor + " " + model;
}

DriverRead driverFromJson(const json& value, Source source) {
    DriverRead out;
    if (!value.is_object()) {
        out.problems.push_back(texts::fill(tx::kNotObject, {files::json_input::typeText(value)}));
        return out;
    }
    Driver d;
    d.source = source;
    // Both names are read before either result is looked at, so one pass reports faults in both
    // along with those of the figures.
    const auto vendor = readName(value, "vendor", false, out.problems);
    const auto model = readName(value, "model", true, out.problems);
    if (vendor) d.vendor = *vendor;
    if (model) d.model = *model;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const FieldRange& f = kFields[i];
        const auto it = value.find(f.key);
        // A null counts as absent only for pe and xmax. For a required figure it goes on to the
        // number test below and is reported as a wrong type, not as a missing field.
        if (it == value.end() || (!f.required && it->is_null())) {
            if (f.required) out.problems.push_back(texts::fill(tx::kFieldMissing, {f.key}));
            continue;
        }
        if (!it->is_number()) {
            out.problems.push_back(
                texts::fill(tx::kFieldType, {f.key, rx::kTypeNumber, files::json_input::typeText(*it)}));
            continue;
        }
        const double v = it->get<double>();
        // Both limits belong to the range, so an le of exactly 0 passes. Written as a negation,
        // the test also refuses NaN, for which every comparison is false.
        if (!(v >= f.least && v <= f.most)) {
            out.problems.push_back(
                texts::fill(tx::kFieldRange, {f.key, number(v), number(f.least), number(f.most)}));
            continue;
        }
        if (kMembers[i].value)
            d.*kMembers[i].value = v;
        else
            d.*kMembers[i].maybe = v;
    }
    // A fault in an optional figure also withholds the driver: a pe out of range is not quietly
    // dropped.
    if (out.problems.empty()) out.driver = std::move(d);
    return out;
}

json driverToJson(const Driver& d) {
    json out = json::object();
    out["vendor"] = d.vendor;
    out["model"] = d.model;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (kMembers[i].value)
            out[std::string(kFields[i].key)] = d.*kMembers[i].value;
        else if (const auto& v = d.*kMembers[i].maybe)
            out[std::string(kFields[i].key)] = *v;
    }
    return out;
}

std::string driverFileBytes(const Driver& d) {
    return driverToJson(d).dump(4, ' ', false, json::error_handler_t::replace) + "\n";
}

DriverRead readDriverFile(const std::string& path) {
    DriverRead out;
    const std::string name = files::utf8::printable(path, 200);
    const files::json_input::FileBytes file = files::json_input::readFile(path, kMaxDriverFileBytes);
    if (!file.ok()) {
        // A reading error goes out as it came, while parse and field problems get the file name
        // put in front here.
        out.problems.push_back(file.error);
        return out;
    }
    const files::json_input::Parsed parsed = files::json_input::parse(file.bytes);
    if (!parsed.ok()) {
        out.problems.push_back(texts::fill(rx::kInFile, {name, parsed.error}));
        return out;
    }
    out = driverFromJson(parsed.value, Source::File);
    for (std::string& p : out.problems)
        p = texts::fill(rx::kInFile, {name, p});
    // The driver keeps the path as given; the printable form, made with a limit of 200, serves the
    // messages only.
    if (out.driver) out.driver->file = path;
    return out;
}

// The order matters: cms needs vas and sd, mms needs cms, and rms and bl need mms. fs, qms, qes,
// vas and sd must not be zero, since they end up in divisors. With 50 Hz, 50 l, 200 cm², Qms 5,
// Qes 0.4 and 6 Ω, cms is about 8.77e-4 m/N, mms 0.01156 kg, rms 0.726 kg/s and bl 7.38 T·m.
Driver fromWindowFields(const WindowFields& w) {
    Driver d;
    d.vendor = w.vendor;
    d.model = w.model;
    d.fs = w.fsHz;
    d.qms = w.qms;
    d.qes = w.qes;
    d.qts = w.qes * w.qms / (w.qes + w.qms);
    d.vas = w.vasLitres * 1e-3;
    d.sd = w.sdCm2 * 1e-4;
    d.re = w.reOhm;
    d.le = w.leMh * 1e-3;
    const double omega = 2 * kPi * d.fs;
    // The same air constants as in disagreements; with others, a record made here would no longer
    // give back its own Vas there.
    d.cms = d.vas / (kAirDensity * kSoundSpeed * kSoundSpeed * d.sd * d.sd);
    d.mms = 1 / (omega * omega * d.cms);
    d.rms = omega * d.mms / d.qms;
    d.bl = std::sqrt(omega * d.mms * d.re / d.qes);
    if (w.peW) d.pe = *w.peW;
    if (w.xmaxMm) d.xmax = *w.xmaxMm * 1e-3;
    d.source = Source::User;
    return d;
}

std::vector<Disagreement> disagreements(const Driver& d) {
    const Disagreement all[] = {
        {Figure::Vas, d.vas, kAirDensity * kSoundSpeed * kSoundSpeed * d.cms * d.sd * d.sd},
        {Figure::Fs, d.fs, 1 / (2 * kPi * std::sqrt(d.cms * d.mms))},
        {Figure::Qts, d.qts, d.qes * d.qms / (d.qes + d.qms)},
    };
    std::vector<Disagreement> out;
    // The margin is a share of the given figure, not of the derived one. For a Vas of 55 l it is
    // 5.5 l: a derived 60 l passes, 64.2 l is listed. The negated test also lists a derived value
    // that is NaN.
    for (const Disagreement& x : all)
        if (!(std::abs(x.derived - x.given) <= kTolerance * x.given)) out.push_back(x);
    return out;
}

std::string describe(const Disagreement& d, const Separator& separator) {
    const auto n = [&](double v) { return shortNumber(v, separator); };
    switch (d.figure) {
    case Figure::Vas:
        return texts::fill(tx::kDisagreeVas, {n(d.given * 1e3), n(d.derived * 1e3)});
    case Figure::Fs:
        return texts::fill(tx::kDisagreeFs, {n(d.given), n(d.derived)});
    case Figure::Qts:
        // Qts leaves the switch for the return below it, so the function ends in a return whatever
        // the figure is.
        break;
    }
    return texts::fill(tx::kDisagreeQts, {n(d.given), n(d.derived)});
}

std::string describe(const std::vector<Disagreement>& all, const Separator& separator) {
    std::string out;
    for (const Disagreement& d : all) {
        // An empty text marks the first entry, so the joiner stands only between entries.
        if (!out.empty()) out += tx::kJoin;
        out += describe(d, separator);
    }
    return out;
}

} // namespace torvanel::drivers
