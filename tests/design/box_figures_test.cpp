// The box's volumes, board area and weight: the air inside against the drawn section's
// air (its outline less the boards, counted cell by cell over the boards' edges) times
// the port height, and the weight of the worked example counted by hand.

#include "design/box_figures.h"
#include "design/section.h"
#include "tests/design/designs.h"
#include "tests/design/wide_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace torvanel::design {
namespace {

// mm², the part of the outline no board covers: the plane cut along every edge of the
// outline and the boards, each cell counted once.
long double uncoveredArea(const Rect& outline, const std::vector<DrawnBoard>& boards) {
    std::vector<std::int64_t> xs{outline.x, outline.x + outline.w}, ys{outline.y, outline.y + outline.h};
    for (const DrawnBoard& b : boards) {
        xs.insert(xs.end(), {b.rect.x, b.rect.x + b.rect.w});
        ys.insert(ys.end(), {b.rect.y, b.rect.y + b.rect.h});
    }
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    const auto inside = [](const Rect& r, std::int64_t x, std::int64_t y) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    };
    long double air = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const std::int64_t x = xs[i], y = ys[j];
            if (!inside(outline, x, y)) continue;
            const bool covered = std::any_of(boards.begin(), boards.end(),
                                             [&](const DrawnBoard& b) { return inside(b.rect, x, y); });
            if (!covered) air += static_cast<long double>(xs[i + 1] - x) * (ys[j + 1] - y);
        }
    return air;
}

TEST(BoxFigures, AirInsideIsTheDrawnSectionsAirTimesThePortHeight) {
    int checked = 0;
    for (int layout = 0; layout < 4; ++layout)
        for (const testing::Design& design : testing::kDesigns) {
            const auto r = testing::resultOf(layout, design);
            if (!r) continue;
            ++checked;
            SCOPED_TRACE(::testing::Message() << "T" << layout + 1 << " PW " << r->portWidth);
            const SectionDrawing d = sectionDrawing(*r, testing::WideMeasure());
            const long double air = uncoveredArea(d.outline, d.boards) * r->portHeight / 1e6L;
            const BoxFigures f = boxFigures(*r);
            EXPECT_NEAR(f.airLitres, static_cast<double>(air), 1e-9);
            EXPECT_NEAR(f.outerLitres, double(r->height) * r->width * r->depth / 1e6, 1e-9);
            EXPECT_NEAR(f.outerLitres - f.airLitres, f.boardLitres, 1e-9);
        }
    EXPECT_GE(checked, 20);
}

// A box of 1000 × 500 mm lid and base and boards of 300 mm: 2·0.5 + (1.0+1.0+0.5+0.5)·0.3
// = 1.9 m², 18 mm thick: 34.2 litres of board, 22.23 kg of plywood, 25.65 kg of MDF.
TEST(BoxFigures, WeightOfAHandCountedBox) {
    BoxResult box;
    box.height = 336, box.width = 1000, box.depth = 500, box.wall = 18, box.portHeight = 300;
    const PanelSize panels[] = {{PanelRole::Lid, 0, 1000, 500},   {PanelRole::Base, 0, 1000, 500},
                                {PanelRole::Board, 1, 1000, 300}, {PanelRole::Board, 2, 1000, 300},
                                {PanelRole::Board, 3, 500, 300},  {PanelRole::Board, 4, 500, 300}};
    for (const PanelSize& p : panels)
        box.panelSlots[box.panelCount++] = p;
    const struct {
        BoardMaterial material;
        double kg;
    } cases[] = {
        {BoardMaterial::Plywood, 22.23}, {BoardMaterial::Mdf, 25.65}, {BoardMaterial::Chipboard, 22.23}};
    for (const auto& c : cases) {
        const BoxFigures f = boxFigures(box, boardDensity(c.material));
        EXPECT_NEAR(f.boardAreaM2, 1.9, 1e-12);
        EXPECT_NEAR(f.boardLitres, 34.2, 1e-9);
        EXPECT_NEAR(f.outerLitres, 168.0, 1e-9);
        EXPECT_NEAR(f.massKg, c.kg, 1e-9) << boardMaterialName(c.material);
        EXPECT_EQ(boardMaterialNamed(boardMaterialName(c.material)), c.material);
    }
    EXPECT_EQ(boardMaterialNamed("oak"), std::nullopt);
    EXPECT_THROW(boxFigures(box, 0), std::invalid_argument);
}

} // namespace
} // namespace torvanel::design
