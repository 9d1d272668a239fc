// The tool's calculation and command line: the window's sizes through the typed
// result, every value checked as its field would take it, every change the
// calculation makes named.

#include "acoustics/csv.h"
#include "acoustics/parameter_limits.h"
#include "tests/support/worked_example.h"
#include "tools/cut/cut.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace torvanel::cut;
using torvanel::Ctl;
namespace fixture = torvanel::fixture;
namespace acoustics = torvanel::acoustics;

namespace {

// Takes the list by value, so a test can pass a braced list directly. The list starts with the
// first option; there is no program name in front.
Options parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

// Entries of the worked example: cone area 490, basket 300, port height 320, port
// width 115 and a quarter wavelength that leaves a port length of 1950, wall 18.
// A ratio of 0.75 keeps the 115 mm width above the smallest cross-section.
std::vector<std::string_view> example(std::string_view layout) {
    // The list holds views, not copies: the text behind layout must live until the list has been
    // parsed.
    return {"--cone",       "490",           "--ratio", "0.75",   "--basket", "300",           "--mount-dia",
            "250",          "--mount-depth", "100",     "--freq", "42.68",    "--port-height", "320",
            "--port-width", "115",           "--wall",  "18",     "--layout", layout};
}

// Appends, and the parser lets the last value of an option count, so added arguments override
// those of the base list: example("T1") with "--basket", "270" is the worked example with a basket
// of 270 instead of 300.
std::vector<std::string_view> with(std::vector<std::string_view> args, std::vector<std::string_view> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// The driver of the reference figures: Fs 28 Hz, Qms 5, Qes 0.45, Vas 80 l, Re 3.5 ohm.
const std::vector<std::string_view> kDriverArgs{"--fs", "28",    "--qms", "5",    "--qes",
                                                "0.45", "--vas", "80",    "--re", "3.5"};

} // namespace

TEST(Compute, WorkedExampleInEveryLayout) {
    for (const fixture::ExampleBox& e : fixture::exampleBoxes()) {
        SCOPED_TRACE(e.layout);
        const Result r = compute(parse(example(e.layout)));
        // The message is built only when the check fails, and a failed result may hold no text,
        // hence the test for empty before front().
        ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages.front());
        // The port height plus the two walls: 320 + 2 x 18 = 356. It is the same in every layout;
        // width and depth come from the fixture.
        EXPECT_EQ(r.box.height, 356);
        EXPECT_EQ(r.box.width, e.width);
        EXPECT_EQ(r.box.depth, e.depth);
        EXPECT_EQ(r.portLength, "1950");
        EXPECT_EQ(r.portWidth, "115");
        EXPECT_EQ(r.portHeight, "320");
        const auto& panels = r.cutList.pieces;
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(panels.size(), e.panels.size());
        for (std::size_t i = 0; i < e.panels.size(); ++i) {
            EXPECT_EQ(panels[i].panel.first, e.panels[i].first) << panels[i].name;
            EXPECT_EQ(panels[i].panel.second, e.panels[i].second) << panels[i].name;
        }
        EXPECT_EQ(panels[0].name, "Крышка");
        EXPECT_EQ(panels[1].name, "Дно");
        // The lid and the bottom have names and the other pieces are numbered from 1, so the last
        // number is the piece count less two: ten pieces end with "№ 8".
        EXPECT_EQ(panels.back().name, "№ " + std::to_string(e.panels.size() - 2));
        // A note stands for a value the calculation changed, and the example is chosen so that
        // none is. front() is reached only when the check has failed, that is, when there is a
        // note to show.
        EXPECT_TRUE(r.notes.empty()) << r.notes.front();
        // Every field as the calculation used it, in tab order.
        ASSERT_EQ(r.entries.size(), entryOptions().size());
        EXPECT_EQ(r.entries[0].option->name, "cone");
        EXPECT_EQ(r.entries[0].used, "490");
        EXPECT_EQ(r.entries[10].option->name, "quarter-wave");
        // The example gives no quarter wavelength, so given stays empty while used holds the
        // figure worked out from 42.68 Hz.
        EXPECT_EQ(r.entries[10].given, "");
        EXPECT_EQ(r.entries[10].used, "2015");
    }
}

