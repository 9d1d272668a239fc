// The sheet drawings: for every layout of the worked example on three sheet sizes,
// measured with the estimate and with texts three times as wide, every part is drawn
// once at its placement, every label lies inside the drawing and inside its part (or
// under the sheet), none overlaps another; the captions count the sheets, keyed parts
// are in the legend, and the SVG is well-formed XML with the parts where the plan has them.
// Also parts larger than the sheet, named, and the summary's lines.

#include "design/cut_list.h"
#include "design/sheets.h"
#include "design/svg.h"
#include "tests/design/designs.h"
#include "tests/design/wide_measure.h"
#include "tests/design/xml.h"
#include "texts/design_texts.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace torvanel::design {
namespace {

using torvanel::testing::WideMeasure;

// xmllint's verdict on the text: empty when well-formed.
std::string xmlErrors(const std::string& text) {
    // A file of its own: ctest runs the cases of this table as parallel processes.
    std::string path = ::testing::TempDir() + "sheet_test_XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return "cannot create a temporary file";
    close(fd);
    std::ofstream(path, std::ios::binary) << text;
    FILE* p = popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
    std::string out;
    char buf[256];
    while (p && std::fgets(buf, sizeof buf, p))
        out += buf;
    const int status = p ? pclose(p) : -1;
    std::remove(path.c_str());
    return status == 0 ? std::string() : out.empty() ? "xmllint failed" : out;
}

// The rectangles of class "part", in document order.
std::vector<Rect> partsInSvg(const std::string& svg) {
    std::vector<Rect> out;
    for (std::size_t at = svg.find("<rect "); at != std::string::npos; at = svg.find("<rect ", at + 1)) {
        const std::string tag = svg.substr(at, svg.find('>', at) - at);
        if (tag.find("class=\"part\"") == std::string::npos) continue;
        auto value = [&](const char* name) {
            const std::size_t v = tag.find(std::string(" ") + name + "=\"") + std::strlen(name) + 3;
            return std::stoll(tag.substr(v));
        };
        out.push_back({value("x"), value("y"), value("width"), value("height")});
    }
    return out;
}

struct SheetCase {
    std::int64_t width, height;
};
const SheetCase kSheets[]{{2440, 1220}, {1525, 1525}, {1250, 625}};

class Sheets : public ::testing::TestWithParam<int> {};

TEST_P(Sheets, EveryPartOnceWithItsLabelInsideAndApart) {
    const int layout = GetParam();
    const auto r = testing::resultOf(layout, testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const CutList list = cutList(*r);
    const EstimatedSansMeasure estimate;
    const WideMeasure wide;
    int turned = 0, keyed = 0;
    for (const SheetCase& sc : kSheets) {
        for (const TextMeasure* measure :
             {static_cast<const TextMeasure*>(&estimate), static_cast<const TextMeasure*>(&wide)}) {
            SCOPED_TRACE(::testing::Message() << "T" << layout + 1 << " on " << sc.width << "x" << sc.height
                                              << (measure == &wide ? ", wide texts" : ""));
            const Sheet sheet{sc.width, sc.height, 3};
            const SheetLayout sl = sheetLayout(list, sheet, *measure);
            ASSERT_TRUE(sl.refused.empty());
            ASSERT_EQ(int(sl.drawings.size()), sl.plan.sheets);
            std::vector<int> drawn(list.pieces.size(), 0);
            for (const SheetDrawing& d : sl.drawings) {
                EXPECT_EQ(d.sheet, (Rect{0, 0, sc.width, sc.height}));
                for (const SheetPart& p : d.parts) {
                    ++drawn[p.piece];
                    const Placement& pl = sl.plan.placements[p.piece];
                    EXPECT_EQ(pl.sheet, d.index);
                    EXPECT_EQ(p.rect, pl.rect);
                }
                // Labels: inside the drawing, parts' inside their parts, none overlapping.
                std::set<std::string> legend;
                int captions = 0;
                for (std::size_t i = 0; i < d.labels.size(); ++i) {
                    const SheetLabel& l = d.labels[i];
                    EXPECT_TRUE(within(l.extent, d.bounds)) << l.lines.front().text;
                    for (std::size_t j = i + 1; j < d.labels.size(); ++j)
                        EXPECT_FALSE(overlaps(l.extent, d.labels[j].extent))
                            << l.lines.front().text << " / " << d.labels[j].lines.front().text;
                    if (l.kind == SheetLabelKind::Part) {
                        EXPECT_TRUE(within(l.extent, toBox(d.parts[l.part].rect))) << l.lines.front().text;
                        turned += l.turned;
                    }
                    if (l.kind == SheetLabelKind::Offcut && d.hasOffcut && within(l.extent, toBox(d.sheet))) {
                        EXPECT_TRUE(within(l.extent, toBox(d.offcut)));
                    }
                    if (l.kind == SheetLabelKind::Legend) legend.insert(l.lines.front().text);
                    if (l.kind == SheetLabelKind::Caption && captions++ == 0) {
                        EXPECT_EQ(l.lines.front().text,
                                  texts::fill(texts::kSheetOf,
                                              {std::to_string(d.index + 1), std::to_string(d.count)}));
                    }
                    // Below the sheet: caption, offcut line, legend.
                    if (l.kind != SheetLabelKind::Part && !within(l.extent, toBox(d.sheet))) {
                        EXPECT_GE(l.extent.y, double(d.sheet.h));
                    }
                }
                EXPECT_EQ(captions, 2);
                // A part labelled by its key alone has its line in the legend.
                for (const SheetLabel& l : d.labels) {
                    if (l.kind != SheetLabelKind::Part) continue;
                    const CutPiece& piece = list.pieces[d.parts[l.part].piece];
                    if (l.lines.size() == 2) {
                        EXPECT_EQ(l.lines[0].text, piece.name);
                        EXPECT_EQ(l.lines[1].text,
                                  texts::fill(texts::kPartSize, {std::to_string(piece.panel.first),
                                                                 std::to_string(piece.panel.second)}));
                        continue;
                    }
                    const std::string size =
                        std::to_string(piece.panel.first) + " x " + std::to_string(piece.panel.second);
                    if (l.lines[0].text == piece.name + ", " + size) continue;
                    ++keyed;
                    const std::string line = l.lines[0].text + " — " + piece.name + ", " + size + " мм";
                    EXPECT_TRUE(legend.contains(line)) << line;
                }

                // The SVG: well-formed, one rect per part at its place.
                const std::string svg = sheetSvg(d, list);
                EXPECT_EQ(xmlErrors(svg), "");
                const std::vector<Rect> inSvg = partsInSvg(svg);
                // The caption and the legend start at their left ends.
                std::size_t leftLines = 0, starts = 0;
                for (const SheetLabel& l : d.labels)
                    leftLines += l.leftAligned ? l.lines.size() : 0;
                for (std::size_t at = svg.find("text-anchor=\"start\""); at != std::string::npos;
                     at = svg.find("text-anchor=\"start\"", at + 1))
                    ++starts;
                EXPECT_EQ(starts, leftLines);
                EXPECT_GE(leftLines, 2u);
                ASSERT_EQ(inSvg.size(), d.parts.size());
                for (std::size_t i = 0; i < inSvg.size(); ++i)
                    EXPECT_EQ(inSvg[i], d.parts[i].rect);
            }
            for (std::size_t i = 0; i < drawn.size(); ++i)
                EXPECT_EQ(drawn[i], 1) << list.pieces[i].name;
        }
    }
    // Texts three times as wide cannot all lie across the boards.
    EXPECT_GT(turned, 0);
    EXPECT_GT(keyed, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Sheets, ::testing::Range(0, 4));

// Narrow parts on a 1250 x 625 sheet (labels 25 mm high): a board too low for two lines
// carries its name and size on one, a sliver carries its number, across like the
// sliver itself, and the legend names it.
TEST(SheetLabels, NarrowPartsTurnOrBecomeTheirNumber) {
    CutList list;
    list.pieces.push_back({{PanelRole::Board, 1, 1100, 120}, "№ 1"});
    list.pieces.push_back({{PanelRole::Board, 2, 1100, 30}, "№ 2"});
    list.pieces.push_back({{PanelRole::Board, 3, 500, 400}, "№ 3"});
    list.pieces.push_back({{PanelRole::Board, 4, 300, 60}, "№ 4"});
    const SheetLayout sl = sheetLayout(list, {1250, 625, 3}, EstimatedSansMeasure());
    ASSERT_EQ(sl.drawings.size(), 1u);
    const SheetDrawing& d = sl.drawings[0];
    std::map<std::string, const SheetLabel*> byPart;
    std::vector<std::string> legend;
    for (const SheetLabel& l : d.labels) {
        if (l.kind == SheetLabelKind::Part) byPart[list.pieces[d.parts[l.part].piece].name] = &l;
        if (l.kind == SheetLabelKind::Legend) legend.push_back(l.lines[0].text);
    }
    ASSERT_EQ(byPart.size(), 4u);
    EXPECT_EQ(byPart["№ 3"]->lines.size(), 2u);
    EXPECT_FALSE(byPart["№ 3"]->turned);
    EXPECT_EQ(byPart["№ 1"]->lines.size(), 2u);
    ASSERT_EQ(byPart["№ 4"]->lines.size(), 1u);
    EXPECT_EQ(byPart["№ 4"]->lines[0].text, "№ 4, 300 x 60");
    ASSERT_EQ(byPart["№ 2"]->lines.size(), 1u);
    EXPECT_EQ(byPart["№ 2"]->lines[0].text, "2");
    EXPECT_FALSE(byPart["№ 2"]->turned);
    EXPECT_LT(byPart["№ 2"]->fontSize, d.fontSize);
    EXPECT_EQ(legend, std::vector<std::string>{"2 — № 2, 1100 x 30 мм"});
}

// Pieces the sheet cannot take are refused, each with its reason, and never thrown; the
// others are still packed and drawn, their placements naming the cut list's pieces.
TEST(SheetLayoutErrors, RefusedPiecesAreNamedAndTheRestIsPacked) {
    CutList list;
    list.pieces.push_back({{PanelRole::Lid, 0, 900, 400}, "Крышка"});
    list.pieces.push_back({{PanelRole::Board, 1, 2500, 320}, "№ 1"});
    list.pieces.push_back({{PanelRole::Board, 2, -190, 320}, "№ 2"});
    list.pieces.push_back({{PanelRole::Board, 3, 1300, 1300}, "№ 3"});
    list.pieces.push_back({{PanelRole::Board, 4, 600, 320}, "№ 4"});
    const Sheet sheet{2440, 1220, 3};
    const SheetLayout sl = sheetLayout(list, sheet, EstimatedSansMeasure());
    ASSERT_EQ(sl.refused.size(), 3u);
    EXPECT_EQ(refusedText(sl.refused[0], sheet),
              "Деталь «№ 1» 2500 x 320 мм не помещается на лист 2440 x 1220 мм");
    EXPECT_EQ(sl.refused[1].reason, Refusal::NotRealSize);
    EXPECT_EQ(refusedText(sl.refused[1], sheet), "Деталь «№ 2» не может быть выпилена: -190 x 320 мм");
    EXPECT_EQ(sl.refused[2].piece, 3u);
    EXPECT_EQ(sl.refused[2].reason, Refusal::LargerThanSheet);
    ASSERT_EQ(sl.plan.sheets, 1);
    ASSERT_EQ(sl.drawings.size(), 1u);
    ASSERT_EQ(sl.plan.placements.size(), 2u);
    EXPECT_EQ(sl.plan.placements[0].part, 0u);
    EXPECT_EQ(sl.plan.placements[1].part, 4u);
    EXPECT_EQ(sl.drawings[0].parts.size(), 2u);
    EXPECT_THROW(sheetLayout(list, {0, 1220, 3}, EstimatedSansMeasure()), PackError);
    EXPECT_THROW(sheetLayout(list, {2440, 1220, -1}, EstimatedSansMeasure()), PackError);
}

// Under the grain rule a piece that fits only turned is refused, unless it may turn.
TEST(SheetLayoutErrors, TheGrainRefusesWhatFitsOnlyTurned) {
    CutList list;
    list.pieces.push_back({{PanelRole::Lid, 0, 1108, 284}, "Крышка"});
    list.pieces.push_back({{PanelRole::Board, 1, 900, 320}, "№ 1"});
    const Sheet sheet{1000, 2440, 3};
    LayoutOptions options;
    options.grain = true;
    SheetLayout sl = sheetLayout(list, sheet, EstimatedSansMeasure(), options);
    ASSERT_EQ(sl.refused.size(), 1u);
    EXPECT_EQ(sl.refused[0].reason, Refusal::AgainstGrain);
    EXPECT_EQ(refusedText(sl.refused[0], sheet),
              "Деталь «Крышка» 1108 x 284 мм не помещается на лист 1000 x 2440 мм вдоль волокон");
    ASSERT_EQ(sl.plan.placements.size(), 1u);
    EXPECT_FALSE(sl.plan.placements[0].rotated);
    options.turnable = {0};
    sl = sheetLayout(list, sheet, EstimatedSansMeasure(), options);
    EXPECT_TRUE(sl.refused.empty());
    ASSERT_EQ(sl.plan.placements.size(), 2u);
    EXPECT_TRUE(sl.plan.placements[0].rotated);
    EXPECT_FALSE(sl.plan.placements[1].rotated);
}

// The sheets one under another: each drawing starts the gap below the one before, and the
// stacked SVG holds each sheet's parts, saw cuts and numbers where its own drawing has them,
// moved down by its offset; the cut lines run through the middle of the plan's kerfs.
TEST(SheetStack, SheetsOneUnderAnotherInTheViewAndTheSvg) {
    const auto r = testing::resultOf(3, testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const CutList list = cutList(*r);
    const SheetLayout sl = sheetLayout(list, {1250, 625, 3}, EstimatedSansMeasure());
    ASSERT_GE(sl.drawings.size(), 3u);
    const SheetStack stack = stackSheets(sl.drawings);
    ASSERT_EQ(stack.offsets.size(), sl.drawings.size());
    EXPECT_EQ(stack.offsets[0], 0);
    for (std::size_t i = 1; i < sl.drawings.size(); ++i)
        EXPECT_DOUBLE_EQ(sl.drawings[i].bounds.y + stack.offsets[i],
                         sl.drawings[i - 1].bounds.bottom() + stack.offsets[i - 1] + kSheetGap);
    EXPECT_EQ(stack.bounds.y, sl.drawings[0].bounds.y);
    EXPECT_DOUBLE_EQ(stack.bounds.bottom(), sl.drawings.back().bounds.bottom() + stack.offsets.back());

    const std::vector<testing::XmlElement> svg = testing::parseXml(sheetsSvg(sl.drawings, list));
    std::istringstream box(svg.at(0).at("viewBox"));
    Box b;
    box >> b.x >> b.y >> b.w >> b.h;
    EXPECT_EQ(b.y, stack.bounds.y);
    EXPECT_EQ(b.h, stack.bounds.h);
    std::vector<std::vector<Rect>> parts;
    std::vector<std::vector<std::array<double, 4>>> lines;
    std::vector<double> offsets;
    for (std::size_t i = 0; i < svg.size(); ++i) {
        const testing::XmlElement& e = svg[i];
        if (e.name == "g" && e.has("class") && e.at("class") == "sheet-drawing") {
            double dy = 0;
            ASSERT_EQ(std::sscanf(e.at("transform").c_str(), "translate(0 %lf)", &dy), 1);
            offsets.push_back(dy);
            parts.emplace_back();
            lines.emplace_back();
        }
        if (e.name == "rect" && e.has("class") && e.at("class") == "part")
            parts.back().push_back({std::int64_t(e.number("x")), std::int64_t(e.number("y")),
                                    std::int64_t(e.number("width")), std::int64_t(e.number("height"))});
        if (e.name == "line" && e.has("class") && e.at("class") == "saw-cut")
            lines.back().push_back({e.number("x1"), e.number("y1"), e.number("x2"), e.number("y2")});
    }
    ASSERT_EQ(offsets.size(), sl.drawings.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(offsets[i], stack.offsets[i], 0.051);
        ASSERT_EQ(parts[i].size(), sl.drawings[i].parts.size());
        for (std::size_t j = 0; j < parts[i].size(); ++j)
            EXPECT_EQ(parts[i][j], sl.drawings[i].parts[j].rect);
        std::vector<std::array<double, 4>> planned;
        for (const Cut& c : sl.plan.cuts) {
            if (c.sheet != static_cast<int>(i)) continue;
            const double mid = double(c.at) + 1.5;
            planned.push_back(c.axis == CutAxis::X
                                  ? std::array<double, 4>{mid, double(c.from), mid, double(c.to)}
                                  : std::array<double, 4>{double(c.from), mid, double(c.to), mid});
        }
        EXPECT_EQ(lines[i], planned);
    }
}

// The worked example's T4 fits one 1525 x 1525 sheet; the summary says so with its offcut.
TEST(SheetSummaryLines, SheetsMaterialOffcutAndBound) {
    const auto r = testing::resultOf(3, testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const SheetLayout sl = sheetLayout(cutList(*r), {1525, 1525, 3}, EstimatedSansMeasure());
    EXPECT_EQ(sl.summary.sheets, 1);
    const std::vector<std::string> lines = summaryLines(sl.summary);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Листов: 1");
    EXPECT_TRUE(lines[1].starts_with("Использовано материала: ") && lines[1].find(',') != std::string::npos)
        << lines[1];

    SheetSummary s;
    s.sheets = 2;
    s.materialPercent = 61.24;
    s.hasOffcut = true;
    s.offcut = {0, 700, 2440, 517};
    s.offcutSheet = 1;
    s.cuts = {12, 14020};
    s.stop = PackStop::TimeLimit;
    s.fewestSheets = true;
    EXPECT_EQ(summaryLines(s),
              (std::vector<std::string>{
                  "Листов: 2", "Использовано материала: 61,2 %", "Деловой остаток: 2440 x 517 мм (лист 2)",
                  "Всего резов: 12, общая длина 14020 мм",
                  "Перебор остановлен по пределу времени (300 мс): листов наименьшее число, "
                  "деловой остаток, возможно, не наибольший"}));
    s.hasOffcut = false;
    s.stop = PackStop::Complete;
    EXPECT_EQ(summaryLines(s)[2], texts::kNoOffcut);
    EXPECT_EQ(summaryLines(s).size(), 4u);
}

// Each way the search can stop has its own words.
TEST(SheetSummaryLines, EachStopSaysWhatHappened) {
    using std::chrono::milliseconds;
    EXPECT_EQ(stopText(PackStop::Complete, true, 1000, milliseconds(300)), "");
    EXPECT_EQ(stopText(PackStop::StepLimit, false, 8000000, milliseconds(300)),
              "Перебор остановлен по пределу шагов (8000000): раскрой найден быстрым способом, листов, "
              "возможно, больше, чем нужно");
    EXPECT_EQ(stopText(PackStop::TimeLimit, false, 8000000, milliseconds(250)),
              "Перебор остановлен по пределу времени (250 мс): раскрой найден быстрым способом, листов, "
              "возможно, больше, чем нужно");
    EXPECT_EQ(stopText(PackStop::TooManyParts, true, 8000000, milliseconds(300)),
              "Деталей слишком много для полного перебора: листов наименьшее число, деловой остаток, "
              "возможно, не наибольший");
}

} // namespace
} // namespace torvanel::design
