#pragma once
// A design as the tests give it, and the box a layout makes of it straight from the
// layouts' data, as the calculate command makes it.

#include "calc/layouts.h"

#include <cstdint>
#include <optional>

namespace torvanel::testing {

struct Design {
    std::int32_t portLength, portWidth, wall, portHeight; // mm
};

// The box of a layout for a design; none when the three-channel knee check stops it.
inline std::optional<BoxResult> resultOf(int layout, const Design& d) {
    const Layout& l = kLayouts[static_cast<std::size_t>(layout)];
    const LayoutInput in{d.portLength, d.portWidth, d.wall};
    const std::int32_t knee = kneeLength(l, in);
    if (l.kneeCheck && knee < d.portWidth * 3 / 2) return std::nullopt;
    return boxResult(layout, in, d.portHeight, d.portHeight + 2 * d.wall, layoutSizes(l, in, knee));
}

} // namespace torvanel::testing