TEST(Compute, PortFiguresFollowTheWindowsChainWhenPortIsNotGiven) {
    // Only the speaker and the frequency: the window derives the port as the user tabs
    // through (height max(320, 290 + 50) = 340, width 216, length 2365 at 35 Hz).
    const Result r =
        compute(parse({"--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35"}));
    ASSERT_TRUE(r.ok);
    // Agrees with sound at 344 m/s: 344000 / (4 x 35) = 2457.1, shown as 2457.
    EXPECT_EQ(r.quarterWave, "2457");
    // 1.5 times the cone area of 490, which is in force here because --cone is left out. With the
    // height of 340 mm it gives the width below: 73500 mm² / 340 = 216.2, shown as 216.
    EXPECT_EQ(r.portArea, "735");
    EXPECT_EQ(r.portHeight, "340");
    EXPECT_EQ(r.portWidth, "216");
    EXPECT_EQ(r.portLength, "2365");
    // 340 + 2 x 18: no wall is given, so the expected height rests on a default of 18 mm.
    EXPECT_EQ(r.box.height, 376);
    EXPECT_TRUE(r.notes.empty());
}

TEST(Compute, WindowMessagesStopTheRun) {
    struct Case {
        std::vector<std::string_view> extra;
        std::string message;
        std::string field; // the line naming the field the window focused, if any
    };
    // 270 lies one below the smallest basket the first message names. In the second case the
    // appended T4 overrides T1, and a quarter wavelength of 500 leaves too little length for the
    // bends.
    const std::vector<Case> cases{
        {{"--basket", "270"}, "Диаметр корзины не может быть меньше 271 мм.", "--basket"},
        {{"--layout", "T4", "--quarter-wave", "500"},
         "Неудачная реализация лабиринта: длина колен мала.\nВ блоке \"Порт\" увеличьте высоту и уменьшите "
         "ширину.",
         ""},
    };
    for (const Case& c : cases) {
        const Result r = compute(parse(with(example("T1"), c.extra)));
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.messages[0], c.message);
        // The window's own message comes first and alone. Only when a field was focused does a
        // second line follow, naming the option that fills it.
        if (c.field.empty())
            EXPECT_EQ(r.messages.size(), 1u);
        else
            EXPECT_TRUE(r.messages.size() == 2 && contains(r.messages[1], c.field));
    }
}

