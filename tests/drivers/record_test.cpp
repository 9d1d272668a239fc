// One driver's record: every missing or invalid field named, the installed list's
// malformed entries named and left out, hostile list files refused with a reason, driver
// files read and written, and the window's fields made into a record.

#include "drivers/catalogue.h"
#include "drivers/driver.h"
#include "drivers/measured.h"
#include "files/utf8.h"
#include "tests/drivers/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace torvanel::drivers;
using nlohmann::json;
using torvanel::testing::Scratch;
using torvanel::testing::writeText;

// A valid record in SI units that the tests spoil one field at a time. It is returned by value, so
// an edit in one test or table row can't reach another. It also holds "vcd", a key the reader
// ignores, so that the tests can see it dropped on writing.
json goodRecord() {
    return json::parse(R"({"vendor": "Acme", "model": "A1", "fs": 30, "qms": 5, "qes": 0.5, "qts": 0.45,
        "vas": 0.05, "sd": 0.03, "re": 6, "le": 0.001, "bl": 10, "mms": 0.05, "cms": 0.0005, "rms": 2,
        "pe": 100, "xmax": 0.008, "vcd": 0.05})");
}

// Puts the problems one to a line, for the text shown when a read that should succeed fails.
std::string joined(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& s : all)
        out += s + "\n";
    return out;
}

// The record keeps SI units and the accessors convert them: 0.05 m³ is 50 l, 0.03 m² is 300 cm²,
// 0.001 H is 1 mH and 0.008 m is 8 mm.
TEST(Record, ReadsEveryFigureInSiUnits) {
    const DriverRead r = driverFromJson(goodRecord(), Source::File);
    ASSERT_TRUE(r.driver) << joined(r.problems);
    EXPECT_EQ(r.driver->fullName(), "Acme A1");
    EXPECT_DOUBLE_EQ(r.driver->vasLitres(), 50);
    EXPECT_DOUBLE_EQ(r.driver->sdCm2(), 300);
    EXPECT_DOUBLE_EQ(r.driver->leMh(), 1);
    EXPECT_DOUBLE_EQ(*r.driver->xmaxMm(), 8);
    // Written and read again: the same record, the unused key gone.
    const json written = driverToJson(*r.driver);
    EXPECT_FALSE(written.contains("vcd"));
    EXPECT_EQ(driverFromJson(written, Source::File).driver, r.driver);

    // An optional rating may be null or absent; both read as no value. On writing, the key is left
    // out rather than written as null.
    json noRatings = goodRecord();
    noRatings["pe"] = nullptr;
    noRatings.erase("xmax");
    const DriverRead n = driverFromJson(noRatings, Source::File);
    ASSERT_TRUE(n.driver);
    EXPECT_FALSE(n.driver->pe || n.driver->xmax);
    EXPECT_FALSE(driverToJson(*n.driver).contains("pe"));
}

// A row of the table of spoilt records: the change is applied to a fresh good record, and the
// problems are the full list expected from reading it, in order.
struct BadRecord {
    const char* what;
    std::function<void(json&)> change;
    std::vector<std::string> problems;
};

