#pragma once
// Designs for the design layer's tests; resultOf (layout_designs.h) makes a layout's box
// of each.

#include "tests/support/layout_designs.h"

#include <optional>
#include <vector>

namespace torvanel::testing {

// The worked example, a big and a small box, thick and thin walls, wide and narrow channels.
inline const std::vector<Design> kDesigns{
    {1950, 115, 18, 320}, {2365, 216, 18, 340}, {3000, 150, 25, 400}, {1200, 80, 12, 250},
    {900, 60, 15, 120},   {4000, 300, 10, 500}, {2600, 90, 40, 600},
};

} // namespace torvanel::testing
