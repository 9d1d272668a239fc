// The cut list on the sheets through the tool: the sheet layout's plan with one part per
// piece, every piece it refuses named in every format while the others are still packed,
// and the report's figures of the plan (sheets, the reusable offcut, the bounded search)
// in the table, the CSV and the JSON.

#include "texts/cut_texts.h"
#include "tools/cut/cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace torvanel::cut;
namespace design = torvanel::design;

namespace {

// The worked example's entries (port 320 x 115 mm, port length 1950 mm, wall 18 mm).
Result example(std::string_view layout, std::vector<std::string_view> more = {}) {
    std::vector<std::string_view> args{"--cone",        "490", "--ratio",       "0.75", "--basket", "300",
                                       "--mount-dia",   "250", "--mount-depth", "100",  "--freq",   "42.68",
                                       "--port-height", "320", "--port-width",  "115",  "--wall",   "18",
                                       "--layout",      layout};
    args.insert(args.end(), more.begin(), more.end());
    Result r = compute(parseOptions(args));
    EXPECT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages.front());
    return r;
}

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// Every piece refused or else placed once at its own size, inside its sheet, one kerf from
// the others.
void expectValid(const design::CutList& list, const design::SheetLayout& layout) {
    const design::Plan& p = layout.plan;
    ASSERT_EQ(p.placements.size() + layout.refused.size(), list.pieces.size());
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < list.pieces.size(); ++i)
        if (std::ranges::find(layout.refused, i, &design::RefusedPiece::piece) == layout.refused.end())
            expected.push_back(i);
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const design::Placement& a = p.placements[i];
        EXPECT_EQ(a.part, expected[i]) << "placements follow the cut list's pieces";
        const torvanel::PanelSize& panel = list.pieces[a.part].panel;
        EXPECT_EQ(a.rect.w, a.rotated ? panel.second : panel.first);
        EXPECT_EQ(a.rect.h, a.rotated ? panel.first : panel.second);
        EXPECT_TRUE(a.sheet >= 0 && a.sheet < p.sheets);
        EXPECT_TRUE(a.rect.x >= 0 && a.rect.y >= 0 && a.rect.x + a.rect.w <= p.sheet.width &&
                    a.rect.y + a.rect.h <= p.sheet.height)
            << list.pieces[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            const design::Placement& b = p.placements[j];
            if (a.sheet != b.sheet) continue;
            const std::int64_t k = p.sheet.kerf;
            EXPECT_TRUE(a.rect.x + a.rect.w + k <= b.rect.x || b.rect.x + b.rect.w + k <= a.rect.x ||
                        a.rect.y + a.rect.h + k <= b.rect.y || b.rect.y + b.rect.h + k <= a.rect.y)
                << list.pieces[i].name << " and " << list.pieces[j].name;
        }
    }
}

} // namespace

TEST(Sheets, FewestSheetsOfTheExactPacker) {
    struct Case {
        std::string_view layout;
        design::Sheet sheet;
        int sheets;
    };
    const std::vector<Case> cases{
        // The layout T4 example on a square sheet: all nine parts fit on one.
        {"T4", {1525, 1525, 3}, 1},
        {"T4", {2440, 1220, 3}, 1},
        {"T1", {2440, 1220, 3}, 1},
        // Lid and base 1108 x 284 fill a 1108-wide strip each; three boards of 320 and the
        // two of 284 need 2 x 284 + 2 x 320 + kerfs > 1220, the rest fits beside them.
        {"T1", {1108, 1220, 3}, 2},
        // A 900 x 500 sheet holds the 860 x 417 lid or base alone, and one row of boards 320
        // high: 860 | 727 | 576 + 381 turned | 576 + 399 turned | 266, seven in all.
        {"T4", {900, 500, 3}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " on " + std::to_string(c.sheet.width) + "x" +
                     std::to_string(c.sheet.height));
        const Result r = example(c.layout);
        const design::SheetLayout layout = sheetsOf(r.cutList, c.sheet);
        expectValid(r.cutList, layout);
        EXPECT_TRUE(layout.refused.empty());
        const design::Plan& p = layout.plan;
        EXPECT_EQ(p.sheets, c.sheets);
        EXPECT_TRUE(p.exhaustive());
        EXPECT_TRUE(packingNotes(p).empty());
    }
}

