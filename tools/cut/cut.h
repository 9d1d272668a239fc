#pragma once
// torvanel-cut: fills the main window's fields from command-line options as a user
// would, runs the calculate command for one layout, and turns the box, its cut list
// and the panels packed on plywood sheets into a report (table, CSV, JSON) and
// drawings, and, given the driver's parameters, into the predicted response of the
// line. Every option value is checked against what its field takes; nothing is
// guessed. The drawing, the cut list and the packing come from the design layer, the
// response from the acoustics layer.

#include "acoustics/response.h"
#include "acoustics/tuning.h"
#include "calc/box_result.h"
#include "calc/controls.h"
#include "design/csv_writer.h"
#include "design/cut_list.h"
#include "design/cut_outs.h"
#include "design/packing.h"
#include "design/sheets.h"
#include "drivers/driver.h"
#include "project/project.h"
#include "texts/cut_texts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvanel::cut {

enum class Format { Table, Csv, Json };
// The CSV dialect of the report, the placements and the cuts.
using CsvLocale = design::CsvStyle;

// What a numeric option takes.
struct NumberRange {
    enum class Kind { Whole, Real };
    Kind kind = Kind::Real;
    double least = 0;          // smallest value taken
    bool leastIncluded = true; // false: the value must lie above `least`
    double most = 0;           // largest value taken
    bool mostIncluded = true;  // false: the value must lie below `most`
};

// One entry option: its name, the field it fills, what the field takes.
struct EntryOption {
    using Kind = NumberRange::Kind;
    std::string_view name; // without the leading "--"
    Ctl field;
    NumberRange range;
    bool required;
    const texts::cut::EntryText* text;
};

// The entry options in the window's tab order.
std::span<const EntryOption> entryOptions();
const EntryOption& entryOption(Ctl field);

// The parameters of the response beyond the line: the driver's, the amplifier's and the
// fill's, as given; absent when left out.
struct DriverEntries {
    std::optional<double> fs, qms, qes, vas, re, le, xmax, pe, volts, loss;
    std::optional<double> amp, fillDensity, fillLength, fibreDiameter, flowResistivity;
};

// One driver option: its name, the member it fills, what it takes and what it is when
// left out, all from the acoustics layer's table of limits (parameter_limits.h).
struct DriverOption {
    std::string_view name; // without the leading "--"
    std::optional<double> DriverEntries::*member;
    NumberRange range;
    bool requiredForResponse;           // Xmax and Pe only add a limit; Le, volts and loss have defaults
    std::optional<double> defaultValue; // the value taken when it is left out, if any
    const texts::cut::EntryText* text;
};

std::span<const DriverOption> driverOptions();
const DriverOption& driverOption(acoustics::Input input);

// The standard-output name of --svg, --placements-csv, --cuts-csv, --response and
// --response-svg.
inline constexpr std::string_view kStdout = "-";

// The file of sheet n (from 1) of --sheets-svg: PREFIX-n.svg, or FOLDER/sheet-n.svg when
// the prefix names a folder (it ends in "/", or is "." or ".."); of --dxf-sheets the same
// with ".dxf".
std::string sheetPath(std::string_view prefix, int n, std::string_view extension = ".svg");

