#pragma once
// torvanel-cut: fills the main window's fields from command-line options as a user
// would, runs the calculate command for one layout, and turns the box, its cut list
// and the panels packed on plywood sheets into a report (table, CSV, JSON) and
// drawings. Every option value is checked against what its field takes; nothing is
// guessed. The drawing and the cut list come from the design layer.

#include "box_result.h"
#include "controls.h"
#include "cut_list.h"
#include "geometry.h"
#include "texts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvanel::cut {

using design::Rect;

enum class Format { Table, Csv, Json };
enum class CsvLocale { Plain, Russian };

struct SheetSize {
    static constexpr std::int32_t kMaxSide = 10000; // mm
    static constexpr std::int32_t kMaxKerf = 100;   // mm
    std::int32_t width = 2440;                      // mm
    std::int32_t height = 1220;
    std::int32_t kerf = 3; // saw cut between two parts; none at the sheet's edges
};

// One entry option: its name, the field it fills, what the field takes.
struct EntryOption {
    enum class Kind { Whole, Real };
    std::string_view name; // without the leading "--"
    Ctl field;
    Kind kind;
    double least;       // smallest value taken
    bool leastIncluded; // false: the value must lie above `least`
    double most;        // largest value taken
    bool required;
    const texts::cut::EntryText* text;
};

// The entry options in the window's tab order.
std::span<const EntryOption> entryOptions();
const EntryOption& entryOption(Ctl field);

// The standard-output name of --svg and --placements-csv.
inline constexpr std::string_view kStdout = "-";

struct Options {
    // Texts to type into fields, one per field given; the tool enters them in the
    // window's tab order.
    std::vector<std::pair<Ctl, std::string>> fields;
    int layout = 0; // page index: 0 for T1 ... 3 for T4
    Format format = Format::Table;
    CsvLocale csvLocale = CsvLocale::Plain;
    std::string svgPath;         // empty: no drawing; "-": standard output
    std::string sheetsSvgPrefix; // empty: no sheet drawings
    std::string placementsPath;  // empty: none; "-": standard output
    SheetSize sheet;
    bool help = false;
};

// A command line the tool cannot use (exit status 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A result that exists but cannot be drawn, cut or packed (exit status 1).
struct CutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options parseOptions(std::span<const std::string_view> args);
// The help, in English when the locale's language is English (LC_ALL, LC_MESSAGES, LANG).
std::string usageText(bool english);
bool englishLocale();

// An option value as a message may quote it: control characters escaped (\n, \x1b).
std::string printable(std::string_view s);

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
};

// Runs the window's calculation for the options' entries and layout.
Result compute(const Options& options);

// ---- packing on sheets ---------------------------------------------------------------

struct Panel {
    std::string name;                   // as the window shows it: the lid, the base, "№ 1" ...
    std::int32_t first = 0, second = 0; // mm
    int count = 1;
};

// The cut list's panels one by one, for placing each separately.
std::vector<Panel> panelsOf(const design::CutList& list);

// Texts naming every panel whose size is zero or negative; empty when all can be cut.
std::vector<std::string> uncuttablePanels(const std::vector<Panel>& panels);

struct Placement {
    std::size_t panel = 0; // index into the panels packed
    int sheet = 0;         // 0-based
    Rect rect;             // on its sheet, mm
    bool rotated = false;  // second size along the sheet's width
};

struct Packing {
    SheetSize sheet;
    int sheets = 0;
    std::vector<Placement> placements;
    double materialPercent = 0;
};

// Guillotine packing, best area fit, parts sorted by area. Throws CutError for a
// panel that fits the sheet in neither orientation or a size that cannot be cut.
Packing pack(const std::vector<Panel>& panels, SheetSize sheet);

// ---- output ----------------------------------------------------------------------------

std::string table(const Result& r, const Packing& p);
std::string csv(const Result& r, const Packing& p, CsvLocale locale);
std::string placementsCsv(const Result& r, const Packing& p, CsvLocale locale);
std::string json(const Result& r, const Packing& p);
std::string sectionSvg(const Result& r);
std::string sheetSvg(const Result& r, const Packing& p, int sheet);

// ---- writing ---------------------------------------------------------------------------

// Files to write as one: each is first written whole to a new temporary file beside
// its target (created exclusively), and only when all of them and standard output
// have been written are they renamed over their targets; a symbolic link at a
// target's name is replaced, never written through. Nothing of a failed run stays.
class OutputSet {
  public:
    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    ~OutputSet();

    void addFile(std::string path, std::string content);
    void setStdout(std::string content) { m_stdout = std::move(content); }
    // Files matching PREFIX-N.svg from N on, to be removed once the rest is written.
    void removeStaleSheets(std::string prefix, int from) {
        m_stalePrefix = std::move(prefix);
        m_staleFrom = from;
    }

    // Writes everything; on failure returns the message (the path and the system's
    // reason) and leaves no file changed.
    std::optional<std::string> commit(std::vector<std::string>& removed);

  private:
    struct File {
        std::string path, content, temp;
    };
    void discard();

    std::vector<File> m_files;
    std::string m_stdout;
    std::string m_stalePrefix;
    int m_staleFrom = 0;
};

} // namespace torvanel::cut
