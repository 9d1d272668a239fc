// The section drawing: for every layout and a table of designs the boards have the
// cut list's sizes, lie in the box and meet where the walls meet, the opening has the
// port's width and height, the dimensions measure the box, and every label lies inside
// the drawing without touching another, however wide the texts measure.

#include "design/cut_list.h"
#include "design/section.h"
#include "design/svg.h"
#include "tests/design/designs.h"
#include "tests/design/wide_measure.h"
#include "tests/design/xml.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace torvanel::design {
namespace {

using torvanel::testing::WideMeasure;

// Works on the same Box test that the labels use. touch relies on it returning false for
// rectangles that only share an edge.
bool overlap(const Rect& a, const Rect& b) {
    return overlaps(toBox(a), toBox(b));
}

// The two share a stretch of boundary without sharing area.
bool touch(const Rect& a, const Rect& b) {
    if (overlap(a, b)) return false;
    // Length of the stretch two intervals share: 0..300 and 280..500 give 20, 0..300 and 300..500
    // give 0, and a gap gives a negative number. Asking for more than 0 keeps two boards that meet
    // only at a corner from counting as joined.
    const auto along = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return std::min(a1, b1) - std::max(a0, b0);
    };
    const bool sideBySide =
        (a.x + a.w == b.x || b.x + b.w == a.x) && along(a.y, a.y + a.h, b.y, b.y + b.h) > 0;
    const bool aboveBelow =
        (a.y + a.h == b.y || b.y + b.h == a.y) && along(a.x, a.x + a.w, b.x, b.x + b.w) > 0;
    return sideBySide || aboveBelow;
}

// The joints of each layout: which numbered boards meet.
const std::vector<std::vector<std::pair<int, int>>> kJoints{
    {{1, 2}, {2, 3}, {1, 4}, {4, 5}},
    {{1, 2}, {2, 3}, {1, 4}, {4, 5}, {3, 6}},
    {{1, 2}, {2, 3}, {1, 4}, {4, 5}, {2, 6}},
    {{1, 2}, {2, 3}, {1, 4}, {4, 5}, {2, 6}, {3, 7}},
};

// The parameter is the layout's index from 0, used both to compute the result and to pick the row
// of kJoints.
class Section : public ::testing::TestWithParam<int> {};

