#pragma once
// A loudspeaker driver's datasheet: its Thiele/Small parameters as the driver list, the
// user's own driver files and `torvanel-cut --driver-file` hold them, in SI units, with
// the checks a record must pass and the self-consistency test of its figures.
//
// The record keeps SI units (m³, m², H, m); the windows show Vas in litres, Sd in cm², Le
// in mH and Xmax in mm: vasLitres(), sdCm2(), leMh() and xmaxMm() give those.
//
// The file format of one driver is a JSON object with the keys of the record below
// (`vendor`, `model`, `fs`, `qms`, `qes`, `qts`, `vas`, `sd`, `re`, `le`, `bl`, `mms`,
// `cms`, `rms`, optional `pe` and `xmax`); other keys are ignored. docs/drivers.md
// describes it with the ranges each figure must lie in (kFields).

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel {
class Separator;
}

namespace torvanel::drivers {

// Where a driver came from.
enum class Source {
    Bundled, // the list installed with the program
    User,    // the user's own, saved in the user's data folder
    File,    // a driver file given by name (torvanel-cut --driver-file)
};

struct Driver {
    std::string vendor;                        // the maker; may be empty in the user's own drivers
    std::string model;                         // never empty
    double fs = 0;                             // Hz, free-air resonance
    double qms = 0;                            // mechanical Q at fs
    double qes = 0;                            // electrical Q at fs
    double qts = 0;                            // total Q at fs as published
    double vas = 0;                            // m³, equivalent compliance volume
    double sd = 0;                             // m², effective cone area
    double re = 0;                             // Ω, voice coil DC resistance
    double le = 0;                             // H, voice coil inductance (0 when the datasheet gives none)
    double bl = 0;                             // T·m, force factor
    double mms = 0;                            // kg, moving mass
    double cms = 0;                            // m/N, suspension compliance
    double rms = 0;                            // kg/s, mechanical resistance
    std::optional<double> pe = std::nullopt;   // W, rated power; absent when not published
    std::optional<double> xmax = std::nullopt; // m, one-way linear excursion; absent when not published

    Source source = Source::Bundled;
    std::string file; // the file it was read from (User and File); empty for the bundled list

    // "VENDOR MODEL", or the model alone when there is no vendor: the name the list
    // shows, the search matches and `torvanel-cut --driver` takes.
    std::string fullName() const;

    // In the units the windows show.
    double vasLitres() const { return vas * 1e3; }
    double sdCm2() const { return sd * 1e4; }
    double leMh() const { return le * 1e3; }
    std::optional<double> xmaxMm() const { return xmax ? std::optional<double>(*xmax * 1e3) : std::nullopt; }

    bool operator==(const Driver&) const = default;
};

// The cone area as the main window's field takes it, whole cm²: the nearest whole number
// to the area as the list shows it, a half going up (an Sd of 0.00145 m², shown as 14.5 cm²,
// is 15 though its double lies just below 14.5), and never below 1. The driver list and
// torvanel-cut --driver both enter this.
long wholeConeAreaCm2(const Driver& d);

// The range one figure of a record must lie in (SI units), far beyond any real driver
// but narrow enough that everything derived from the figures stays finite.
struct FieldRange {
    std::string_view key; // the JSON key
    double least;         // the smallest value taken
    double most;          // the largest value taken
    bool required;        // false: pe and xmax, which may be absent (or null)
};
extern const std::array<FieldRange, 14> kFields;

// Longest vendor or model taken, in bytes, and so the longest full name ("VENDOR MODEL").
inline constexpr std::size_t kMaxNameBytes = 200;
inline constexpr std::size_t kMaxFullNameBytes = 2 * kMaxNameBytes + 1;

// A record read from JSON, or every problem of it, each naming its key
// ("нет поля «qes»", "поле «fs»: ожидается число, а не строка"). Keys not in kFields
// (vcd, xmech, ...) are ignored.
struct DriverRead {
    std::optional<Driver> driver = std::nullopt;
    std::vector<std::string> problems;
};
DriverRead driverFromJson(const nlohmann::json& value, Source source);

// The record as one driver's JSON object (keys in alphabetical order, absent pe or xmax
// left out); source and file are not written.
nlohmann::json driverToJson(const Driver& d);
// The bytes of a driver file: that object, indented by four spaces, ending in a newline.
std::string driverFileBytes(const Driver& d);

// Drivers read, with every problem met on the way: a file that cannot be read or is not
// a driver list (then no driver), or a driver that is malformed (then that one is left
// out and named: "динамик № 12 (Beyma 10MWNd): поле «fs»: ожидается число, а не строка").
struct Loaded {
    std::vector<Driver> drivers;
    std::vector<std::string> problems;
};

// Largest driver file read, in bytes.
inline constexpr std::size_t kMaxDriverFileBytes = 64 * 1024;

// A driver from a file of one driver (Source::File, file set to path). Problems: the file
// that cannot be read or parsed, or every missing or invalid field; each problem is
// complete ("«sub.json»: нет поля «qes»").
DriverRead readDriverFile(const std::string& path);

// The driver fields of the windows (in their units) as a record: Qts, Cms, Mms, Rms and
// Bl are derived from them (ρ = 1.205 kg/m³, c = 344 m/s), so the record agrees with
// itself. For saving the user's own driver.
struct WindowFields {
    std::string vendor, model;
    double fsHz = 0, qms = 0, qes = 0, vasLitres = 0, sdCm2 = 0, reOhm = 0, leMh = 0;
    std::optional<double> peW = std::nullopt, xmaxMm = std::nullopt;
};
Driver fromWindowFields(const WindowFields& w);

// ---- self-consistency ----------------------------------------------------------------

// Air as the consistency test takes it.
inline constexpr double kAirDensity = 1.205; // kg/m³
inline constexpr double kSoundSpeed = 344;   // m/s

// A published figure that differs from what the other figures give by more than
// kTolerance of the published figure: Vas from Cms and Sd (Vas = ρc²·Cms·Sd²), Fs from Cms
// and Mms (Fs = 1 / (2π·√(Cms·Mms))), Qts from Qes and Qms (Qts = Qes·Qms / (Qes + Qms)).
enum class Figure { Vas, Fs, Qts };
struct Disagreement {
    Figure figure;
    double given;   // the published figure, SI units
    double derived; // what the other figures give, SI units
    bool operator==(const Disagreement&) const = default;
};
inline constexpr double kTolerance = 0.10;

// The figures of d that disagree, in the order Vas, Fs, Qts; empty for a consistent sheet.
std::vector<Disagreement> disagreements(const Driver& d);

// One disagreement in the windows' units for the list's mark:
// "Vas 55 л, а по Cms и Sd 64,2 л" (three significant digits, the given separator).
std::string describe(const Disagreement& d, const Separator& separator);
// Every disagreement of a driver, joined by "; ". Empty when there is none.
std::string describe(const std::vector<Disagreement>& all, const Separator& separator);

} // namespace torvanel::drivers