// Lists are compared whole, so one bad field must yield one message and no others that follow from
// it. Optional ratings are held to the same rules once present: "pe" as text is an error, not a
// missing rating.
TEST(Record, NamesEveryMissingOrInvalidField) {
    const std::vector<BadRecord> cases{
        {"missing", [](json& j) { j.erase("qes"); }, {"нет поля «qes»"}},
        {"text", [](json& j) { j["fs"] = "30"; }, {"поле «fs»: ожидается число, а не строка"}},
        {"zero", [](json& j) { j["fs"] = 0; }, {"поле «fs»: 0 вне допустимого (от 1 до 10000)"}},
        {"negative le",
         [](json& j) { j["le"] = -0.001; },
         {"поле «le»: -0.001 вне допустимого (от 0 до 10)"}},
        {"huge xmax", [](json& j) { j["xmax"] = 5; }, {"поле «xmax»: 5 вне допустимого (от 1e-05 до 1)"}},
        {"pe as text", [](json& j) { j["pe"] = "100 W"; }, {"поле «pe»: ожидается число, а не строка"}},
        {"blank model", [](json& j) { j["model"] = "  "; }, {"поле «model» пусто"}},
        {"control", [](json& j) { j["model"] = "A\n1"; }, {"поле «model»: в имени управляющие символы"}},
        {"long", [](json& j) { j["vendor"] = std::string(201, 'a'); }, {"поле «vendor» длиннее 200 байт"}},
        {"vendor number", [](json& j) { j["vendor"] = 3; }, {"поле «vendor»: ожидается строка, а не число"}},
        {"several",
         [](json& j) {
             // Three fields are spoilt at once to show that the reader goes on after the first
             // problem and reports each one. A required field set to null counts as a wrong type,
             // not as a missing field.
             j.erase("model");
             j["qms"] = nullptr;
             j["bl"] = json::array();
         },
         {"нет поля «model»", "поле «qms»: ожидается число, а не null",
          "поле «bl»: ожидается число, а не список"}},
    };
    for (const BadRecord& c : cases) {
        json j = goodRecord();
        c.change(j);
        const DriverRead r = driverFromJson(j, Source::File);
        EXPECT_FALSE(r.driver) << c.what;
        EXPECT_EQ(r.problems, c.problems) << c.what;
    }
    // A root that is not an object gives a single message, not one for each field it lacks.
    EXPECT_EQ(driverFromJson(json::array(), Source::File).problems,
              std::vector<std::string>{"ожидается объект с полями динамика, а не список"});
}

// A malformed entry costs only itself; the good one beside it is still loaded. Entries are
// numbered from 1, and an entry with two faults is reported twice under the same number. The third
// entry has a vendor but no model, and is therefore described as nameless.
TEST(List, LeavesOutAndNamesMalformedEntries) {
    json list = {{"format", "torvanel-drivers"}, {"version", 1}, {"drivers", json::array()}};
    json second = goodRecord();
    second["model"] = "A2";
    second["fs"] = -1;
    json third = goodRecord();
    third.erase("model");
    third["re"] = "x";
    // The last entry is not even an object, which must be reported like any other bad entry and
    // not end the reading.
    list["drivers"] = {goodRecord(), second, third, 42};
    const Loaded l = parseList(list.dump());
    ASSERT_EQ(l.drivers.size(), 1u);
    EXPECT_EQ(l.drivers[0].fullName(), "Acme A1");
    EXPECT_EQ(l.problems, (std::vector<std::string>{
                              "динамик № 2 (Acme A2): поле «fs»: -1 вне допустимого (от 1 до 10000)",
                              "динамик № 3 (без имени): нет поля «model»",
                              "динамик № 3 (без имени): поле «re»: ожидается число, а не строка",
                              "динамик № 4 (без имени): ожидается объект с полями динамика, а не число",
                          }));
}

// Unlike a bad entry, a fault in the file as a whole leaves no drivers at all and exactly one
// problem.
TEST(List, RefusesFilesThatAreNotAWholeListWithAReason) {
    // A valid list in one line. Cutting it in half below gives a file that breaks off, which has
    // its own message, apart from that for a syntax error.
    const std::string whole =
        json{{"format", "torvanel-drivers"}, {"version", 1}, {"drivers", {goodRecord()}}}.dump();
    struct Case {
        std::string bytes;
        std::string problem;
    };
    const std::vector<Case> cases{
        {whole.substr(0, whole.size() / 2), "файл обрывается на строке 1: данные JSON не закончены"},
        {"", "файл пуст"},
        {"[1, 2]", "это не список динамиков Torvanel"},
        {R"({"format": "torvanel-project", "version": 1})", "это не список динамиков Torvanel"},
        {R"({"format": "torvanel-drivers", "version": 2, "drivers": []})",
         "список динамиков более новой версии (2), чем знает программа"},
        {R"({"format": "torvanel-drivers", "version": 1, "drivers": {}})", "нет списка «drivers»"},
        {R"({"format": "torvanel-drivers", "version": 1, "version": 1, "drivers": []})",
         "ключ «version» встречается дважды"},
        {std::string(100000, '[') + std::string(100000, ']'), "вложенность глубже 64 уровней"},
        {"{\"format\": \"torvanel-drivers\xff\"}", "текст не в кодировке UTF-8 (строка 1)"},
        {"{\"format\": \n 1e400}", "число вне допустимого диапазона: строка 2, знак 2"},
        {"{\"format\": \n\t@}", "не читается как JSON: строка 2, знак 2"},
    };
    for (const Case& c : cases) {
        const Loaded l = parseList(c.bytes);
        EXPECT_TRUE(l.drivers.empty()) << c.problem;
        EXPECT_EQ(l.problems, std::vector<std::string>{c.problem});
    }
}