TEST(Compute, EveryEntryTheCalculationChangesIsNamed) {
    struct Case {
        std::vector<std::string_view> args;
        std::string option, given, used;
    };
    // Each case is built so that one rule alone forces the change. In the last, a ratio of 0.5
    // asks for 245 cm², and 120 mm at a height of 300 mm already gives 360 cm², so the widening to
    // 212 can only come from the mounting depth.
    const std::vector<Case> cases{
        // The port height is raised to the mounting diameter plus 50 mm as the field is left.
        {{"--basket", "300", "--mount-dia", "280", "--mount-depth", "100", "--port-height", "200"},
         "--port-height",
         "200",
         "330"},
        // A cross-section below the wanted ratio is raised to it.
        {{"--basket", "300", "--mount-dia", "250", "--mount-depth", "100", "--port-area", "100"},
         "--port-area",
         "100",
         "735"},
        // A port width too narrow for the driver's depth is widened.
        {{"--basket", "300", "--mount-dia", "250", "--mount-depth", "200", "--ratio", "0.5", "--port-width",
          "120"},
         "--port-width",
         "120",
         "212"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const Result r = compute(parse(c.args));
        ASSERT_TRUE(r.ok) << r.messages.front();
        bool named = false;
        // One note must carry the option, the given value and the used value together; parts
        // spread over several notes do not count. The " (" after the option keeps a longer option
        // name with the same beginning from matching.
        for (const std::string& n : r.notes)
            named = named || (contains(n, c.option + " (") && contains(n, "задано " + c.given) &&
                              contains(n, "в расчёте " + c.used));
        EXPECT_TRUE(named) << (r.notes.empty() ? "no note" : r.notes.back());
    }
}

TEST(Compute, PortHeightRaisedToTheBasketIsNeverSilent) {
    // A fractional basket diameter: the height field rounds down below it, the calculate
    // command raises it, and the second press meets the same rounding again.
    const Result r = compute(parse({"--basket", "300.4", "--mount-dia", "250", "--mount-depth", "100"}));
    // The run fails, yet the note about the raised height must still be there: the note tells what
    // was changed, the message why the second press did not help. The field holds 300, which stays
    // below 300.4.
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_TRUE(contains(r.notes[0], "300.4"));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(contains(r.messages[0], "снова меньше диаметра корзины"));
}

TEST(Compute, ArithmeticFaultsNameTheirEntry) {
    // Values the options refuse, put straight into the fields: the fault is named by
    // the field being left when it happened, in the tool's language.
    Options o = parse(example("T1"));
    // The example already carries 42.68 for this field. It is taken out first so that the field
    // has one entry, the zero. Adding "--freq 0" to the arguments would not do, since the parser
    // refuses anything below 1.
    std::erase_if(o.fields, [](const auto& f) { return f.first == Ctl::EdPHz; });
    o.fields.emplace_back(Ctl::EdPHz, "0");
    const Result r = compute(o);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_TRUE(contains(r.messages[0], "деление на ноль")) << r.messages[0];
    EXPECT_TRUE(contains(r.messages[0], "--freq 0")) << r.messages[0];
}

TEST(Options, FieldsSheetKerfFormatAndWordsInAnyCase) {
    // Both spellings of an option are used, "--cone=300" and "--cone" followed by its value, and
    // the words come in mixed case: "t3", "JSON", "2500X1250", "RU".
    const Options o = parse({"--cone=300", "--drivers",     "2",         "--cone",
                             "350",        "--layout",      "t3",        "--format",
                             "JSON",       "--sheet",       "2500X1250", "--kerf",
                             "0",          "--svg",         "a.svg",     "--sheets-svg",
                             "s",          "--csv-locale",  "RU",        "--placements-csv",
                             "p.csv",      "--basket",      "300",       "--mount-dia",
                             "250",        "--mount-depth", "100"});
    // Six field values are given but --cone twice, which leaves five entries. The repeated option
    // moves to the place of its last mention, so --drivers comes first although --cone=300 stood
    // before it.
    ASSERT_EQ(o.fields.size(), 5u);
    EXPECT_EQ(o.fields[0], std::pair(Ctl::SpEdNs, std::string("2")));
    EXPECT_EQ(o.fields[1], std::pair(Ctl::EdSd, std::string("350"))); // the last one given counts
    // Layouts count from zero: T1 is 0, so T3 is 2.
    EXPECT_EQ(o.layout, 2);
    EXPECT_EQ(o.format, Format::Json);
    EXPECT_EQ(o.csvLocale, CsvLocale::Russian);
    EXPECT_EQ(o.sheet.width, 2500);
    EXPECT_EQ(o.sheet.height, 1250);
    EXPECT_EQ(o.sheet.kerf, 0);
    EXPECT_EQ(o.svgPath, "a.svg");
    EXPECT_EQ(o.sheetsSvgPrefix, "s");
    EXPECT_EQ(o.placementsPath, "p.csv");
    // The three options without which parsing is refused, and nothing else, so that every other
    // setting checked below is a default.
    const Options d = parse({"--basket", "300", "--mount-dia", "250", "--mount-depth", "100"});
    EXPECT_EQ(d.sheet.width, 2440);
    EXPECT_EQ(d.sheet.height, 1220);
    EXPECT_EQ(d.sheet.kerf, 3);
    EXPECT_EQ(d.format, Format::Table);
    EXPECT_EQ(d.csvLocale, CsvLocale::Plain);
    // Help is accepted alone, without the three required options.
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(Options, ValuesTheFieldWouldNotTakeAreUsageErrorsNamingOptionValueAndRange) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view part; // what the message must say besides the option and value
    };
    // Whole-number fields refuse "2.0" and "1e3" by their spelling, though the values are whole.
    // In "0x10" for the sheet the x separates the sides, so it means a width of 0 and falls below
    // the minimum of 1. The sides and the kerf of 2147483647 are the largest 32-bit integer, where
    // any later addition would overflow; the upper limits stop them first.
    const std::vector<Case> cases{
        {{"--cone", "519.5"}, "целое число от 1 до 100000"},
        {{"--cone", "1e3"}, "целое"},
        {{"--cone", "1e9"}, "целое"},
        {{"--cone", "2147483648"}, "целое"},
        {{"--cone", "0"}, "от 1"},
        {{"--cone", "-1"}, "от 1"},
        {{"--cone", "abc"}, "целое"},
        {{"--cone", ""}, "целое"},
        {{"--drivers", "2.0"}, "от 1 до 2"},
        {{"--drivers", "3"}, "от 1 до 2"},
        {{"--drivers", "0"}, "от 1 до 2"},
        {{"--freq", "1e309"}, "от 1 до 1000"},
        {{"--freq", "0"}, "от 1 до 1000"},
        {{"--ratio", "1e309"}, "больше 0"},
        {{"--ratio", "-1"}, "больше 0"},
        {{"--port-height", "-320"}, "целое"},
        {{"--port-height", "320.5"}, "целое"},
        {{"--port-width", "-115"}, "целое"},
        {{"--port-area", "-368"}, "больше 0"},
        {{"--magnet-gap", "-1"}, "от 0"},
        {{"--mount-dia", "-250"}, "больше 0"},
        {{"--mount-depth", "-100"}, "больше 0"},
        {{"--basket", "1e300"}, "не больше 10000"},
        {{"--wall", "18.5"}, "от 10 до 1000"},
        {{"--wall", "5"}, "от 10 до 1000"},
        {{"--wall", "1,5"}, "от 10"},
        {{"--quarter-wave", "nan"}, "больше 0"},
        {{"--layout", "T5"}, "T1, T2, T3 или T4"},
        {{"--format", "xml"}, "table, csv или json"},
        {{"--csv-locale", "de"}, "ru или c"},
        {{"--sheet", "2440"}, "ШИРИНАxВЫСОТА"},
        {{"--sheet", "0x10"}, "от 1 до 10000"},
        {{"--sheet", "10x1.5"}, "от 1 до 10000"},
        {{"--sheet", "2147483647x2147483647"}, "от 1 до 10000"},
        {{"--kerf", "2147483647"}, "от 0 до 100"},
        {{"--kerf", "-1"}, "от 0 до 100"},
        {{"--kerf", "2.5"}, "от 0 до 100"},
        {{"--svg", ""}, "имя файла"},
        {{"--response", ""}, "имя файла"},
        {{"--sheets-svg", ""}, "папка с «/» на конце"},
        {{"--sheets-svg", "-"}, "стандартный вывод один"},
        // The driver's parameters, within the acoustics layer's limits.
        {{"--fs", "0"}, "от 1 до 1000"},
        {{"--fs", "-28"}, "от 1 до 1000"},
        {{"--fs", "abc"}, "от 1 до 1000"},
        {{"--qms", "nan"}, "от 0.1 до 200"},
        {{"--qes", "1e309"}, "от 0.05 до 100"},
        {{"--vas", "0"}, "от 0.01 до 10000"},
        {{"--re", "-3.5"}, "от 0.1 до 100"},
        {{"--re", "3,5"}, "от 0.1 до 100"},
        {{"--le", "-0.1"}, "от 0 до 100"},
        {{"--xmax", "0"}, "от 0.1 до 200"},
        {{"--pe", "-500"}, "от 0.1 до 100000"},
        {{"--volts", "0"}, "от 0.01 до 1000"},
        {{"--loss", "-1"}, "от 0 до 10"},
        {{"--loss", "inf"}, "от 0 до 10"},
    };
    for (const Case& c : cases) {
        const std::string option(c.args[0]);
        SCOPED_TRACE(option + " " + std::string(c.args[1]));
        // The wording matters as well as the refusal, so the exception is caught and read.
        // Reaching ADD_FAILURE means the value was accepted. The base arguments are complete and
        // valid, which leaves the appended value as the only reason to refuse.
        try {
            parse(with(example("T1"), c.args));
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            const std::string m = e.what();
            // The value is quoted exactly as typed, even when empty: "--cone: значение «»".
            EXPECT_TRUE(contains(m, option + ": значение «" + std::string(c.args[1]) + "»")) << m;
            EXPECT_TRUE(contains(m, c.part)) << m;
        }
    }
}