TEST_P(Section, BoardsOpeningAndDimensionsMatchTheCutList) {
    const int layout = GetParam();
    // Designs without a result for this layout are skipped, so the drawn ones are counted;
    // otherwise a layout that yields nothing would pass with no check made.
    int drawn = 0;
    for (const testing::Design& design : testing::kDesigns) {
        const auto r = testing::resultOf(layout, design);
        if (!r) continue;
        ++drawn;
        SCOPED_TRACE(::testing::Message()
                     << "port length " << design.portLength << ", width " << design.portWidth);
        const CutList list = cutList(*r);
        const SectionDrawing d = sectionDrawing(*r, EstimatedSansMeasure());
        const std::int64_t t = design.wall, pw = design.portWidth, ph = design.portHeight;

        // The lid's outline and the boards, each with its cut list sizes.
        EXPECT_EQ(d.outline.w, list.pieces[0].panel.first);
        EXPECT_EQ(d.outline.h, list.pieces[0].panel.second);
        // Two pieces of the cut list are not drawn as boards; piece 0, the lid, is already matched
        // by the outline. The assertion stops the test here because the loop below pairs boards
        // with pieces.
        ASSERT_EQ(d.boards.size(), list.pieces.size() - 2);
        std::map<int, Rect> byNumber;
        for (const DrawnBoard& b : d.boards) {
            // panel is an index into the cut list while number is the one shown to the reader, so
            // the two are checked against each other.
            const PanelSize& p = list.pieces[b.panel].panel;
            EXPECT_EQ(b.number, p.number);
            // A standing board runs down the drawing and a lying one across it. With a first size
            // of 400 and a wall of 18, the rect is 18 by 400 when standing and 400 by 18 when
            // lying. The second size is the port's height, which the section looks along, so it
            // shows in neither direction.
            EXPECT_EQ(b.standing ? b.rect.h : b.rect.w, p.first) << "№ " << b.number;
            EXPECT_EQ(b.standing ? b.rect.w : b.rect.h, t) << "№ " << b.number;
            EXPECT_EQ(p.second, ph);
            EXPECT_TRUE(within(toBox(b.rect), toBox(d.outline))) << "№ " << b.number;
            // Compares with the boards seen so far, so each pair is tested once. The board is
            // stored only afterwards, or it would be found overlapping itself.
            for (const auto& [n, other] : byNumber)
                EXPECT_FALSE(overlap(b.rect, other)) << "№ " << b.number << " and № " << n;
            byNumber[b.number] = b.rect;
        }
        // A number that was not drawn gets a new Rect from operator[]; with zero sizes it shares
        // no stretch with anything, so a missing board fails here as well.
        for (auto [a, b] : kJoints[static_cast<std::size_t>(layout)])
            EXPECT_TRUE(touch(byNumber[a], byNumber[b])) << "№ " << a << " and № " << b << " do not meet";

        // The opening: through the outer wall, the channel's width across, the port's height.
        const Rect& op = d.opening;
        // The opening may cut a standing or a lying wall, so its sides are compared by size and
        // not by direction: a 300 port in an 18 wall is 18 by 300 or 300 by 18. This needs a port
        // width no smaller than the wall.
        EXPECT_EQ(std::max(op.w, op.h), pw);
        EXPECT_EQ(std::min(op.w, op.h), t);
        EXPECT_EQ(d.openingHeight, ph);
        // Width and depth are used here as coordinates of the right and bottom edges, which takes
        // the outline's corner to be at 0, 0.
        EXPECT_TRUE(op.x + op.w == r->width || op.y + op.h == r->depth);
        EXPECT_TRUE(within(toBox(op), toBox(d.outline)));
        for (const DrawnBoard& b : d.boards)
            EXPECT_FALSE(overlap(b.rect, op)) << "№ " << b.number << " closes the opening";
        // The end view has the height running across and the depth down, so the opening's height
        // becomes its w and its width becomes its h.
        if (d.openingInEndView) {
            EXPECT_EQ(d.endOpening.w, ph);
            EXPECT_EQ(d.endOpening.h, pw);
            EXPECT_TRUE(within(toBox(d.endOpening), toBox(d.endView)));
        }
        // The closed end: a channel's width square inside, clear of every board, beside a board.
        EXPECT_EQ(d.closedEnd.w, pw);
        EXPECT_EQ(d.closedEnd.h, pw);
        bool closedByABoard = false;
        for (const DrawnBoard& b : d.boards) {
            EXPECT_FALSE(overlap(b.rect, d.closedEnd)) << "№ " << b.number;
            closedByABoard = closedByABoard || touch(b.rect, d.closedEnd);
        }
        EXPECT_TRUE(closedByABoard);
        // The end view: the box's height and depth, the lid and the base at its ends.
        EXPECT_EQ(d.endView.w, r->height);
        EXPECT_EQ(d.endView.h, r->depth);
        EXPECT_EQ(d.endLid.w, t);
        EXPECT_EQ(d.endBase.x + d.endBase.w, d.endView.x + d.endView.w);
        EXPECT_FALSE(overlap(d.endView, d.outline));

        // Keyed by what is measured, so the order of the dimensions does not matter, while a
        // missing or additional kind breaks the equality below.
        std::map<Dimension::Of, std::int64_t> dims;
        for (const Dimension& dim : d.dimensions) {
            dims[dim.of] = dim.mm;
            // For a line parallel to an axis one difference is zero, so the sum is its length:
            // from x 0 to x 640 at one y gives 640. One drawing unit is therefore one millimetre.
            EXPECT_DOUBLE_EQ(std::abs(dim.to.x - dim.from.x) + std::abs(dim.to.y - dim.from.y),
                             double(dim.mm));
            EXPECT_EQ(d.labels[dim.label].kind, LabelKind::Dimension);
        }
        EXPECT_EQ(dims, (std::map<Dimension::Of, std::int64_t>{{Dimension::Of::Width, r->width},
                                                               {Dimension::Of::Depth, r->depth},
                                                               {Dimension::Of::Height, r->height},
                                                               {Dimension::Of::Channel, pw}}));
    }
    EXPECT_GE(drawn, 4);
}

TEST_P(Section, LabelsStayInsideAndApartWhateverTheirWidth) {
    const int layout = GetParam();
    const EstimatedSansMeasure estimate;
    const WideMeasure wide;
    for (const testing::Design& design : testing::kDesigns) {
        const auto r = testing::resultOf(layout, design);
        if (!r) continue;
        // Bounds widths by measure, 0 for the estimate and 1 for the wide one. m also names the
        // measure in the trace, so it is advanced only after the trace is set.
        double width[2] = {};
        int m = 0;
        for (const TextMeasure* measure : std::array<const TextMeasure*, 2>{&estimate, &wide}) {
            SCOPED_TRACE(::testing::Message() << "port length " << design.portLength << ", measure " << m);
            const SectionDrawing d = sectionDrawing(*r, *measure);
            width[m++] = d.bounds.w;
            EXPECT_EQ(d.bounds.w, std::floor(d.bounds.w));
            EXPECT_TRUE(within(toBox(d.outline), d.bounds));
            EXPECT_TRUE(within(toBox(d.endView), d.bounds));
            ASSERT_FALSE(d.labels.empty());
            EXPECT_EQ(d.labels.back().kind, LabelKind::Caption);
            int numbers = 0;
            for (std::size_t i = 0; i < d.labels.size(); ++i) {
                const Label& l = d.labels[i];
                numbers += l.kind == LabelKind::Number;
                EXPECT_TRUE(within(l.extent, d.bounds)) << l.text;
                // Measured with the same measure and font size as the drawing. The extent may be
                // larger than the text but not smaller, and stays centred on the label's point
                // horizontally.
                const TextSize s = measure->measure(l.text, d.fontSize);
                EXPECT_GE(l.extent.w, s.width) << l.text;
                EXPECT_GE(l.extent.h, s.height) << l.text;
                EXPECT_DOUBLE_EQ(l.extent.x + l.extent.w / 2, l.centre.x);
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlaps(l.extent, d.labels[j].extent))
                        << l.text << " over " << d.labels[j].text;
            }
            EXPECT_EQ(numbers, int(r->boardCount()));
        }
        // Both layouts pass the checks above on their own; this one shows that the measure really
        // reaches the layout.
        EXPECT_GT(width[1], width[0]) << "the margins did not grow with the text";
    }
}

