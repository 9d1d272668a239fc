#pragma once
// Packing the box's panels on plywood sheets with a panel saw: every cut runs straight
// across the piece it divides (guillotine cutting), parts may be turned by 90°, two parts
// keep one kerf between them and may touch the sheet's edges. The search is exact: it
// finds the fewest sheets such a cutting plan allows and, among those plans, the one that
// leaves the largest rectangular offcut. A node budget keeps it bounded; when the budget
// runs out the plan says so and is the best one found (never worse than a greedy packing).
// All sizes in mm, positions from the sheet's top-left corner (x to the right, y down).

#include "geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace torvanel::design {

// The largest sheet side and kerf taken anywhere (the window's fields, torvanel-cut's
// options, the packer), mm: a panel saw's table is a few metres long and its blade a few
// millimetres thick. They also keep every sum and product of the search far from overflow.
inline constexpr std::int64_t kMaxSheetSide = 10000;
inline constexpr std::int64_t kMaxKerf = 100;

// Search steps allowed by default: at most about 0.3 s of one core for the hardest dozen
// parts known, in a Release build (bench/pack_bench.cpp); the example box's layouts
// need well under a tenth of it.
inline constexpr std::uint64_t kDefaultNodeBudget = 8'000'000;

struct Part {
    std::int64_t first = 0, second = 0; // mm
};

// The defaults are a standard sheet of plywood and a panel saw's kerf.
struct Sheet {
    std::int64_t width = 2440, height = 1220; // mm
    std::int64_t kerf = 3;                    // saw cut between two parts, mm; none at the sheet's edges
};

struct Placement {
    std::size_t part = 0; // index into the parts given to pack()
    int sheet = 0;        // 0-based
    Rect rect;            // on its sheet
    bool rotated = false; // second size along the sheet's width
};

// One saw cut across a piece of a sheet. A vertical cut runs from the piece's top to its
// bottom and takes the kerf from x = at to x = at + kerf; a horizontal one runs from left
// to right at y = at. The two pieces left are the parts of `piece` before and after the
// kerf (the one after may be nothing when the kerf reaches the piece's end). Cuts are
// listed sheet by sheet, each piece's cut before the cuts of its pieces.
struct Cut {
    int sheet = 0;
    bool vertical = false;
    Rect piece;
    std::int64_t at = 0; // mm, x for a vertical cut, y for a horizontal one
};

struct Plan {
    Sheet sheet;
    int sheets = 0;
    std::vector<Placement> placements; // one per part, ordered by part index
    std::vector<Cut> cuts;             // every part ends up as a piece of exactly its size
    // Per sheet the largest piece with no part (w = h = 0 when none is left).
    std::vector<Rect> offcutPerSheet;
    Rect largestOffcut;          // the largest of them
    int largestOffcutSheet = -1; // its sheet; -1 when no sheet leaves an offcut
    double materialPercent = 0;  // parts' area / (sheets x sheet area) x 100
    int lowerBound = 0;          // no plan can use fewer sheets than this
    bool exhaustive = true;      // false: the node budget ran out and the plan may not be the best
    std::uint64_t nodes = 0;     // search steps spent
};

enum class PackFault {
    PartSize,     // a part's side is zero, negative or above kMaxSheetSide
    PartTooLarge, // the part fits the sheet in neither orientation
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

// The plan with the fewest sheets, then the largest offcut; the same input always gives
// the same plan. Throws PackError.
Plan pack(std::span<const Part> parts, const Sheet& sheet, std::uint64_t nodeBudget = kDefaultNodeBudget);

} // namespace torvanel::design