// Numbers are read as the window's fields read them, with the decimal point: a spelling
// the calculation would read otherwise (hexadecimal, which the port height's field reads
// as no number and replaces by the basket diameter) or not at all is refused.
TEST(Options, NumbersAreReadAsTheFieldsReadThem) {
    struct Case {
        std::string_view option, value;
        bool taken;
    };
    // The hexadecimal spellings stand for values that would be in range: 0x140 is 320, 0x1EA is
    // 490, 0x7df is 2015, 0x1c is 28 and $12 is 18. Their refusal therefore shows that the
    // spelling was rejected, not the size. A leading plus, space or zero is accepted.
    const std::vector<Case> cases{
        {"--port-height", "0x140", false},
        {"--port-height", "$140", false},
        {"--port-height", "x140", false},
        {"--port-height", "0X140", false},
        {"--wall", "$12", false},
        {"--cone", "0x1EA", false},
        {"--port-height", "320", true},
        {"--port-height", "+320", true},
        {"--port-height", " 320", true},
        {"--cone", "0490", true},
        {"--freq", "inf", false},
        {"--freq", "infinity", false},
        {"--ratio", "nan", false},
        {"--quarter-wave", "0x7df", false},
        {"--freq", "4.268e1", true},
        {"--freq", "+35", true},
        {"--freq", "35,5", false},
        {"--fs", "0x1c", false},
        {"--qms", "+inf", false},
        {"--vas", "1e400", false},
        {"--re", "3.5", true},
        {"--le", ".5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " «" + std::string(c.value) + "»");
        // The value under test goes last, so it is the one that counts even where the example or
        // the driver arguments already set the same option.
        const auto args = with(with(example("T1"), kDriverArgs), {c.option, c.value});
        if (c.taken) {
            EXPECT_NO_THROW(parse(args));
        } else {
            EXPECT_THROW(parse(args), UsageError);
        }
    }
}

// The file each sheet drawing goes to: beside a prefix, or in a folder.
TEST(Options, SheetDrawingNames) {
    // A plain prefix gets "-N.svg" appended. A path that ends in a slash, or whose last part is
    // "." or "..", is taken as a folder and gets "sheet-N.svg" inside it, with a slash added where
    // there is none. The number is not padded.
    EXPECT_EQ(sheetPath("box", 1), "box-1.svg");
    EXPECT_EQ(sheetPath("out/box", 12), "out/box-12.svg");
    EXPECT_EQ(sheetPath("out/", 2), "out/sheet-2.svg");
    EXPECT_EQ(sheetPath(".", 1), "./sheet-1.svg");
    EXPECT_EQ(sheetPath("a/..", 3), "a/../sheet-3.svg");
}

// Two outputs that would land in one file, however the path is spelled, are refused,
// naming both; devices take any number of outputs.
TEST(Options, TwoOutputsNamingOneFileAreAUsageError) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path() / "cut_same_file_test";
    // Clears what an interrupted earlier run may have left; creating a link fails if its name
    // already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The temporary stream closes at the end of the statement, so x exists on disk before the
    // links are made. The hard link needs an existing file.
    std::ofstream(dir / "x") << "earlier";
    fs::create_symlink(dir / "x", dir / "link");
    fs::create_hard_link(dir / "x", dir / "hard");
    fs::create_symlink(dir / "x", dir / "s-2.svg"); // a link at a sheet's name

    const std::string d = dir.string();
    struct Case {
        std::vector<std::string> args;
        std::string message; // empty: taken
    };
    // a.out does not exist, so the two outputs can be matched only by path; the hard link has a
    // path of its own and can be matched only by the file behind it. A name such as s-3.svg is
    // refused beside the prefix s whatever the number of sheets turns out to be, while s-x.svg has
    // no number and is accepted. The message names the options in a fixed order: --response is
    // given first in the second case but named second.
    const std::vector<Case> cases{
        {{"--svg", d + "/a.out", "--placements-csv", d + "/a.out"}, "--svg и --placements-csv"},
        {{"--response", d + "/x", "--svg", d + "/x"}, "--svg и --response"},
        {{"--svg", d + "/sub/../x", "--response-svg", d + "/./x"}, "--svg и --response-svg"},
        {{"--svg", d + "/x", "--placements-csv", d + "/link"}, "--svg и --placements-csv"},
        {{"--svg", d + "/hard", "--placements-csv", d + "/x"}, "--svg и --placements-csv"},
        {{"--svg", d + "/s-3.svg", "--sheets-svg", d + "/s"}, "--svg и --sheets-svg"},
        {{"--svg", d + "/s-2.svg", "--sheets-svg", d + "/s"}, "--svg и --sheets-svg"},
        {{"--placements-csv", d + "/sheet-1.svg", "--sheets-svg", d + "/sub/../"},
         "--placements-csv и --sheets-svg"},
        {{"--svg", d + "/s-x.svg", "--sheets-svg", d + "/s"}, ""},
        {{"--svg", d + "/a.svg", "--placements-csv", d + "/sub/a.svg"}, ""},
        {{"--svg", "/dev/null", "--placements-csv", "/dev/null"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        // The driver arguments are needed because some cases ask for a response, which is refused
        // without them, and that would hide the error being tested.
        std::vector<std::string_view> args = with(with(example("T1"), kDriverArgs), {});
        // These are views into the strings of cases, which outlive each parse.
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.message.empty()) {
            EXPECT_NO_THROW(parse(args));
            continue;
        }
        try {
            parse(args);
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            EXPECT_TRUE(contains(e.what(), c.message + " указывают на один и тот же файл")) << e.what();
        }
    }
    // Removes the links themselves, not what they point to; the file x goes with the folder.
    fs::remove_all(dir);
}

TEST(Options, OtherUsageErrors) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view part;
    };
    // "--cone" alone works as a missing value only because it is appended at the very end of the
    // arguments. Two outputs to "-" are refused since there is one standard output to write to.
    const std::vector<Case> cases{
        {{"--basket", "300", "--mount-dia", "250"},
         "не задан параметр --mount-depth (монтажная глубина, мм)"},
        {{"--mount-depth", "100", "--mount-dia", "250"}, "--basket"},
        {{"--cone"}, "параметру --cone нужно значение"},
        {{"--colour", "red"}, "неизвестный параметр --colour"},
        {{"stray"}, "лишний аргумент «stray»"},
        {{"--svg", "-", "--placements-csv", "-"}, "только один"},
        {{"--response", "-", "--response-svg", "-"}, "--response и --response-svg заданы оба"},
        {{"--placements-csv", "-", "--response", "-"}, "только один"},
        // Control characters of a value are shown escaped, never raw.
        {{"--layout", "\x1b[31mT1\n"}, "«\\x1b[31mT1\\n»"},
        {{"--\x07x"}, "--\\x07x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        try {
            std::vector<std::string_view> args = c.args;
            // The two cases about a missing option are recognised by their expected text and run
            // on their own arguments; the worked example would supply what they leave out. A new
            // case of that kind must be let through here as well.
            if (!contains(std::string(c.part), "не задан") && c.part != "--basket")
                args = with(example("T1"), c.args);
            parse(args);
            ADD_FAILURE() << "taken";
        } catch (const UsageError& e) {
            EXPECT_TRUE(contains(e.what(), c.part)) << e.what();
            // Checked for every case: a raw escape character in the message could change the state
            // of the terminal that prints it.
            EXPECT_FALSE(contains(e.what(), "\x1b")) << e.what();
        }
    }
}

