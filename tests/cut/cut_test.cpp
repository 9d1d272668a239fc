// The tool's calculation, command line and section drawing.

#include "cut.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace torvanel::cut;
using torvanel::Ctl;

namespace {

Options parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

// Entries of the worked example: cone area 490, basket 300, port height 320, port
// width 115 and a quarter wavelength that leaves a port length of 1950, wall 18.
// A ratio of 0.75 keeps the 115 mm width above the smallest cross-section.
std::vector<std::string_view> example(std::string_view layout) {
    return {"--cone",       "490",           "--ratio", "0.75",   "--basket", "300",           "--mount-dia",
            "250",          "--mount-depth", "100",     "--freq", "42.68",    "--port-height", "320",
            "--port-width", "115",           "--wall",  "18",     "--layout", layout};
}

struct Expected {
    std::string_view layout;
    std::int32_t width, depth;
    std::vector<std::pair<std::int32_t, std::int32_t>> panels; // lid, base, № 1 ...
};

} // namespace

TEST(Compute, WorkedExampleInEveryLayout) {
    const std::array<Expected, 4> cases{{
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
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.layout);
        const Result r = compute(parse(example(e.layout)));
        ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages.front());
        EXPECT_EQ(r.boxHeight, 356);
        EXPECT_EQ(r.boxWidth, e.width);
        EXPECT_EQ(r.boxDepth, e.depth);
        EXPECT_EQ(r.portLength, "1950");
        EXPECT_EQ(r.portWidth, "115");
        EXPECT_EQ(r.portHeight, "320");
        ASSERT_EQ(r.panels.size(), e.panels.size());
        for (std::size_t i = 0; i < e.panels.size(); ++i) {
            EXPECT_EQ(r.panels[i].first, e.panels[i].first) << r.panels[i].name;
            EXPECT_EQ(r.panels[i].second, e.panels[i].second) << r.panels[i].name;
            EXPECT_EQ(r.panels[i].count, 1);
        }
        EXPECT_EQ(r.panels[0].name, "Крышка");
        EXPECT_EQ(r.panels[1].name, "Дно");
        EXPECT_EQ(r.panels.back().name, "№ " + std::to_string(e.panels.size() - 2));
        EXPECT_TRUE(r.notes.empty());
    }
}

TEST(Compute, PortFiguresFollowTheWindowsChainWhenPortIsNotGiven) {
    // Only the speaker and the frequency: the window derives the port as the user tabs
    // through (height max(320, 290 + 50) = 340, width 216, length 2365 at 35 Hz).
    const Result r =
        compute(parse({"--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35"}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.quarterWave, "2457");
    EXPECT_EQ(r.portArea, "735");
    EXPECT_EQ(r.portHeight, "340");
    EXPECT_EQ(r.portWidth, "216");
    EXPECT_EQ(r.portLength, "2365");
    EXPECT_EQ(r.boxHeight, 376);
}

TEST(Compute, WindowMessagesStopTheRun) {
    struct Case {
        std::vector<std::string_view> extra;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"--basket", "270"}, "Диаметр корзины не может быть меньше 271 мм."},
        {{"--layout", "T4", "--quarter-wave", "500"},
         "Неудачная реализация лабиринта: длина колен мала.\nВ блоке \"Порт\" увеличьте высоту и уменьшите "
         "ширину."},
    };
    for (const Case& c : cases) {
        auto args = example("T1");
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Result r = compute(parse(args));
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], c.message);
    }
    // A wall the field does not accept falls back to 18 mm, silently, as in the window.
    for (std::string_view wall : {"18.5", "5"}) {
        auto args = example("T1");
        args.insert(args.end(), {"--wall", wall});
        const Result r = compute(parse(args));
        ASSERT_TRUE(r.ok) << wall;
        EXPECT_EQ(r.wall, 18);
        EXPECT_EQ(r.boxHeight, 356);
    }
    // Nothing about the driver given: the speaker group cannot be left.
    const Result empty = compute(parse({}));
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.messages.empty());
}

TEST(Compute, PortHeightRaisedToTheBasketIsNeverSilent) {
    // A fractional basket diameter: the height field rounds down below it, the calculate
    // command raises it, and the second press meets the same rounding again.
    const Result r = compute(parse({"--basket", "300.4", "--mount-dia", "250", "--mount-depth", "100"}));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("300.4"), std::string::npos);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("снова меньше диаметра корзины"), std::string::npos);
}

