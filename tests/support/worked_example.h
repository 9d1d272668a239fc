#pragma once
// The worked example the tests and the benchmarks share: the README's box (cone area
// 490 cm², port 320 × 115 mm, port length 1950 mm, wall 18 mm) with its outer sizes and
// panels in the four layouts, and its line with the example driver for the response.

#include "acoustics/response.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace torvanel::fixture {

// The line the response is computed for: one 490 cm² driver in a 735 cm² line of 2365 mm,
// tuned to 35 Hz.
inline acoustics::Line workedLine() {
    return acoustics::Line{.coneAreaCm2 = 490, .drivers = 1, .lineAreaCm2 = 735, .lineLengthMm = 2365};
}

// The example driver; no Xmax and no power rating.
inline acoustics::Driver workedDriver() {
    return acoustics::Driver{.fsHz = 28, .qms = 5, .qes = 0.45, .vasLitres = 80, .reOhm = 3.5};
}

// The box in one layout: 356 mm high in each.
struct ExampleBox {
    std::string_view layout;
    std::int32_t width, depth;                                 // mm
    std::vector<std::pair<std::int32_t, std::int32_t>> panels; // lid, base, № 1 ..., mm
};

inline const std::array<ExampleBox, 4>& exampleBoxes() {
    static const std::array<ExampleBox, 4> boxes{{
        {"T1",
         1108,
         284,
         {{1108, 284}, {1108, 284}, {1108, 320}, {248, 320}, {1108, 320}, {133, 320}, {957, 320}}},
        {"T2",
         1166,
         284,
         {{1166, 284},
          {1166, 284},
          {1033, 320},
          {248, 320},
          {1166, 320},
          {133, 320},
          {882, 320},
          {266, 320}}},
        {"T3",
         821,
         417,
         {{821, 417}, {821, 417}, {821, 320}, {381, 320}, {821, 320}, {266, 320}, {670, 320}, {670, 320}}},
        {"T4",
         860,
         417,
         {{860, 417},
          {860, 417},
          {727, 320},
          {381, 320},
          {860, 320},
          {266, 320},
          {576, 320},
          {576, 320},
          {399, 320}}},
    }};
    return boxes;
}

} // namespace torvanel::fixture
