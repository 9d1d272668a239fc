#pragma once
// A project file (.torvanel): one design as the user left it, to open again in the
// windows or to hand to torvanel-cut. JSON in UTF-8 with a format version; docs/project.md
// describes every key with an example.
//
// It holds the entries of the main window as typed (the texts of the fields a user types
// into, with the decimal separator they were typed with) and the layout page; the driver
// of the response (its name when it came from the list, and every figure, each optional);
// the response's line and fill; the sheet and kerf; and the grain rule.
//
// Reading checks the whole file before anything is returned: every problem is named in
// the list of errors and no project comes back unless the whole file reads. A newer format
// version is refused with that alone. Keys the program does not know are ignored and named
// in a note. Repeated keys, wrong types, numbers beyond a double, text that is not UTF-8,
// nesting deeper than 64 and files over 1 MB are refused. Writing gives the bytes (keys in
// a fixed order, indented, ending in a newline), which read back as an equal project.

#include "acoustics/fill.h"
#include "calc/controls.h"
#include "design/sheet.h"
#include "drivers/driver.h"
#include "files/write_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::project {

inline constexpr std::string_view kFormatName = "torvanel-project";
inline constexpr int kFormatVersion = 1;
inline constexpr std::size_t kMaxProjectBytes = 1u << 20;
inline constexpr std::string_view kExtension = ".torvanel";

// The entries of the main window: the fields a user types into, in the order a user
// leaves them (the Tab order), under the names torvanel-cut gives their options. The
// results the calculation writes (port length, box sizes) are not entries: they come
// from running the calculation again.
struct EntryKey {
    Ctl field;
    std::string_view key;
};
inline constexpr std::array<EntryKey, 13> kEntries{{
    {Ctl::EdSd, "cone"},
    {Ctl::SpEdNs, "drivers"},
    {Ctl::EdDcorz, "basket"},
    {Ctl::EdDmont, "mount-dia"},
    {Ctl::EdHmont, "mount-depth"},
    {Ctl::EdPHz, "freq"},
    {Ctl::EdRatio, "ratio"},
    {Ctl::EdPS, "port-area"},
    {Ctl::EdPHei, "port-height"},
    {Ctl::EdPWid, "port-width"},
    {Ctl::EdWLen, "quarter-wave"},
    {Ctl::EdBoxTh, "wall"},
    {Ctl::EdBoxMag, "magnet-gap"},
}};

// The optional entry of the port length (Project::portLength).
inline constexpr EntryKey kPortLengthEntry{Ctl::EdPLen, "port-length"};

// The position of field in kEntries; nullopt for a control that is not an entry.
std::optional<std::size_t> entryIndex(Ctl field);

// Longest driver name a project holds, in bytes: the longest full name of a driver.
inline constexpr std::size_t kMaxDriverNameBytes = drivers::kMaxFullNameBytes;

// The driver of the response, in the units of the design window's fields. Every figure is
// optional: absent means the field is left empty.
struct DriverFields {
    // The full name in the driver list, when chosen from it: at most kMaxDriverNameBytes,
    // no control characters (a file holding another is refused).
    std::optional<std::string> name = std::nullopt;
    std::optional<double> fsHz = std::nullopt;
    std::optional<double> qms = std::nullopt;
    std::optional<double> qes = std::nullopt;
    std::optional<double> vasLitres = std::nullopt;
    std::optional<double> reOhm = std::nullopt;
    std::optional<double> leMh = std::nullopt;
    std::optional<double> xmaxMm = std::nullopt;
    std::optional<double> peW = std::nullopt;        // rated power of one driver
    std::optional<double> volts = std::nullopt;      // V RMS, drive voltage
    std::optional<double> lossNpPerM = std::nullopt; // Np/m, loss of the line
    std::optional<double> amplifierW = std::nullopt; // W, amplifier power
    bool operator==(const DriverFields&) const = default;
};

enum class LineKind { Drawn, Straight };

// The fill of the line, the material kept by its name (acoustics::fillMaterialName); each
// figure optional (absent: the response's default).
struct Fill {
    acoustics::Fill::Material material = acoustics::Fill::Material::Polyester;
    std::optional<double> densityKgM3 = std::nullopt;
    std::optional<double> filledLengthMm = std::nullopt; // from the closed end; absent: the whole line
    std::optional<double> fibreDiameterUm = std::nullopt;
    std::optional<double> flowResistivityPaSM2 = std::nullopt; // Pa·s/m², for Material::Resistivity
    bool operator==(const Fill&) const = default;
};

// The grain rule: when enabled, parts keep their first size along the sheet's first size,
// but for the parts named here (names as in the cut list: "Крышка", "№ 3").
struct Grain {
    bool enabled = false;
    std::vector<std::string> turnable;
    bool operator==(const Grain&) const = default;
};

struct Project {
    std::array<std::string, kEntries.size()> entries{}; // the texts of kEntries' fields
    // The port length (EdPLen) as the design showed it: the calculation's own figure,
    // which a later widening of the port may leave behind the width; absent (older files,
    // torvanel-cut) it is what the entries make of it.
    std::optional<std::string> portLength = std::nullopt;
    std::string decimalSeparator = "."; // the one the entries were typed with
    int page = 0;                       // the layout page, 0..3 (T1..T4)
    DriverFields driver;
    LineKind line = LineKind::Drawn;
    std::optional<Fill> fill = std::nullopt; // absent: the line is empty
    design::Sheet sheet;                     // the sheet and the saw's kerf, whole mm
    Grain grain;

    // The text of an entry; field must be one of kEntries (std::out_of_range otherwise).
    std::string& entry(Ctl field);
    const std::string& entry(Ctl field) const;

    bool operator==(const Project&) const = default;
};

// A project with the texts the main window opens with and every default.
Project startProject();

// ---- reading ---------------------------------------------------------------------------------

struct ReadResult {
    std::optional<Project> project;  // only when the whole file reads
    std::vector<std::string> errors; // every problem, each naming its key ("«driver.fs_hz»: ...")
    // keys ignored: "Пропущены неизвестные ключи: «x»", the first twenty and a count of the rest
    std::vector<std::string> notes;
};

ReadResult readProject(std::string_view bytes);
// The file at path (at most kMaxProjectBytes).
ReadResult readProjectFile(const std::string& path);

// The lines one message names at most: the first limit of them and a line that counts the
// rest ("… и ещё 5"). The unknown keys, the problems of a file that does not read and the
// fields' messages while a project opens are listed so.
inline constexpr std::size_t kMaxListed = 20;
std::vector<std::string> listedAtMost(std::vector<std::string> lines, std::size_t limit = kMaxListed);

// The one message of a project that did not open: "Проект «NAME» не открыт:" and each
// error on a line of its own, the first twenty of them and a count of the rest.
std::string errorMessage(const ReadResult& result, std::string_view fileName);

// ---- writing ---------------------------------------------------------------------------------

// The bytes of the project file. Texts that are not UTF-8 are written with U+FFFD in
// place of the bad bytes.
std::string writeProject(const Project& p);
// Writes the project to path whole or not at all (files::writeFile).
std::optional<files::WriteError> saveProject(const std::string& path, const Project& p);

} // namespace torvanel::project