TEST(Options, HelpListsEveryOptionWithItsDefault) {
    for (bool english : {false, true}) {
        const std::string help = usageText(english);
        for (const EntryOption& e : entryOptions()) {
            // The space after the name keeps an option from being found merely as the beginning of
            // a longer one.
            EXPECT_TRUE(contains(help, "--" + std::string(e.name) + " ")) << e.name;
            EXPECT_TRUE(contains(help, english ? e.text->absentEn : e.text->absent)) << e.name;
        }
        for (const DriverOption& d : driverOptions()) {
            const std::string line = "--" + std::string(d.name) + " X\n";
            // Must stop the test when the line is missing, because the position found is used in
            // the arithmetic just below.
            ASSERT_TRUE(contains(help, line)) << d.name;
            // Cuts out the option's line and the one after it: line ends with its own newline, so
            // the search for the next newline starts in the description. A default printed under
            // another option cannot satisfy the check.
            const std::string text = help.substr(
                help.find(line), help.find('\n', help.find(line) + line.size()) - help.find(line));
            // An option with a default must show it, all others their text for being left out. The
            // defaults are spelled out here: 2.83 for volts, 6 for fibre-diameter and 0 for the
            // rest, so a new option with another default needs its own branch.
            EXPECT_TRUE(contains(text, d.defaultValue
                                           ? std::string(english ? "left out: " : "без параметра: ") +
                                                 (d.name == "volts"            ? "2.83"
                                                  : d.name == "fibre-diameter" ? "6"
                                                                               : "0")
                                           : std::string(english ? d.text->absentEn : d.text->absent)))
                << text;
        }
        // The entries that end in a space tell an option from a longer one: "--sheet " from
        // "--sheets-svg", "--dxf " from "--dxf-sheets", "--driver " from "--driver-file". The last
        // entries are defaults as the help prints them.
        for (std::string_view o : {"--layout",
                                   "--format",
                                   "--csv-locale",
                                   "--svg",
                                   "--sheet ",
                                   "--kerf",
                                   "--sheets-svg",
                                   "--placements-csv",
                                   "--cuts-csv",
                                   "--dxf ",
                                   "--dxf-sheets",
                                   "--grain",
                                   "--turnable",
                                   "--driver ",
                                   "--driver-file",
                                   "--project",
                                   "--save-project",
                                   "--line drawn|straight",
                                   "--fill polyester|wool|resistivity",
                                   "--match-tuning",
                                   "--response ",
                                   "--response-svg",
                                   "2440x1220",
                                   ": 3)",
                                   ": T1)",
                                   ": table)",
                                   ": 2.83)",
                                   ": 0)"})
            EXPECT_TRUE(contains(help, o)) << o;
        // The sheet's and the kerf's limits are the packer's own; every place of a template
        // is filled.
        const std::string to = english ? " to " : " до ";
        EXPECT_TRUE(contains(help, " 1" + to + std::to_string(torvanel::design::kMaxSheetSide) + " ("))
            << help;
        EXPECT_TRUE(contains(help, " 0" + to + std::to_string(torvanel::design::kMaxKerf) + " (")) << help;
        // A place left unfilled would show as a percent sign and a digit, from %1 to %9.
        for (char digit = '1'; digit <= '9'; ++digit)
            EXPECT_FALSE(contains(help, std::string{'%', digit})) << help;
    }
}

