#pragma once
// torvanel-cut: fills the main window's fields from command-line options as a user
// would, runs the calculate command for one layout, and turns the box and its cut
// list into a table, CSV, JSON, a drawing of the labyrinth to scale, and a packing of
// the panels on plywood sheets.

#include "controls.h"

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

struct SheetSize {
    std::int32_t width = 2440; // mm
    std::int32_t height = 1220;
    std::int32_t kerf = 3; // saw cut between two parts; none at the sheet's edges
};

struct Options {
    // Texts to type into fields, in the order the options were given; the tool
    // enters them in the window's tab order.
    std::vector<std::pair<Ctl, std::string>> fields;
    int layout = 0; // page index: 0 for T1 ... 3 for T4
    Format format = Format::Table;
    std::string svgPath;         // empty: no drawing
    std::string sheetsSvgPrefix; // empty: no sheet drawings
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
std::string usageText();

struct Panel {
    std::string name;                   // as the window shows it: "Крышка", "Дно", "№ 1" ...
    std::int32_t first = 0, second = 0; // mm
    int count = 1;
};

struct Result {
    int layout = 0;
    // Texts of the message boxes the window showed; any of them means no result.
    std::vector<std::string> messages;
    // What the tool did beyond the user's entries (a second click of calculate).
    std::vector<std::string> notes;
    bool ok = false;
    std::int32_t boxHeight = 0, boxWidth = 0, boxDepth = 0;
    // Port figures as their fields show them.
    std::string quarterWave, portArea, portHeight, portWidth, portLength;
    // The values the calculate command worked with.
    std::int32_t wall = 0, pw = 0, ph = 0, knee = 0;
    std::vector<Panel> panels; // lid, base, then № 1 ...
};

// Runs the window's calculation for the options' entries and layout.
Result compute(const Options& options);

// Texts naming every panel whose size is zero or negative; empty when all can be cut.
std::vector<std::string> uncuttablePanels(const std::vector<Panel>& panels);

// ---- the section drawing ------------------------------------------------------------

struct Rect {
    std::int64_t x = 0, y = 0, w = 0, h = 0;
};

// One board of the section: the panel it is (index into Result::panels) and its place
// in the drawing (x to the right, y downwards, mm; the box's corner at 0, 0).
struct Board {
    std::size_t panel = 0;
    Rect rect;
    bool vertical = false; // its length runs from top to bottom
};

struct Section {
    std::vector<Board> boards; // numbered panels, in their order
    Rect opening;              // where the labyrinth opens, cut through the outer wall
};

Section section(const Result& r);

// ---- packing on sheets ---------------------------------------------------------------

struct Placement {
    std::size_t panel = 0; // index into Result::panels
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
std::string csv(const Result& r, const Packing& p);
std::string json(const Result& r, const Packing& p);
std::string sectionSvg(const Result& r);
std::string sheetSvg(const Result& r, const Packing& p, int sheet);

} // namespace torvanel::cut
