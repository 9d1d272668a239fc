#pragma once
// The sheet layout as a drawing model, in millimetres, for any back-end to paint: one
// drawing per plywood sheet with the sheet's outline at 0, 0 (x to the right, y down),
// every part at its place from the packing plan with its label, the sheet's reusable
// offcut marked with its size, and under the sheet the caption ("Лист 2 из 3" and the
// sheet size) and the legend of the parts labelled by their key alone.
//
// A part's label is its name and size on two lines, or else on one, when they fit
// inside the part across it; otherwise the same run along the part (turned by 90°, read
// from the bottom up); otherwise the part carries just its key (the board's number, or a
// letter for the lid and the base) and the legend lists the key with the name and
// size. Every label is placed from measured text extents and lies inside its part, its
// offcut or the block under the sheet, so none overlaps another; the drawing's bounds
// hold them all, with margins that grow with the texts.
//
// The drawing also carries the saw's cuts (a line through the middle of each kerf, with
// its number in the saw's order) and the drivers' cut-outs on the parts that have them.
//
// Also the layout's summary for the tab and the exports, the pieces the sheet cannot take,
// named as the window names them, and the sheets stacked one under another as the window
// shows them and the stacked SVG exports them.

#include "design/cut_list.h"
#include "design/cut_outs.h"
#include "design/geometry.h"
#include "design/packing.h"
#include "design/saw_cuts.h"
#include "design/text_measure.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torvanel::design {

// One part of the cut list at its place on the sheet.
struct SheetPart {
    std::size_t piece = 0; // index into CutList::pieces
    Rect rect;             // on the sheet, mm
    bool rotated = false;  // the piece's second size runs along the sheet's width
};

enum class SheetLabelKind { Part, Offcut, Caption, Legend };

// One line of a label: its text is drawn centred on its centre, turned with its label;
// in a left-aligned label it starts at `left` instead, vertically centred on centre.y.
struct TextLine {
    std::string text;
    Point centre;    // mm
    double left = 0; // mm, the measured text's left end
};

struct SheetLabel {
    SheetLabelKind kind = SheetLabelKind::Part;
    std::vector<TextLine> lines; // top to bottom (left to right when turned)
    double fontSize = 0;         // mm, the em height of its text
    Box extent;                  // the room it takes on the drawing, margin included, mm
    bool turned = false;         // runs along y, read from the bottom up (turned by -90°)
    bool bold = false;
    bool leftAligned = false; // the caption and the legend: lines start at their `left`
    std::size_t part = 0;     // for a part's label: index into SheetDrawing::parts
};

// A saw cut on the sheet: the line through the middle of its kerf, and its number.
struct SheetCutLine {
    int step = 0; // the cut's number on its sheet, from 1
    CutAxis axis = CutAxis::X;
    Point from, to;   // mm
    Point numberAt;   // the centre of its number
    Box numberExtent; // the room the number takes
};

// A driver's cut-out on a part.
struct SheetCutOut {
    std::size_t part = 0; // index into SheetDrawing::parts
    Point centre;         // on the sheet, mm
    double diameter = 0;  // mm
};

struct SheetDrawing {
    int index = 0;                  // 0-based sheet number
    int count = 0;                  // sheets in the plan
    double fontSize = 0;            // mm, the em height of the part labels
    Box bounds;                     // everything drawn lies inside, whole mm
    Rect sheet;                     // 0, 0, width, height
    std::int64_t kerf = 0;          // mm
    std::vector<SheetPart> parts;   // in cut-list order
    bool hasOffcut = false;         // the sheet leaves a reusable piece
    Rect offcut;                    // the sheet's largest piece with no part
    std::vector<SheetLabel> labels; // parts' labels, the offcut's, the caption, the legend
    std::vector<SheetCutLine> cuts; // in the saw's order
    double cutFontSize = 0;         // mm, the em height of the cuts' numbers
    std::vector<SheetCutOut> cutOuts;
};

// The summary of a layout, for the tab and the exports.
struct SheetSummary {
    int sheets = 0;
    double materialPercent = 0; // parts' area / sheets' area x 100
    bool hasOffcut = false;
    Rect offcut;          // the largest reusable offcut of all sheets
    int offcutSheet = -1; // its sheet, 0-based
    PackStop stop = PackStop::Complete;
    bool fewestSheets = true;
    std::uint64_t stepLimit = kDefaultNodeBudget;
    std::chrono::nanoseconds timeLimit = kDefaultTimeLimit;
    CutTotals cuts; // of every sheet