struct Options {
    // Texts to type into fields, one per field given; the tool enters them in the
    // window's tab order.
    std::vector<std::pair<Ctl, std::string>> fields;
    int layout = 0; // page index: 0 for T1 ... 3 for T4
    Format format = Format::Table;
    CsvLocale csvLocale = CsvLocale::Plain;
    std::string svgPath;         // empty: no drawing; "-": standard output
    std::string sheetsSvgPrefix; // empty: no sheet drawings; never "-"
    std::string dxfPath;         // every sheet side by side in one DXF; empty: none; "-": standard output
    std::string dxfSheetsPrefix; // one DXF per sheet; empty: none; never "-"
    std::string placementsPath;  // empty: none; "-": standard output
    std::string cutsPath;        // the saw's cuts as CSV; empty: none; "-": standard output
    std::string responsePath;    // empty: none; "-": standard output
    std::string responseSvgPath; // empty: none; "-": standard output
    design::Sheet sheet;
    // The grain of a veneered board: every part keeps its first size along the sheet's
    // width, except the parts named (as in the cut list: "№ 3").
    bool grain = false;
    std::vector<std::string> turnable;
    // A project's parts ticked to turn while its grain rule is off: no rule applies, the
    // list is only written back by --save-project.
    std::vector<std::string> keptTurnable;
    DriverEntries driver;
    // The driver taken from the list (--driver "MAKER MODEL") or a file of one
    // (--driver-file); its figures fill the driver options not given and the cone area.
    std::string driverName, driverFile;
    // --project: the design read from a project file (options given beside it win);
    // --save-project: the design written to one. The notes of the reading (keys ignored).
    std::string projectPath, saveProjectPath;
    std::vector<std::string> projectNotes;
    std::string projectDriverName; // the list's name of the project's driver, kept for --save-project
    acoustics::LineKind lineKind = acoustics::kDefaultLineKind;
    acoustics::Fill::Material fillMaterial = acoustics::Fill::Material::Polyester;
    // Search the quarter-wave length for which the line as modelled tunes at the
    // tuning frequency, and write everything for that box.
    bool matchTuning = false;
    bool help = false;

    bool wantsResponse() const { return !responsePath.empty() || !responseSvgPath.empty(); }
    // Outputs that need the box: the section drawing, the sheets, the placements.
    bool wantsBoxFiles() const {
        return !svgPath.empty() || !sheetsSvgPrefix.empty() || !placementsPath.empty() || !cutsPath.empty() ||
               !dxfPath.empty() || !dxfSheetsPrefix.empty();
    }
};

// A command line the tool cannot use (exit status 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An output that cannot be made from the result (exit status 1).
struct CutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the command line. Besides every value, checks that no two outputs name one file
// (also through another spelling of its path or a link, or the file standard output goes
// to); devices are exempt.
Options parseOptions(std::span<const std::string_view> args);
// The help, in English when the locale's language is English (LC_ALL, LC_MESSAGES, LANG).
std::string usageText(bool english);
bool englishLocale();

// The driver's figures as options: fs, qms, qes, vas (litres), re, le (mH), xmax (mm) and
// pe where the options leave them out, and the cone area (--cone, Sd in cm² rounded to
// whole cm² as the field takes it) when it is not given. Throws UsageError when a figure
// lies outside what its option takes.
void applyDriver(Options& options, const drivers::Driver& driver);

// The project of the options: every entry as given (the window's opening text where none
// is), the layout, the driver (its name when from the list), the line, the fill, the
// sheet, the kerf and the grain.
project::Project projectOf(const Options& options);

// An option value as a message may quote it: control characters and the marks that turn
// the text's direction escaped (\n, \x1b, \x9b, \u202e), malformed UTF-8 as \xNN.
std::string printable(std::string_view s);

// A figure with the given decimals, trailing zeros dropped: "2365", "30.85", never "-0".
std::string decimals(double v, int places);

// One field as the calculation used it.
struct UsedEntry {
    const EntryOption* option = nullptr;
    std::string given; // the option's text, empty when not given
    std::string used;  // the field's text when the calculate command ended
};

struct Result {
    int layout = 0;
    // Texts of the message boxes the window showed, faults named by their entry; any
    // of them means no result.
    std::vector<std::string> messages;
    // What the calculation or the tool did beyond the user's entries.
    std::vector<std::string> notes;
    bool ok = false;
    BoxResult box;                  // valid when ok
    design::CutList cutList;        // valid when ok
    std::vector<UsedEntry> entries; // every field, in tab order
    // Port figures as their fields show them.
    std::string quarterWave, portArea, portHeight, portWidth, portLength;
    // The four fields the response is computed from, as the calculation left them,
    // also when it stopped: cone area, driver count, port cross-section, port length.
    std::string coneField, driversField, portAreaField, portLengthField;
    // The line as the response models it: the box's drawn line (unless the straight line
    // was asked for, or no box resulted) and the fill.
    acoustics::LineModel model;
    // The figures of the line as modelled (valid when ok) and the tuning entered, Hz.
    acoustics::LineFigures figures;
    double targetHz = 0;
    // --match-tuning: whether the search got within its tolerance.
    bool matched = false;
    // The drivers' board and its cut-outs, from the driver count, the basket and the
    // mounting diameter and depth the calculation used (valid when ok and they read).
    std::optional<design::DriverBoard> drivers;
    // The grain rule the sheets were laid out under (the options').
    bool grain = false;
    std::vector<std::string> turnable;
};

