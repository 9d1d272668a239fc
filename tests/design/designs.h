#pragma once
// Designs for the design layer's tests: a layout's typed result made straight from
// the layouts' data, as the calculate command makes it.

#include "layouts.h"

#include <optional>
#include <vector>

namespace torvanel::testing {

struct Design {
    std::int32_t portLength, portWidth, wall, portHeight; // mm
};

// The worked example, a big and a small box, thick and thin walls, wide and narrow channels.
inline const std::vector<Design> kDesigns{
    {1950, 115, 18, 320}, {2365, 216, 18, 340}, {3000, 150, 25, 400}, {1200, 80, 12, 250},
    {900, 60, 15, 120},   {4000, 300, 10, 500}, {2600, 90, 40, 600},
};

// The result of a layout for a design; none when the three-channel knee check stops it.
inline std::optional<BoxResult> resultOf(int layout, const Design& d) {
    const Layout& l = kLayouts[static_cast<std::size_t>(layout)];
    const LayoutInput in{d.portLength, d.portWidth, d.wall};
    const std::int32_t knee = kneeLength(l, in);
    if (l.kneeCheck && knee < d.portWidth * 3 / 2) return std::nullopt;
    return boxResult(layout, in, d.portHeight, d.portHeight + 2 * d.wall, layoutSizes(l, in, knee));
}

} // namespace torvanel::testing