// Every driver option takes exactly what the acoustics layer's limits allow, ends
// included, and refuses a value just beyond them, naming the option and its range: a
// driver outside them never reaches the model.
TEST(Options, DriverOptionsTakeTheAcousticLimits) {
    for (const DriverOption& d : driverOptions()) {
        // Limits and options are matched by name alone, so a driver option without limits under
        // the same name fails here before the pointer is used.
        const acoustics::Limits* l = nullptr;
        for (const acoustics::Limits& each : acoustics::parameterLimits())
            if (each.name == d.name) l = &each;
        ASSERT_NE(l, nullptr) << d.name;
        const std::string option = "--" + std::string(d.name);
        auto parsed = [&](double v) {
            char text[40];
            // Seventeen significant digits bring any double back unchanged, so the limits can be
            // compared exactly after the trip through text.
            std::snprintf(text, sizeof text, "%.17g", v);
            return parse(with(with(example("T1"), kDriverArgs), {option, text}));
        };
        SCOPED_TRACE(option);
        // member points at the field the option fills, which lets one loop check every option.
        // Reading back the exact limit shows that it is neither refused nor adjusted.
        EXPECT_EQ(parsed(l->most).driver.*d.member, l->most);
        // A lower limit that is not itself allowed is not tried as an accepted value.
        if (l->leastIncluded) {
            EXPECT_EQ(parsed(l->least).driver.*d.member, l->least);
        }
        // One step beyond each end: for --fs, allowed from 1 to 1000, about 1001 and 0.999. A
        // lower limit of 0 cannot be scaled to a smaller number, so -0.001 is used there.
        for (double outside : {l->most * 1.001, l->least > 0 ? l->least * 0.999 : -0.001}) {
            try {
                parsed(outside);
                ADD_FAILURE() << "taken: " << outside;
            } catch (const UsageError& e) {
                EXPECT_TRUE(contains(e.what(), option + ": значение")) << e.what();
            }
        }
    }
    // The message names the range as the limits give it.
    try {
        // Compared as a whole message: the value keeps the spelling it was typed in, and is not
        // rounded to 0.
        parse(with(with(example("T1"), kDriverArgs), {"--fs", "1e-300"}));
        ADD_FAILURE() << "taken";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), "--fs: значение «1e-300» не принято; допустимо: число от 1 до 1000 "
                                         "(десятичная точка)");
    }
}