TEST(Compute, ShortPortsGiveUncuttableSizes) {
    // Port length 30 - 65 < 0: layout T2 gives a negative knee and a negative panel 5.
    auto args = example("T2");
    args.insert(args.end(), {"--quarter-wave", "30"});
    const Result r = compute(parse(args));
    ASSERT_TRUE(r.ok);
    const auto bad = uncuttablePanels(r.panels);
    ASSERT_FALSE(bad.empty());
    EXPECT_NE(bad[0].find("№ 5"), std::string::npos);
    EXPECT_THROW(pack(r.panels, SheetSize{}), CutError);
}

TEST(Options, FieldsSheetKerfAndFormat) {
    const Options o =
        parse({"--cone=300", "--drivers", "2", "--cone", "350.5", "--layout", "t3", "--format", "json",
               "--sheet", "2500x1250", "--kerf", "0", "--svg", "a.svg", "--sheets-svg", "s"});
    ASSERT_EQ(o.fields.size(), 2u);
    EXPECT_EQ(o.fields[0], std::pair(Ctl::SpEdNs, std::string("2")));
    EXPECT_EQ(o.fields[1], std::pair(Ctl::EdSd, std::string("350.5"))); // the last one given counts
    EXPECT_EQ(o.layout, 2);
    EXPECT_EQ(o.format, Format::Json);
    EXPECT_EQ(o.sheet.width, 2500);
    EXPECT_EQ(o.sheet.height, 1250);
    EXPECT_EQ(o.sheet.kerf, 0);
    EXPECT_EQ(o.svgPath, "a.svg");
    EXPECT_EQ(o.sheetsSvgPrefix, "s");
    const Options d = parse({});
    EXPECT_EQ(d.sheet.width, 2440);
    EXPECT_EQ(d.sheet.height, 1220);
    EXPECT_EQ(d.sheet.kerf, 3);
    EXPECT_EQ(d.format, Format::Table);
}

TEST(Options, UsageErrors) {
    const std::vector<std::vector<std::string_view>> cases{
        {"--cone", "abc"},   {"--cone", ""},        {"--cone"},          {"--colour", "red"},
        {"stray"},           {"--layout", "T5"},    {"--format", "xml"}, {"--sheet", "2440"},
        {"--sheet", "0x10"}, {"--sheet", "10x1.5"}, {"--kerf", "-1"},    {"--kerf", "2.5"},
        {"--wall", "1,5"},   {"--svg", ""},
    };
    for (const auto& args : cases)
        EXPECT_THROW(parse(args), UsageError) << args[0];
}

TEST(Section, BoardsMatchTheCutListAndLeaveTheChannelsOpen) {
    for (std::string_view layout : {"T1", "T2", "T3", "T4"}) {
        SCOPED_TRACE(layout);
        const Result r = compute(parse(example(layout)));
        ASSERT_TRUE(r.ok);
        const Section s = section(r);
        ASSERT_EQ(s.boards.size(), r.panels.size() - 2);
        for (std::size_t i = 0; i < s.boards.size(); ++i) {
            const Board& b = s.boards[i];
            const Panel& p = r.panels[b.panel];
            EXPECT_EQ(b.panel, i + 2);
            EXPECT_EQ(b.vertical ? b.rect.h : b.rect.w, p.first) << p.name;
            EXPECT_EQ(b.vertical ? b.rect.w : b.rect.h, r.wall) << p.name;
            EXPECT_GE(b.rect.x, 0);
            EXPECT_GE(b.rect.y, 0);
            EXPECT_LE(b.rect.x + b.rect.w, r.boxWidth) << p.name;
            EXPECT_LE(b.rect.y + b.rect.h, r.boxDepth) << p.name;
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& o = s.boards[j].rect;
                const bool apart = b.rect.x + b.rect.w <= o.x || o.x + o.w <= b.rect.x ||
                                   b.rect.y + b.rect.h <= o.y || o.y + o.h <= b.rect.y;
                EXPECT_TRUE(apart) << p.name << " overlaps " << r.panels[s.boards[j].panel].name;
            }
        }
        // The opening lies on the box's edge and no board covers it.
        const Rect& op = s.opening;
        EXPECT_TRUE(op.x + op.w == r.boxWidth || op.y + op.h == r.boxDepth);
        EXPECT_EQ(std::max(op.w, op.h), r.pw);
        for (const Board& b : s.boards) {
            const bool apart = b.rect.x + b.rect.w <= op.x || op.x + op.w <= b.rect.x ||
                               b.rect.y + b.rect.h <= op.y || op.y + op.h <= b.rect.y;
            EXPECT_TRUE(apart) << r.panels[b.panel].name << " closes the opening";
        }
    }
}