// The SVG read back: its view box is the drawing's bounds, every board a rect of its
// class at its place, every label a text at its centre; with drivers, each driver's body
// and flange where the model has them, and no closed-end square.
TEST_P(Section, SvgWritesTheModelAsItIs) {
    const auto r = testing::resultOf(GetParam(), testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const DriverBoard drivers = driverBoard(*r, {2, 300, 280, 150});
    // The cast gives both list elements one type, without which the loop's list could not be
    // deduced.
    for (const DriverBoard* given : {static_cast<const DriverBoard*>(nullptr), &drivers}) {
        SCOPED_TRACE(given ? "with drivers" : "without drivers");
        const SectionDrawing d = sectionDrawing(*r, EstimatedSansMeasure(), given);
        const std::vector<testing::XmlElement> svg = testing::parseXml(sectionSvg(d, cutList(*r)));
        ASSERT_FALSE(svg.empty());
        std::istringstream box(svg[0].at("viewBox"));
        double x = 0, y = 0, w = 0, h = 0;
        box >> x >> y >> w >> h;
        EXPECT_EQ(w, d.bounds.w);
        EXPECT_EQ(x, d.bounds.x);
        EXPECT_EQ(y, d.bounds.y);
        EXPECT_EQ(h, d.bounds.h);

        std::map<std::string, std::vector<Box>> rects;
        std::map<std::string, Box> boards;
        std::vector<std::pair<std::string, Point>> texts;
        for (const testing::XmlElement& e : svg) {
            // Rects without a class are passed over. The others are grouped by class in document
            // order, which lets the driver checks below match them to the model by index.
            if (e.name == "rect" && e.has("class")) {
                const Box b{e.number("x"), e.number("y"), e.number("width"), e.number("height")};
                rects[e.at("class")].push_back(b);
                if (e.at("class") == "board") boards[e.at("data-panel")] = b;
            }
            if (e.name == "text") texts.push_back({e.text, {e.number("x"), e.number("y")}});
        }
        for (const DrawnBoard& b : d.boards) {
            const std::string name = "№ " + std::to_string(b.number);
            ASSERT_TRUE(boards.contains(name)) << name;
            // Board coordinates are whole numbers and are compared exactly; label and driver
            // positions are allowed a small tolerance.
            EXPECT_EQ(boards[name].x, double(b.rect.x));
            EXPECT_EQ(boards[name].y, double(b.rect.y));
            EXPECT_EQ(boards[name].w, double(b.rect.w));
            EXPECT_EQ(boards[name].h, double(b.rect.h));
        }
        // Texts and labels are paired by index, so the SVG must write the labels in the model's
        // order, and the counts must agree before the loop.
        ASSERT_EQ(texts.size(), d.labels.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].first, d.labels[i].text);
            EXPECT_NEAR(texts[i].second.x, d.labels[i].centre.x, 0.051);
            EXPECT_NEAR(texts[i].second.y, d.labels[i].centre.y, 0.051);
        }
        EXPECT_EQ(rects["closed-end"].size(), given ? 0u : 1u);
        // A class that was not drawn gives an empty list here, so without drivers the count
        // expected is the model's own, and the loop does not run when it is zero.
        ASSERT_EQ(rects["driver-body"].size(), d.drivers.size());
        for (std::size_t i = 0; i < d.drivers.size(); ++i) {
            EXPECT_NEAR(rects["driver-body"][i].x, d.drivers[i].body.x, 0.051);
            EXPECT_NEAR(rects["driver-flange"][i].w, d.drivers[i].flange.w, 0.051);
        }
    }
}

// Values are the indices of the four rows of kJoints, so a further layout needs a row there too.
// The names count from one: index 0 runs as T1.
INSTANTIATE_TEST_SUITE_P(Layouts, Section, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "T" + std::to_string(info.param + 1); });

} // namespace
} // namespace torvanel::design
