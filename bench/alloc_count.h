#pragma once
// Counts the program's heap allocations: operator new is replaced for the whole
// benchmark program (alloc_count.cpp), and a benchmark reads the counter around the
// work it measures.

#include <cstdint>

namespace torvanel::bench {

// Allocations through operator new (every form) since the program started.
std::uint64_t allocations();

} // namespace torvanel::bench