TEST(Options, DriverValuesDefaultsAndWhatTheResponseNeeds) {
    const Options o = parse(with(with(example("T1"), kDriverArgs),
                                 {"--le", "0", "--loss", "0.05", "--xmax", "15", "--response", "r.csv"}));
    EXPECT_EQ(o.driver.fs, 28);
    EXPECT_EQ(o.driver.qes, 0.45);
    // Zero is a value given, within the range of --le, and must be kept as such. --pe was not
    // given at all and stays without a value.
    EXPECT_EQ(o.driver.le, 0);
    EXPECT_EQ(o.driver.loss, 0.05);
    EXPECT_EQ(o.driver.xmax, 15);
    EXPECT_FALSE(o.driver.pe);
    EXPECT_EQ(o.responsePath, "r.csv");
    // responseDriver turns the options into the model's driver: voltage left out becomes 2.83,
    // while a power left out stays unset.
    const acoustics::Driver d = responseDriver(o.driver);
    EXPECT_EQ(d.volts, 2.83);
    EXPECT_EQ(d.leMh, 0);
    EXPECT_EQ(d.lossNpPerM, 0.05);
    EXPECT_FALSE(d.peW);
    // Without a response output the driver's parameters are not needed.
    EXPECT_NO_THROW(parse(example("T1")));

    struct Case {
        std::vector<std::string_view> args;
        std::string_view message;
    };
    // The missing options are listed together in one message, in a fixed order. Those given drop
    // out of the list, and --xmax is not part of it, so giving it changes nothing. The output "-"
    // needs the driver just as a file does.
    const std::vector<Case> cases{
        {{"--response", "r.csv"},
         "для --response не заданы параметры динамика: --fs, --qms, --qes, --vas, --re"},
        {{"--response-svg", "r.svg", "--fs", "28", "--vas", "80", "--xmax", "15"},
         "для --response-svg не заданы параметры динамика: --qms, --qes, --re"},
        {{"--response", "-", "--fs", "28", "--qms", "5", "--qes", "0.45", "--vas", "80"},
         "не заданы параметры динамика: --re"},
    };
    for (const Case& c : cases) {
        try {
            parse(with(example("T1"), c.args));
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const UsageError& e) {
            EXPECT_TRUE(contains(e.what(), c.message)) << e.what();
        }
    }
}