TEST(List, RefusesAHugeFileUnread) {
    Scratch dir;
    const auto file = dir / "drivers.json";
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // The file is one byte over the limit. Its stretched part reads as zero bytes, so if the
    // content were examined first, the problem would be a different one from the size message
    // expected below.
    ASSERT_EQ(::ftruncate(fd, kMaxListBytes + 1), 0); // sparse: nothing is written
    ::close(fd);
    const Loaded l = loadList(file);
    EXPECT_TRUE(l.drivers.empty());
    ASSERT_EQ(l.problems.size(), 1u);
    EXPECT_EQ(l.problems[0], "«" + file.string() + "»: файл больше 16 МБ, он не прочитан");
}

// A driver written by driverFileBytes must come back equal, and each problem of a file must carry
// its path, whether the fault lies in a field, in the JSON or in opening the file.
TEST(DriverFile, ReadsOneDriverOrNamesWhatIsWrong) {
    Scratch dir;
    const DriverRead source = driverFromJson(goodRecord(), Source::Bundled);
    ASSERT_TRUE(source.driver);
    const auto good = dir / "acme.json";
    writeText(good, driverFileBytes(*source.driver));
    const DriverRead r = readDriverFile(good.string());
    ASSERT_TRUE(r.driver) << joined(r.problems);
    EXPECT_EQ(r.driver->source, Source::File);
    EXPECT_EQ(r.driver->file, good.string());
    // Reading marks the driver as coming from a file and stores the path. Both are put back on a
    // copy so that the comparison is about the figures and names.
    Driver same = *r.driver;
    same.source = Source::Bundled;
    same.file.clear();
    EXPECT_EQ(same, *source.driver);

    // The fields are spoilt in the order fs, cms, qts, yet the problems are expected as fs, qts,
    // cms: the reader's own field order decides, not the order of the edits or of the alphabet.
    json partial = goodRecord();
    partial.erase("fs");
    partial.erase("cms");
    partial["qts"] = true;
    const auto bad = dir / "partial.json";
    writeText(bad, partial.dump());
    const std::string b = bad.string();
    EXPECT_EQ(readDriverFile(b).problems,
              (std::vector<std::string>{"«" + b + "»: нет поля «fs»",
                                        "«" + b + "»: поле «qts»: ожидается число, а не true или false",
                                        "«" + b + "»: нет поля «cms»"}));

    writeText(dir / "broken.json", "{\"fs\": 30,");
    EXPECT_EQ(readDriverFile((dir / "broken.json").string()).problems,
              std::vector<std::string>{"«" + (dir / "broken.json").string() +
                                       "»: файл обрывается на строке 1: данные JSON не закончены"});
    // A folder has a message of its own, apart from the one for pipes and devices.
    EXPECT_EQ(
        readDriverFile(dir.path().string()).problems,
        std::vector<std::string>{"не удалось прочитать «" + dir.path().string() + "»: это папка, а не файл"});
    EXPECT_EQ(readDriverFile((dir / "none.json").string()).problems,
              std::vector<std::string>{"не удалось прочитать «" + (dir / "none.json").string() +
                                       "»: нет такого файла"});
}

