#pragma once
// The in-memory window and a user in front of it, for the calculation's tests.

#include "memory_window.h"

namespace torvanel::testing {

using FakeWindow = MemoryWindow;
using User = WindowUser;

} // namespace torvanel::testing