TEST(Sheets, EveryRefusedPieceIsNamedInEveryFormatAndTheOthersArePacked) {
    struct Case {
        std::string_view layout;
        std::vector<std::string_view> more;
        design::Sheet sheet;
        std::vector<std::string> refused; // every piece left off, in cut-list order
    };
    const std::vector<Case> cases{
        {"T1",
         {},
         {1000, 1000, 3},
         {"Деталь «Крышка» 1108 x 284 мм не помещается на лист 1000 x 1000 мм",
          "Деталь «Дно» 1108 x 284 мм не помещается на лист 1000 x 1000 мм",
          "Деталь «№ 1» 1108 x 320 мм не помещается на лист 1000 x 1000 мм",
          "Деталь «№ 3» 1108 x 320 мм не помещается на лист 1000 x 1000 мм"}},
        {"T4",
         {},
         {860, 400, 3},
         {"Деталь «Крышка» 860 x 417 мм не помещается на лист 860 x 400 мм",
          "Деталь «Дно» 860 x 417 мм не помещается на лист 860 x 400 мм"}},
        {"T4", {}, {870, 420, 3}, {}}, // lid and base fit, every part fits
        // Port length 36 = 2 x wall: the partition of layout T1 is 0 mm long.
        {"T1", {"--quarter-wave", "101"}, {}, {"Деталь «№ 5» не может быть выпилена: 0 x 320 мм"}},
        // Port length 30 - 65 < 0: layout T2 gives a negative knee and a negative panel 5.
        {"T2", {"--quarter-wave", "30"}, {}, {"Деталь «№ 5» не может быть выпилена: -111 x 320 мм"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.refused.size()));
        const Result r = example(c.layout, c.more);
        const design::SheetLayout layout = sheetsOf(r.cutList, c.sheet);
        expectValid(r.cutList, layout);
        std::vector<std::string> named;
        for (const design::RefusedPiece& piece : layout.refused)
            named.push_back(design::refusedText(piece, layout.sheet));
        EXPECT_EQ(named, c.refused);
        const std::string t = table(r, layout), s = csv(r, layout, CsvLocale::Plain), j = json(r, layout);
        for (std::size_t i = 0; i < layout.refused.size(); ++i) {
            const design::RefusedPiece& piece = layout.refused[i];
            EXPECT_TRUE(contains(t, "Раскрой: " + c.refused[i] + "\n")) << t;
            EXPECT_TRUE(contains(s, "refused," + piece.name + "," + c.refused[i] + "," +
                                        std::to_string(piece.first) + "," + std::to_string(piece.second) +
                                        ",\n"))
                << s;
            EXPECT_TRUE(
                contains(j, "{\"panel\": \"" + piece.name + "\", \"first\": " + std::to_string(piece.first)))
                << j;
            EXPECT_TRUE(contains(j, "\"message\": \"" + c.refused[i] + "\"")) << j;
        }
        if (c.refused.empty()) {
            EXPECT_TRUE(contains(j, "\"refused\": []")) << j;
        }
        EXPECT_EQ(contains(s, "\nrefused,"), !c.refused.empty()) << s;
    }
}

TEST(Sheets, EveryFormatCarriesTheOffcutTheBoundAndTheCutListOnce) {
    const Result r = example("T3");
    struct Case {
        std::uint64_t budget;
        bool exhaustive;
    };
    // A budget of 0 leaves the packer's starting plan, marked as not searched through.
    for (const Case c : {Case{design::kDefaultNodeBudget, true}, Case{0, false}}) {
        SCOPED_TRACE(c.budget);
        const design::SheetLayout layout = sheetsOf(r.cutList, {}, c.budget);
        const design::Plan& p = layout.plan;
        ASSERT_EQ(p.exhaustive(), c.exhaustive);
        expectValid(r.cutList, layout);
        ASSERT_GE(p.largestOffcutSheet, 0);
        const std::string w = std::to_string(p.largestOffcut.w), h = std::to_string(p.largestOffcut.h);
        const std::string sheet = std::to_string(p.largestOffcutSheet + 1);

        EXPECT_EQ(packingNotes(p).size(), c.exhaustive ? 0u : 1u);
        const std::string t = table(r, layout);
        EXPECT_TRUE(contains(t, "Деловой остаток: " + w + " x " + h + " мм (лист " + sheet + ")")) << t;
        EXPECT_EQ(contains(t, "Перебор остановлен по пределу шагов"), !c.exhaustive) << t;

        const std::string s = csv(r, layout, CsvLocale::Plain);
        EXPECT_TRUE(contains(s, std::string("sheets,exhaustive,") + (c.exhaustive ? "1" : "0") + ",,,\n"))
            << s;
        EXPECT_TRUE(contains(s, "offcut,largest," + sheet + "," + w + "," + h + ",\n")) << s;

        const std::string j = json(r, layout);
        EXPECT_TRUE(contains(j, std::string("\"exhaustive\": ") + (c.exhaustive ? "true" : "false"))) << j;
        EXPECT_TRUE(contains(j, "\"offcut\": {\"sheet\": " + sheet)) << j;
    }

    // Identical panels are one line of the cut list with their count in every format,
    // and each of them is placed by itself.
    const design::SheetLayout layout = sheetsOf(r.cutList, {});
    const std::string t = table(r, layout), s = csv(r, layout, CsvLocale::Plain), j = json(r, layout);
    const std::string placements = placementsCsv(r, layout, CsvLocale::Plain);
    struct Line {
        std::string_view table, csv, json;
    };
    const std::vector<Line> lines{
        {"Крышка, Дно       821       417       2\n", "part,\"Крышка, Дно\",,821,417,2\n",
         "{\"names\": [\"Крышка\", \"Дно\"], \"first\": 821, \"second\": 417, \"count\": 2}"},
        {"№ 1, № 3          821       320       2\n", "part,\"№ 1, № 3\",,821,320,2\n",
         "{\"names\": [\"№ 1\", \"№ 3\"], \"first\": 821, \"second\": 320, \"count\": 2}"},
        {"№ 5, № 6          670       320       2\n", "part,\"№ 5, № 6\",,670,320,2\n",
         "{\"names\": [\"№ 5\", \"№ 6\"], \"first\": 670, \"second\": 320, \"count\": 2}"},
    };
    for (const Line& l : lines) {
        EXPECT_TRUE(contains(t, l.table)) << t;
        EXPECT_TRUE(contains(s, l.csv)) << s;
        EXPECT_TRUE(contains(j, l.json)) << j;
    }
    EXPECT_FALSE(contains(s, "\npanel,")) << "no panel is listed twice";
    EXPECT_FALSE(contains(j, "\"panels\"")) << "no panel is listed twice";
    for (std::string_view name : {"\nКрышка,1,", "\nДно,1,", "\n№ 5,1,", "\n№ 6,1,"})
        EXPECT_TRUE(contains(placements, name)) << placements;
}
