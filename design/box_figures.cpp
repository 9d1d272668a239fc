/*
 * Keeps one table of board materials and works out a box's volumes, board area and weight from its
 * panels. Lookups by material and by name search the same rows, and the figures take a bare
 * density, so a caller is not tied to the table.
 */
#include "design/box_figures.h"

#include <array>
#include <stdexcept>

namespace torvanel::design {

namespace {

struct MaterialRow {
    BoardMaterial material;
    std::string_view name;
    double density; // kg/m³
};

constexpr std::array<MaterialRow, 3> kMaterials{{
    {BoardMaterial::Plywood, "plywood", 650},
    {BoardMaterial::Mdf, "mdf", 750},
    {BoardMaterial::Chipboard, "chipboard", 650},
}};

const MaterialRow& rowOf(BoardMaterial material) {
    for (const MaterialRow& r : kMaterials)
        if (r.material == material) return r;
    throw std::invalid_argument("unknown board material");
}

constexpr double kMm3PerLitre = 1e6;
constexpr double kMm2PerM2 = 1e6;

} // namespace

double boardDensity(BoardMaterial material) {
    return rowOf(material).density;
}

std::string_view boardMaterialName(BoardMaterial material) {
    return rowOf(material).name;
}

std::optional<BoardMaterial> boardMaterialNamed(std::string_view name) {
    for (const MaterialRow& r : kMaterials)
        if (r.name == name) return r.material;
    return std::nullopt;
}

BoxFigures boxFigures(const BoxResult& box, double densityKgM3) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(densityKgM3 > 0)) throw std::invalid_argument("a board density must be above 0");
    BoxFigures f;
    // In mm² and mm³ as whole numbers first: the sizes are whole millimetres.
    long double area = 0;
    for (const PanelSize& p : box.panels())
        area += static_cast<long double>(p.first) * p.second;
    const long double outer = static_cast<long double>(box.height) * box.width * box.depth;
    const long double boards = area * box.wall;
    f.outerLitres = static_cast<double>(outer / kMm3PerLitre);
    f.boardLitres = static_cast<double>(boards / kMm3PerLitre);
    f.airLitres = static_cast<double>((outer - boards) / kMm3PerLitre);
    f.boardAreaM2 = static_cast<double>(area / kMm2PerM2);
    // 1e9 mm³ make a cubic metre. One 1000 × 500 panel with a 20 mm wall gives 1e7 mm³, that is 10
    // litres, and 6.5 kg at 650 kg/m³.
    f.massKg = static_cast<double>(boards / 1e9L * densityKgM3);
    return f;
}

} // namespace torvanel::design