TEST(Response, TheLineIsTakenFromTheFieldsTheCalculationLeft) {
    // The worked example of the response: cone 490, one driver, 735 cm², 2365 mm (35 Hz).
    // The straight line asked for: computed exactly as the acoustics library's straight line.
    const Options o = parse(with({"--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq",
                                  "35", "--line", "straight"},
                                 kDriverArgs));
    const Result r = compute(o);
    ASSERT_TRUE(r.ok);
    // The line comes from the field texts in the result, not from the options: --cone, --drivers
    // and the port sizes were not given here, yet all four figures are there.
    const acoustics::Line line = responseLine(r);
    EXPECT_EQ(line.coneAreaCm2, 490);
    EXPECT_EQ(line.drivers, 1);
    EXPECT_EQ(line.lineAreaCm2, 735);
    EXPECT_EQ(line.lineLengthMm, 2365);
    // The CSV is the acoustics library's, byte for byte.
    const ResponseOutputs out = responseOutputs(r, o.driver);
    EXPECT_EQ(out.csv, acoustics::responseCsv(
                           acoustics::responseCurves(fixture::workedLine(), fixture::workedDriver())));

    // A box that stops still leaves the line's fields: the response needs only them.
    const Result stopped = compute(parse(with(example("T4"), {"--quarter-wave", "500"})));
    ASSERT_FALSE(stopped.ok);
    EXPECT_EQ(responseLine(stopped).lineLengthMm, 435);

    // Fields that do not read as positive numbers are named.
    struct Case {
        std::string Result::*field;
        std::string text;
        std::string_view named;
    };
    // Empty, zero and negative texts are refused alike. The port length has no option of its own
    // here, so its message points to --quarter-wave. The escape character must come back as the
    // visible text \x1b.
    const std::vector<Case> cases{
        {&Result::coneField, "", "(--cone) не читается как положительное число: «»"},
        {&Result::driversField, "0", "(--drivers)"},
        {&Result::portAreaField, "-1", "«сечение порта, см²» (--port-area)"},
        {&Result::portLengthField, "-30",
         "«длина порта, мм» (из --quarter-wave) не читается как положительное "
         "число: «-30»"},
        {&Result::portLengthField, "\x1b", "«\\x1b»"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that exactly one field is wrong and the message can only be
        // about that one.
        Result bad = r;
        bad.*c.field = c.text;
        try {
            responseLine(bad);
            ADD_FAILURE() << "read: " << c.named;
        } catch (const CutError& e) {
            EXPECT_TRUE(contains(e.what(), "Характеристика не рассчитана")) << e.what();
            EXPECT_TRUE(contains(e.what(), c.named)) << e.what();
        }
    }
}

// The chart of any finite curves ends, and every figure it writes is a finite number: a
// flat curve whose span is lost in its magnitude, impedances near zero or near the
// largest double, levels far beyond hearing. A chart that cannot be scaled is refused.
TEST(Response, ChartOfExtremeCurvesEndsWithFiniteFiguresOnly) {
    struct Case {
        std::string_view what;
        double spl, splWobble, z, zStep;
    };
    // Doubles near 515 lie about 1.1e-13 apart, so the wobble moves the level by a single step at
    // most; a loop adding anything much smaller would stand still. A margin of a tenth on 1.7e308
    // already exceeds the largest double, about 1.8e308. The fourth case swings between -6000 and
    // 3000.
    const std::vector<Case> cases{
        {"flat level, wobble below its last digit", -515.4564960392879, 1e-13, 1e-30, 0},
        {"impedance near the largest double", 90, 0.1, 1.7e308, 0},
        {"impedance near zero", 90, 1, 0, 1e-31},
        {"levels far beyond hearing", -6000, 9000, 1, 1},
        {"everything zero", 0, 0, 0, 0},
    };
    const auto grid = acoustics::frequencyGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<acoustics::Point> points;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            acoustics::Point p;
            p.fHz = grid[i];
            // Every second point is raised by the wobble, so the level jumps at each step, while
            // the impedance climbs evenly by zStep from one point to the next.
            p.splDb = c.spl + double(i % 2) * c.splWobble;
            p.zOhm = c.z + double(i) * c.zStep;
            points.push_back(p);
        }
        std::string svg;
        // Two outcomes pass: a refusal with the proper message, which ends the case, or a drawing,
        // which is then searched for figures that are not finite.
        try {
            svg = responseSvg(points, 2.83);
        } catch (const CutError& e) {
            EXPECT_TRUE(contains(e.what(), "Характеристика не рассчитана")) << e.what();
            continue;
        }
        // Lower case catches every spelling, such as NaN or INF. The search covers the whole
        // drawing, so a label containing the letters "nan" or "inf" would fail as well. The cast
        // to unsigned char matters for non-ASCII text, as tolower must not be given a negative
        // character.
        std::string lower = svg;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_FALSE(contains(lower, "nan")) << svg;
        EXPECT_FALSE(contains(lower, "inf")) << svg;
        std::size_t ticks = 0;
        for (std::size_t at = svg.find("class=\"tick\""); at != std::string::npos;
             at = svg.find("class=\"tick\"", at + 1))
            ++ticks;
        // At most 40 ticks in all: 6 + 2 x 17. The bound catches axis loops that do end but only
        // after far too many steps.
        EXPECT_LE(ticks, 6u + 2 * 17u) << svg;
    }
}