// Runs the window's calculation for the options' entries and layout; with
// --match-tuning, for the quarter-wave length the search found (a note names it).
Result compute(const Options& options);

// The fill of the options.
acoustics::Fill responseFill(const Options& options);

// ---- the response ------------------------------------------------------------------------

// The line as the fields give it; throws CutError naming the first field that does not
// read as a positive number.
acoustics::Line responseLine(const Result& r);

// The driver of the options with the defaults of the parameters left out. Only for
// options whose required driver entries are all given (parseOptions sees to that).
acoustics::Driver responseDriver(const DriverEntries& d);

// The chart of the SPL and the impedance magnitude over the grid, as an SVG document;
// volts is the drive the SPL was computed for, V RMS. Throws CutError when a value it
// would write is not a finite number.
std::string responseSvg(std::span<const acoustics::Point> points, double volts);

// The response of the line the calculation left with the options' driver: the CSV
// exactly as acoustics::responseCsv writes it, and the chart. Throws CutError as
// responseLine does, and naming the curve and the frequency when the model gives a
// value that is not a finite number (nothing of it is written then).
struct ResponseOutputs {
    std::string csv, svg;
};
ResponseOutputs responseOutputs(const Result& r, const DriverEntries& driver);

// ---- packing on sheets ---------------------------------------------------------------

// The cut list on the sheets through the design layer's one gate: the pieces it refuses,
// with their reason, and the others packed (placements index CutList::pieces) and drawn
// with the SVG writer's text estimate. The budget bounds the search; the command line
// always uses the default.
design::SheetLayout sheetsOf(const design::CutList& list, const design::Sheet& sheet,
                             std::uint64_t nodeBudget = design::kDefaultNodeBudget);
// The same with every layout option (the drivers' board, the grain).
design::SheetLayout sheetsOf(const design::CutList& list, const design::Sheet& sheet,
                             const design::LayoutOptions& options);
// The result's cut list on the options' sheet, with the drivers' cut-outs and the grain.
// Throws UsageError when a part named turnable is not in the cut list.
design::SheetLayout sheetsOf(const Result& r, const Options& options);

// Notes on the packing for standard error and the report: the search stopped at its bound.
std::vector<std::string> packingNotes(const design::Plan& plan);

// ---- output ----------------------------------------------------------------------------

// The report and the placements; refused pieces are listed in the report.
std::string table(const Result& r, const design::SheetLayout& s);
std::string csv(const Result& r, const design::SheetLayout& s, CsvLocale locale);
std::string placementsCsv(const Result& r, const design::SheetLayout& s, CsvLocale locale);
std::string json(const Result& r, const design::SheetLayout& s);
// The drawings, through the design layer's models and SVG writer.
std::string sectionSvg(const Result& r);
std::string sheetSvg(const Result& r, const design::SheetLayout& s, int sheet);
// The sheets as DXF for a CNC router: one sheet, or all side by side.
std::string sheetDxf(const Result& r, const design::SheetLayout& s, int sheet);
std::string sheetsDxf(const Result& r, const design::SheetLayout& s);

// Removes the sheet drawings of an earlier run beyond the sheets just written: sheetPath
// (prefix, n) from n = from on, as long as they follow one another and are files or links
// (never a folder, a device or a pipe). Returns the paths removed.
std::vector<std::string> removeStaleSheets(std::string_view prefix, int from,
                                           std::string_view extension = ".svg");

} // namespace torvanel::cut