// Every reader of the program's and the user's files reads only regular files: a named
// pipe without a writer or a device is refused at once, never waited on; a NUL byte in a
// JSON file is refused, not taken for the end of the text.
TEST(DriverFile, ReadsOnlyRegularFilesWithoutNulBytes) {
    Scratch dir;
    const DriverRead source = driverFromJson(goodRecord(), Source::Bundled);
    ASSERT_TRUE(source.driver);
    const std::string bytes = driverFileBytes(*source.driver);

    // Opening a pipe for reading normally waits for a writer, and there is none here. A reader
    // that lost its check would hang this test instead of failing it.
    const auto pipe = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string notRegular =
        "»: это не обычный файл (именованный канал или устройство), он не прочитан";
    EXPECT_EQ(readDriverFile(pipe.string()).problems,
              std::vector<std::string>{"«" + pipe.string() + notRegular});
    // The list reader and the curve reader must give the same refusal as the driver file reader,
    // so each is tried on a pipe.
    EXPECT_EQ(loadList(pipe).problems, std::vector<std::string>{"«" + pipe.string() + notRegular});
    const auto curve = dir / "pipe.frd";
    ASSERT_EQ(::mkfifo(curve.c_str(), 0600), 0);
    EXPECT_EQ(readCurveFile(curve.string()).error, "«" + curve.string() + notRegular);
    // Making a device node needs root, so this part is skipped for other users. The node is the
    // Linux null device, which reads as empty: without the check on the file type it would pass
    // for an empty file.
    if (::geteuid() == 0) {
        const auto null = dir / "null.json";
        ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
        EXPECT_EQ(readDriverFile(null.string()).problems,
                  std::vector<std::string>{"«" + null.string() + notRegular});
    }

    const auto nul = dir / "nul.json";
    // The text before the NUL is a complete, valid record. A reader that took the NUL for the end
    // would accept the file and never see the garbage after it.
    writeText(nul, bytes + std::string(1, '\0') + "{\"garbage\": [");
    // The NUL comes right after the record, so its line is the number of newlines plus one. The
    // expected character 1 relies on driverFileBytes ending its text with a newline.
    const std::size_t lines = static_cast<std::size_t>(std::ranges::count(bytes, '\n'));
    EXPECT_EQ(readDriverFile(nul.string()).problems,
              std::vector<std::string>{"«" + nul.string() + "»: в тексте нулевой байт (строка " +
                                       std::to_string(lines + 1) + ", знак 1)"});
    // A NUL inside the record must also give one problem, not a further one for the JSON it
    // breaks.
    writeText(nul, bytes.substr(0, 10) + std::string(1, '\0') + bytes.substr(10));
    EXPECT_EQ(readDriverFile(nul.string()).problems.size(), 1u);
}