    bool exhaustive() const { return stop == PackStop::Complete; }
};

// Why a piece of the cut list is left off the sheets.
enum class Refusal {
    NotRealSize,     // a side is zero or negative: no such board can be cut
    LargerThanSheet, // it fits the sheet in neither orientation
    AgainstGrain,    // it keeps its first size along the sheet's width and does not fit so
};

// A piece of the cut list that the sheets cannot take.
struct RefusedPiece {
    std::size_t piece = 0; // index into CutList::pieces
    std::string name;
    std::int32_t first = 0, second = 0; // mm
    Refusal reason = Refusal::LargerThanSheet;
};

// How the pieces are to be laid out.
struct LayoutOptions {
    // The grain of a veneered board: every piece keeps its first size along the sheet's
    // width (its first size), except the pieces listed as turnable.
    bool grain = false;
    std::vector<std::size_t> turnable; // indices into CutList::pieces
    // The drivers' board with its cut-outs, drawn on the part that is that board.
    std::optional<DriverBoard> drivers;
    SearchLimits limits;
};

// The one place that decides which pieces can be cut from the sheet: every piece is either
// refused, with its reason, or packed and drawn.
struct SheetLayout {
    Sheet sheet;
    std::vector<RefusedPiece> refused;  // in cut-list order
    Plan plan;                          // of the pieces not refused; placements index CutList::pieces
    std::vector<SheetDrawing> drawings; // one per sheet
    SheetSummary summary;
};

// One packer part per piece of the cut list, in the same order; under the grain rule only
// the turnable ones may turn.
std::vector<Part> packParts(const CutList& list, const LayoutOptions& options = {});

// The drawing of one sheet of a plan made from packParts(list), with the drivers'
// cut-outs when a board is given.
SheetDrawing sheetDrawing(const CutList& list, const Plan& plan, int sheet, const TextMeasure& measure,
                          const DriverBoard* drivers = nullptr);

SheetSummary sheetSummary(const Plan& plan);

// Packs the pieces of the cut list that can be cut from the sheet and draws the sheets;
// the others are refused with their reason, never thrown. Only a sheet or a kerf out of
// range (1 ... kMaxSheetSide, 0 ... kMaxKerf) throws PackError (the callers' fields keep
// them inside).
SheetLayout sheetLayout(const CutList& list, const Sheet& sheet, const TextMeasure& measure,
                        const LayoutOptions& options = {});

// "Деталь «№ 1» 2500 x 320 мм не помещается на лист 2440 x 1220 мм",
// "Деталь «№ 2» не может быть выпилена: -190 x 320 мм",
// "Деталь «№ 3» 1300 x 320 мм не помещается на лист 1250 x 2500 мм вдоль волокон"
std::string refusedText(const RefusedPiece& piece, const Sheet& sheet);

// Empty when the search ran to its end; else which limit stopped it and what the plan is
// worth: "Перебор остановлен по пределу времени (300 мс): листов наименьшее число,
// деловой остаток, возможно, не наибольший".
std::string stopText(PackStop stop, bool fewestSheets, std::uint64_t stepLimit,
                     std::chrono::nanoseconds timeLimit);
std::string stopText(const Plan& plan);

// The summary's lines: sheets used, material used (decimal comma), the reusable
// offcut and its sheet, the saw's cuts of the job, and why the search stopped when it
// did not run to its end.
std::vector<std::string> summaryLines(const SheetSummary& summary);

// ---- the sheets one under another -------------------------------------------------------

// The gap between two stacked sheets' drawings, mm.
inline constexpr double kSheetGap = 100;

// Where each sheet's drawing lies when all are shown one under another, each its own
// bounds apart from the next by the gap: drawing i is moved down by offsets[i] (the first
// by 0); bounds holds them all, in the first drawing's coordinates.
struct SheetStack {
    std::vector<double> offsets; // mm
    Box bounds;
};
SheetStack stackSheets(std::span<const SheetDrawing> drawings, double gap = kSheetGap);

} // namespace torvanel::design
