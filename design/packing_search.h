#pragma once
// The exact search of the packer (packing_search.cpp), its bounds and the part types it
// works on; for the packer's own files only.

#include "design/packing_tree.h"

#include <cstddef>
#include <optional>
#include <vector>

#include <time.h>

namespace torvanel::design::packer {

// Above this many parts, or sets of parts, the exact search is not tried. The enclosure
// table pairs every set with each of its subsets: for n parts of different sizes that
// is 3^n pairs, and 3^14 (4.8 million) already takes most of the default step limit, so
// past 2^14 sets the search could not even finish its table. Parts of equal size make far
// fewer sets, hence the count of parts may go higher; 16 keeps a set's digits in a small
// fixed array and its fewest sheets in a byte.
inline constexpr std::size_t kMaxParts = 16;
inline constexpr std::size_t kMaxSets = std::size_t{1} << 14;

// How often the clock is read, in steps: well under a millisecond of search.
inline constexpr std::uint64_t kClockEvery = 8192;

// The steps and the time left; once either runs out it stays out.
class Budget {
  public:
    Budget(const SearchLimits& limits, const SearchClock& clock)
        : m_limits(limits), m_clock(clock), m_start(clock.now()) {}

    // Spends n steps; false once a limit is reached.
    bool spend(std::uint64_t n) {
        m_used += n;
        if (m_stop != PackStop::Complete) return false;
        if (m_used > m_limits.steps) {
            m_stop = PackStop::StepLimit;
        } else if (m_used >= m_nextClock) {
            m_nextClock = m_used + kClockEvery;
            if (m_clock.now() - m_start >= m_limits.time) m_stop = PackStop::TimeLimit;
        }
        return m_stop == PackStop::Complete;
    }
    bool out() const { return m_stop != PackStop::Complete; }
    PackStop stop() const { return m_stop; }
    std::uint64_t used() const { return m_used; }

  private:
    const SearchLimits& m_limits;
    const SearchClock& m_clock;
    std::chrono::nanoseconds m_start;
    std::uint64_t m_used = 0;
    std::uint64_t m_nextClock = kClockEvery;
    PackStop m_stop = PackStop::Complete;
};

// The processor time of the searching thread: a machine busy with other work slows the
// search but does not cut it short.
class ThreadClock final : public SearchClock {
  public:
    std::chrono::nanoseconds now() const override {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

// How a part type may lie on the sheet.
enum class Lie {
    Either,          // it may be turned
    LongAlongWidth,  // its long side runs along the sheet's width (x)
    LongAlongHeight, // its long side runs along the sheet's height (y)
};

// Parts of one size and one lie, sides in units (longSide >= shortSide).
struct Type {
    i64 longSide = 0, shortSide = 0;
    Lie lie = Lie::Either;
    std::vector<std::size_t> parts; // indices, ascending
};
// The exact plan's trees for the part types (the largest first): the sheets of the rest
// first, the sheet with the largest offcut last. None when a limit was reached before the
// enclosures of every set were known.
std::optional<std::vector<Tree>> exactPlan(const std::vector<Type>& types, i64 sw, i64 sh, i64 k,
                                           Budget& budget);

} // namespace torvanel::design::packer