// A name is refused when it is too long or holds a control character, the marks that turn
// the text's direction included; messages quote such characters escaped.
TEST(DriverFile, NamesWithControlCharactersAreRefusedAndQuotedEscaped) {
    // The last name is built from a count and a character, because a literal holding only a NUL
    // would become an empty string and be refused as blank instead. The literal after \x9b is
    // split so that the digit 1 is not read as part of the escape.
    for (const std::string& model : {std::string("A\x1b[31m1"),
                                     std::string("A\xc2\x9b"
                                                 "1"),
                                     std::string("A\u202e1"), std::string("A\u2066") + "1",
                                     std::string("A\u200f1"), std::string(1, '\0')}) {
        json record = goodRecord();
        record["model"] = model;
        EXPECT_EQ(driverFromJson(record, Source::File).problems,
                  std::vector<std::string>{"поле «model»: в имени управляющие символы"})
            << torvanel::files::utf8::printable(model);
    }
    // One byte over the limit, which is counted in bytes: a Cyrillic name reaches it with half as
    // many letters as a Latin one.
    json record = goodRecord();
    record["vendor"] = std::string(kMaxNameBytes + 1, 'v');
    EXPECT_EQ(driverFromJson(record, Source::File).problems,
              std::vector<std::string>{"поле «vendor» длиннее 200 байт"});

    struct Case {
        std::string raw, shown;
    };
    const Case cases[]{
        {"a\x1b[2Jb", "a\\x1b[2Jb"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"a\xc2\x9b"
         "31m",
         "a\\x9b31m"},
        {"a\xc2\x85z", "a\\x85z"},
        {"abc\u202eexe.txt", "abc\\u202eexe.txt"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},
        {"\u200e\u200f", "\\u200e\\u200f"},
        {"bad\xff", "bad\\xff"},
        {"Ёлка №1 — ⌀290", "Ёлка №1 — ⌀290"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(torvanel::files::utf8::printable(c.raw), c.shown);
        // Here a text has a control character exactly when printable changes it, with one
        // exception: the stray byte FF is escaped because it is broken UTF-8, not because it is a
        // control character.
        EXPECT_EQ(torvanel::files::utf8::hasControl(c.raw), c.raw != c.shown && c.raw != "bad\xff")
            << c.shown;
    }
}

// The window gives neither Qts nor the mechanical figures, so fromWindowFields has to derive them.
// The checks work backwards from the derived mass, losses and force factor to the Q values that
// were entered.
TEST(WindowFields, MakeARecordThatAgreesWithItself) {
    const WindowFields w{.vendor = "",
                         .model = "Мой саб",
                         .fsHz = 28,
                         .qms = 5,
                         .qes = 0.45,
                         .vasLitres = 80,
                         .sdCm2 = 490,
                         .reOhm = 3.5,
                         .leMh = 1.5,
                         .peW = 300,
                         .xmaxMm = 12};
    const Driver d = fromWindowFields(w);
    // With an empty vendor the full name is the model alone, without a leading blank.
    EXPECT_EQ(d.fullName(), "Мой саб");
    EXPECT_EQ(d.source, Source::User);
    EXPECT_DOUBLE_EQ(d.vasLitres(), 80);
    EXPECT_DOUBLE_EQ(d.sdCm2(), 490);
    EXPECT_DOUBLE_EQ(d.leMh(), 1.5);
    EXPECT_DOUBLE_EQ(*d.xmaxMm(), 12);
    // Vas, Fs and Qts must match what the derived figures give; otherwise a driver the user has
    // just entered would be marked as contradicting itself.
    EXPECT_TRUE(disagreements(d).empty());
    // The force factor from the electrical Q: Qes = 2π·fs·Mms·Re / Bl².
    EXPECT_NEAR(2 * std::numbers::pi * 28 * d.mms * 3.5 / (d.bl * d.bl), 0.45, 1e-12);
    // The mechanical losses come from the mechanical Q in the same way: Qms = 2π·fs·Mms / Rms,
    // which must return the 5 entered above.
    EXPECT_NEAR(2 * std::numbers::pi * 28 * d.mms / d.rms, 5, 1e-12);
    // The derived figures must also lie within the reader's ranges, and an empty vendor must be
    // accepted, or a driver made from the window could not be read back after saving.
    EXPECT_TRUE(driverFromJson(driverToJson(d), Source::User).driver);
}

} // namespace

// The cone area the main window's field gets from a driver: whole cm², a half going up as
// the figure is shown (the m² double of 14.5 cm² lies just below it), never below 1.
TEST(Record, ConeAreaInWholeSquareCentimetres) {
    // 0.00145 m² is 14.5 cm² and goes up to 15, while 0.00144999 m² is 14.4999 cm² and must stay
    // 14, so any allowance for the inexact double has to be smaller than that gap. 0.00003 m² is
    // 0.3 cm², which would round to 0 and is raised to 1.
    const struct {
        double sdM2;
        long expected;
    } cases[] = {
        {0.0490, 490}, {0.03454, 345}, {0.03455, 346}, {0.00145, 15}, {0.00144999, 14},
        {0.00003, 1},  {0.00001, 1},   {0.00015, 2},   {10, 100000},
    };
    for (const auto& c : cases) {
        Driver d;
        d.sd = c.sdM2;
        EXPECT_EQ(wholeConeAreaCm2(d), c.expected) << c.sdM2;
    }
}
