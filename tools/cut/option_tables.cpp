// The options' tables and the help: the entries (one per field of the window, taken only
// as the field would take them, read by the calculation's own number reader with the
// decimal point: no hexadecimal, no "inf" or "nan") and the driver's parameters as the
// response model takes them.

#include "acoustics/parameter_limits.h"
#include "calc/number.h"
#include "calc/plain_number.h"
#include "files/utf8.h"
#include "tools/cut/options_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace torvanel::cut {

using namespace detail;

namespace {

namespace tx = texts::cut;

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

} // namespace

std::string detail::accepted(const NumberRange& e, bool english) {
    if (e.kind == Kind::Whole)
        return texts::fill(english ? tx::kAcceptWholeEn : tx::kAcceptWhole,
                           {number(e.least), number(e.most)});
    if (!e.leastIncluded && e.least == 0)
        return texts::fill(english ? tx::kAcceptPositiveEn : tx::kAcceptPositive, {number(e.most)});
    return texts::fill(english ? tx::kAcceptRangeEn : tx::kAcceptRange, {number(e.least), number(e.most)});
}

[[noreturn]] void detail::badValue(std::string_view option, std::string_view value, std::string_view what) {
    throw UsageError(texts::fill(tx::kBadValue, {option, printable(value), what}));
}

// The sheet taken when --sheet is left out, as the option writes it: "2440x1220".
std::string detail::defaultSheet() {
    const design::Sheet sheet;
    return std::to_string(sheet.width) + "x" + std::to_string(sheet.height);
}

std::string detail::number(double v) {
    return plain::general(v, 15);
}

// The value of an option as its range takes it; a usage error naming the option otherwise.
// A whole number must read both as a real (decimal digits only) and as an integer (no
// fraction, no exponent), as every reading of a whole-number field takes it.
double detail::checkNumber(std::string_view name, const NumberRange& e, std::string_view v) {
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
bool detail::readsAsRealInRange(const NumberRange& e, std::string_view v) {
    const auto real = readReal(v, Separator("."));
    if (!real || !std::isfinite(*real)) return false;
    const bool aboveLeast = e.leastIncluded ? *real >= e.least : *real > e.least;
    const bool belowMost = e.mostIncluded ? *real <= e.most : *real < e.most;
    return aboveLeast && belowMost;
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
    return files::utf8::printable(s, files::utf8::kWhole);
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

} // namespace torvanel::cut
