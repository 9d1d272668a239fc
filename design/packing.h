#pragma once
// Packing the box's panels on plywood sheets with a panel saw: every cut runs straight
// across the piece it divides (guillotine cutting), two parts keep one kerf between them
// and may touch the sheet's edges. A part may be turned by 90° unless it keeps its first
// size along the sheet's width (the grain of a veneered board). The search is exact: it
// finds the fewest sheets such a cutting plan allows and, among those plans, the one that
// leaves the largest rectangular offcut. It is bounded by a count of steps and by time;
// when a bound stops it, the plan says which one and is the best one found (never worse
// than a greedy packing). All sizes in mm, positions from the sheet's top-left corner
// (x to the right along the sheet's width, y down).

#include "design/geometry.h"
#include "design/sheet.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace torvanel::design {

// Search steps allowed by default: at most about 0.3 s of one core for the hardest dozen
// parts known, in a Release build (bench/pack_bench.cpp); the example box's layouts
// need well under a tenth of it. Slower machines and sanitized builds meet the time
// limit first.
inline constexpr std::uint64_t kDefaultNodeBudget = 8'000'000;
// Processor time allowed by default: a window's answer should come at once (a sanitized
// build needs at most a sixth of it for the example box's layouts).
inline constexpr std::chrono::milliseconds kDefaultTimeLimit{300};

// The time the search reads to keep to its limit; tests give their own.
class SearchClock {
  public:
    virtual ~SearchClock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

// The bounds of the search. The clock is read every few thousand steps; without one it
// is the searching thread's processor time, so that a machine busy with other work slows
// the search without cutting it short. A plan stopped by the time limit may differ from
// run to run.
struct SearchLimits {
    std::uint64_t steps = kDefaultNodeBudget;
    std::chrono::nanoseconds time = kDefaultTimeLimit;
    const SearchClock* clock = nullptr;
};

struct Part {
    std::int64_t first = 0, second = 0; // mm
    bool mayTurn = true;                // false: `first` runs along the sheet's width
};

struct Placement {
    std::size_t part = 0; // index into the parts given to pack()
    int sheet = 0;        // 0-based
    Rect rect;            // on its sheet
    bool rotated = false; // second size along the sheet's width
};

// The line a saw cut follows: axis X is a line x = at, axis Y a line y = at.
enum class CutAxis { X, Y };

// One saw cut across a piece of a sheet. A cut of axis X runs from y = from to y = to
// (the piece's whole height) and takes the kerf from x = at to x = at + kerf; axis Y the
// same turned. It leaves the part of `piece` before the kerf and the part after it (none
// when the kerf reaches the piece's end).
//
// The order is a panel saw's: on each sheet first the cuts right across the sheet, from
// its left or top edge on, each cutting a strip off what is left; then strip by strip the
// cuts across that strip, and so on within each piece. `path` names the piece a cut
// divides by that order: {} the sheet, {2} its second strip, {2, 3} the third piece cut
// from that strip, ...
struct Cut {
    int sheet = 0;                         // 0-based
    int step = 0;                          // 1-based on its sheet
    CutAxis axis = CutAxis::X;             //
    std::int64_t at = 0, from = 0, to = 0; // mm
    Rect piece;                            // the piece divided, mm
    std::vector<int> path;                 // 1-based strip and piece numbers
    bool across = true; // the cut runs across the stage's piece (no longer than the piece is wide)
    // The step of the cut that left the edge the offset is measured from (on this sheet);
    // 0 when it is the sheet's own left (axis X) or top edge.
    int measuredFrom = 0;

    // From the piece's left (axis X) or top edge to the cut: the saw's fence, mm.
    std::int64_t offset() const { return at - (axis == CutAxis::X ? piece.x : piece.y); }
    std::int64_t length() const { return to - from; }
};

// Why the search stopped.
enum class PackStop {
    Complete,     // it ran to its end: no plan has fewer sheets or, with as few, a larger offcut
    StepLimit,    // SearchLimits::steps ran out
    TimeLimit,    // SearchLimits::time ran out
    TooManyParts, // more parts (kMaxParts) or sets of parts than the exact search takes: a greedy plan
};

struct Plan {
    Sheet sheet;
    int sheets = 0;
    std::vector<Placement> placements; // one per part, ordered by part index
    std::vector<Cut> cuts;             // the saw's order; every part ends up as a piece of its own
    // Per sheet the largest piece with no part (w = h = 0 when none is left).
    std::vector<Rect> offcutPerSheet;
    Rect largestOffcut;          // the largest of them
    int largestOffcutSheet = -1; // its sheet; -1 when no sheet leaves an offcut
    double materialPercent = 0;  // parts' area / (sheets x sheet area) x 100
    int lowerBound = 0;          // no plan can use fewer sheets than this
    PackStop stop = PackStop::Complete;
    bool fewestSheets = true; // no plan uses fewer sheets (true whenever the search reached its offcut stage)
    std::uint64_t nodes = 0;  // search steps spent
    std::uint64_t stepLimit = kDefaultNodeBudget;           // the limits it ran under
    std::chrono::nanoseconds timeLimit = kDefaultTimeLimit; //

    bool exhaustive() const { return stop == PackStop::Complete; }
};

enum class PackFault {
    PartSize,     // a part's side is zero, negative or above kMaxSheetSide
    PartTooLarge, // the part fits the sheet in no orientation it may take
    SheetSize,    // a sheet side zero, negative or above kMaxSheetSide
    Kerf,         // kerf negative or above kMaxKerf
};

// Input pack() refuses. The text of what() is for developers; callers word their own.
class PackError : public std::invalid_argument {
  public:
    PackError(PackFault fault, std::optional<std::size_t> part);
    PackFault fault() const { return m_fault; }
    std::optional<std::size_t> part() const { return m_part; } // index of the part at fault

  private:
    PackFault m_fault = PackFault::PartSize;
    std::optional<std::size_t> m_part;
};

// Whether the part fits the sheet in an orientation it may take.
bool fitsSheet(const Part& part, const Sheet& sheet);

// The plan with the fewest sheets, then the largest offcut; the same input always gives
// the same plan unless the time limit stops it. Throws PackError.
Plan pack(std::span<const Part> parts, const Sheet& sheet, const SearchLimits& limits = {});

} // namespace torvanel::design
