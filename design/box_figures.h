#pragma once
// What the builder buys and carries: the box's volumes, its boards' area and its weight,
// from the calculated box alone (the boards as the cut list has them).

#include "calc/box_result.h"

#include <optional>
#include <string_view>

namespace torvanel::design {

// The boards' material by its density (kg/m³).
enum class BoardMaterial { Plywood, Mdf, Chipboard };
inline constexpr double kDefaultBoardDensity = 650; // plywood

double boardDensity(BoardMaterial material);
// "plywood", "mdf", "chipboard": the material's name in files and on the command line.
std::string_view boardMaterialName(BoardMaterial material);
std::optional<BoardMaterial> boardMaterialNamed(std::string_view name);

struct BoxFigures {
    double outerLitres = 0; // the box's outer size, height × width × depth
    double airLitres = 0;   // the air inside: the outer volume less the boards'
    double boardAreaM2 = 0; // every panel of the cut list, one face each
    double boardLitres = 0; // the boards' own volume: their area × the wall
    double massKg = 0;      // the boards' volume × the material's density
};

// The figures of the box with boards of the given density (kg/m³, above 0).
BoxFigures boxFigures(const BoxResult& box, double densityKgM3 = kDefaultBoardDensity);

} // namespace torvanel::design
