#pragma once
// The in-memory window and a user in front of it, for the calculation's tests.

#include "calc/memory_window.h"

#include <ostream>

namespace torvanel {

// How GoogleTest prints a message or error box shown by the in-memory window.
inline void PrintTo(const Shown& s, std::ostream* os) {
    *os << (s.kind == Shown::Error ? "error \"" : "message \"") << s.text << '"';
}

} // namespace torvanel

namespace torvanel::testing {

using FakeWindow = MemoryWindow;
using User = WindowUser;

} // namespace torvanel::testing
