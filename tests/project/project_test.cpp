// Project files: what is written reads back as the same project; a file that does not
// read has every problem named at once and gives no project; newer versions, unknown
// keys, hostile and huge input; and a bounded random test of the reader.

#include "project/project.h"
#include "tests/drivers/scratch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace torvanel::project;
using torvanel::Ctl;
using Material = torvanel::acoustics::Fill::Material;
using torvanel::testing::readText;
using torvanel::testing::Scratch;
using torvanel::testing::writeText;

std::string joined(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& s : all)
        out += s + "\n";
    return out;
}

Project fullProject() {
    Project p = startProject();
    p.entry(Ctl::EdSd) = "490";
    p.entry(Ctl::SpEdNs) = "2";
    // Entries are kept as typed text, so a decimal comma, an empty field, blanks around a figure
    // and letters that are no number must all come back unchanged. The quote, backslash and tab
    // further down also need escapes in JSON.
    p.entry(Ctl::EdDcorz) = "320,5";
    p.entry(Ctl::EdDmont) = "";
    p.entry(Ctl::EdHmont) = "  150 ";
    p.entry(Ctl::EdPHz) = "тридцать";
    p.entry(Ctl::EdRatio) = "\"1\\5\t";
    p.decimalSeparator = ",";
    p.page = 3;
    // As a double, 0.1 + 0.2 is 0.30000000000000004 and needs 17 significant digits to read back
    // equal; 1e-300 and 1e300 try the exponent far out on both sides. Projects are compared
    // exactly, so a writer that rounded would fail.
    p.driver = {.name = "Мой саб «12»",
                .fsHz = 28,
                .qms = 5,
                .qes = 0.1 + 0.2,
                .vasLitres = 80,
                .reOhm = 3.5,
                .leMh = 1.5,
                .xmaxMm = 1e-300,
                .peW = 1e300,
                .volts = 2.83,
                .lossNpPerM = 0,
                .amplifierW = 500};
    p.line = LineKind::Straight;
    p.fill = Fill{.material = Material::Resistivity,
                  .densityKgM3 = 8,
                  .filledLengthMm = 1182.5,
                  .fibreDiameterUm = 6,
                  .flowResistivityPaSM2 = 4000};
    // A kerf of 0 is the lowest value the reader takes; its range is 0 to 100.
    p.sheet = {.width = 10000, .height = 1, .kerf = 0};
    p.grain = {.enabled = true, .turnable = {"Крышка", "№ 3", ""}};
    return p;
}

// Cases for the round trip, from a default-constructed Project to one with every part set; the
// label goes into the failure message. The third gives its fill only a material and a density, so
// the other fill fields keep their defaults.
std::vector<std::pair<const char*, Project>> projects() {
    std::vector<std::pair<const char*, Project>> out;
    out.emplace_back("as the window opens", startProject());
    out.emplace_back("every key", fullProject());
    Project some = startProject();
    some.page = 1;
    some.driver.name = "DaytonAudio DCS165-4";
    some.fill = Fill{.material = Material::Wool, .densityKgM3 = 12};
    out.emplace_back("some figures", some);
    Project empty;
    empty.grain.enabled = true;
    out.emplace_back("all empty", empty);
    return out;
}

// The first ```json block of the project's documentation.
std::string documentedExample() {
    const std::string doc = readText(std::filesystem::path(TORVANEL_SOURCE_DIR) / "docs/project.md");
    // The 8 added to this position below is the length of the opening fence with its newline. The
    // text returned keeps the newline before the closing fence, because the writer's output ends
    // in one and the two are compared byte for byte.
    const std::size_t start = doc.find("```json\n");
    const std::size_t end = doc.find("```\n", start + 8);
    // Testing start this late does no harm: without an opening fence, start + 8 wraps round to 7,
    // a valid place to search from. The empty result tells the caller that there is no example.
    if (start == std::string::npos || end == std::string::npos) return {};
    return doc.substr(start + 8, end - start - 8);
}

// Equal projects show that no value is lost on the way; equal bytes on the second write show that
// opening and saving a file without a change leaves it as it was.
TEST(ProjectFile, ReadsBackWhatWasWritten) {
    for (const auto& [what, p] : projects()) {
        const std::string bytes = writeProject(p);
        EXPECT_TRUE(bytes.ends_with("}\n")) << what;
        EXPECT_TRUE(bytes.starts_with("{\n  \"format\": \"torvanel-project\",\n  \"version\": 1,\n")) << what;
        const ReadResult r = readProject(bytes);
        // This has to be an ASSERT: it leaves the test when there is no project, and the lines
        // below dereference it.
        ASSERT_TRUE(r.project) << what << "\n" << joined(r.errors);
        EXPECT_TRUE(r.notes.empty()) << what;
        EXPECT_EQ(*r.project, p) << what << "\n" << bytes;
        EXPECT_EQ(writeProject(*r.project), bytes) << what;
    }
}

// Each material is written as the word a file has always held for it (older files read the
// same) and reads back as that material.
TEST(ProjectFile, EveryFillMaterialByItsWord) {
    const std::pair<Material, const char*> words[] = {
        {Material::Polyester, "polyester"}, {Material::Wool, "wool"}, {Material::Resistivity, "resistivity"}};
    // A material added to kFillMaterials without a word in this table fails here instead of going
    // untested.
    ASSERT_EQ(std::size(words), std::size(torvanel::acoustics::kFillMaterials));
    for (const auto& [material, word] : words) {
        Project p = startProject();
        p.fill = Fill{.material = material, .densityKgM3 = 10};
        const std::string bytes = writeProject(p);
        // Looks at the word in the text itself. Reading back alone would still pass if the writer
        // and the reader both changed to a new word, while older files would no longer open.
        EXPECT_EQ(nlohmann::json::parse(bytes)["response"]["fill"]["material"], word);
        const ReadResult r = readProject(bytes);
        ASSERT_TRUE(r.project) << word << "\n" << joined(r.errors);
        ASSERT_TRUE(r.project->fill);
        EXPECT_EQ(r.project->fill->material, material) << word;
    }
}

TEST(ProjectFile, TheDocumentedExampleIsWhatTheProgramWrites) {
    const std::string example = documentedExample();
    ASSERT_FALSE(example.empty());
    const ReadResult r = readProject(example);
    ASSERT_TRUE(r.project) << joined(r.errors);
    // A note here would mean that the documentation shows a key the reader does not know.
    EXPECT_TRUE(r.notes.empty()) << joined(r.notes);
    // The comparison is by bytes, so the documented block must also follow the writer's key order,
    // indentation and number format. Any change to the writer's output needs the same change in
    // docs/project.md.
    EXPECT_EQ(writeProject(*r.project), example);
}

TEST(ProjectFile, EntriesAreTheFieldsAUserTypesIntoInTheOrderTheyAreLeft) {
    // The calculate button is a Tab stop but holds no text, so it is left out; what remains must
    // equal kEntries in order as well as in content. Moving a field in one list means moving it in
    // the other.
    std::vector<Ctl> stops;
    for (Ctl c : torvanel::kTabOrder)
        if (c != Ctl::ButCalc) stops.push_back(c);
    std::vector<Ctl> entries;
    for (const EntryKey& e : kEntries)
        entries.push_back(e.field);
    EXPECT_EQ(entries, stops);
    Project p;
    // A control that is not in kEntries has no entry even in a new project, and asking for one
    // throws instead of adding it.
    EXPECT_THROW(p.entry(Ctl::EdPLen), std::out_of_range);
    EXPECT_EQ(startProject().entry(Ctl::EdBoxTh), "18");
}

// Damages a good project in thirteen places, one for each message expected below, and checks that
// the reader goes on after each problem instead of stopping at the first.
TEST(ProjectFile, NamesEveryProblemAtOnceAndGivesNoProject) {
    nlohmann::json j = nlohmann::json::parse(writeProject(fullProject()));
    j["layout"] = "T5";
    j["entries"]["cone"] = 490;
    // An absent entry is an error of its own; the reader does not fill it with an empty string or
    // a starting value.
    j["entries"].erase("wall");
    j["driver"]["fs_hz"] = "28";
    j["driver"]["name"] = nullptr;
    j["response"]["line"] = "folded";
    j["response"]["fill"]["material"] = "cotton";
    j["response"]["fill"]["density_kg_m3"] = true;
    j["sheet"]["kerf_mm"] = 1000;
    // A fraction where a whole number is wanted is refused, not rounded; the message then asks for
    // a whole number.
    j["sheet"]["width_mm"] = 2440.5;
    j["grain"]["enabled"] = "yes";
    // Only the second part name is damaged, and the message must give its index, counted from 0,
    // without complaint about its neighbours.
    j["grain"]["turnable_parts"][1] = 3;
    j["decimal_separator"] = "1";
    const ReadResult r = readProject(j.dump());
    EXPECT_FALSE(r.project);
    // The order is the reader's own, not that of the text: nlohmann::json sorts its keys, so the
    // dump has «decimal_separator» before «layout» and «driver.fs_hz» before «driver.name», yet
    // the messages come the other way round.
    EXPECT_EQ(r.errors,
              (std::vector<std::string>{
                  "«layout»: «T5» не допустимо; допустимо: T1, T2, T3, T4",
                  "«decimal_separator»: ожидается десятичный разделитель (от 1 до 7 байт, без цифр, "
                  "знаков, пробелов и букв e, E)",
                  "«entries.cone»: ожидается строка, а не число",
                  "нет ключа «entries.wall»",
                  "«driver.name»: ожидается строка, а не null",
                  "«driver.fs_hz»: ожидается число, а не строка",
                  "«response.line»: «folded» не допустимо; допустимо: drawn, straight",
                  "«response.fill.material»: «cotton» не допустимо; допустимо: polyester, wool, "
                  "resistivity",
                  "«response.fill.density_kg_m3»: ожидается число, а не true или false",
                  "«sheet.width_mm»: ожидается целое число, а не число",
                  "«sheet.kerf_mm»: 1000 вне допустимого (от 0 до 100)",
                  "«grain.enabled»: ожидается true или false, а не строка",
                  "«grain.turnable_parts[1]»: ожидается строка, а не число",
              }));
    // The 80 are bytes, and a Cyrillic letter takes two, so both sides are cut inside the same
    // letter of the last word. What is compared covers the heading, the first bullet and most of
    // the first error.
    EXPECT_EQ(errorMessage(r, "box.torvanel").substr(0, 80),
              std::string("Проект «box.torvanel» не открыт:\n• «layout»: «T5» не допустимо").substr(0, 80));
}

TEST(ProjectFile, RefusesANewerVersionWithThatAlone) {
    // In the first case «entries» is also of the wrong type, but only the version may be reported,
    // since a newer format could give that key another meaning. The others show that a version of
    // the wrong type, a zero and an absent one share a message, and that a correct object inside
    // an array is no project.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"format": "torvanel-project", "version": 2, "entries": 5})",
         "файл сохранён более новой версией программы (формат 2); эта версия открывает проекты формата до 1"},
        {R"({"format": "torvanel-project", "version": "1"})", "«version»: ожидается целое число от 1"},
        {R"({"format": "torvanel-project", "version": 0})", "«version»: ожидается целое число от 1"},
        {R"({"format": "torvanel-project"})", "«version»: ожидается целое число от 1"},
        {R"({"format": "torvanel-drivers", "version": 1})",
         "это не файл проекта Torvanel (нет «format»: «torvanel-project»)"},
        {R"([{"format": "torvanel-project", "version": 1}])",
         "это не файл проекта Torvanel (нет «format»: «torvanel-project»)"},
    };
    for (const auto& [bytes, error] : cases) {
        const ReadResult r = readProject(bytes);
        EXPECT_FALSE(r.project) << bytes;
        EXPECT_EQ(r.errors, std::vector<std::string>{error}) << bytes;
    }
}

// Whether a key is known depends on where it stands: «grain» and «material» are real keys
// elsewhere but unknown in the places used here.
TEST(ProjectFile, IgnoresUnknownKeysAndNamesThemInANote) {
    nlohmann::json j = nlohmann::json::parse(writeProject(fullProject()));
    j["window_geometry"] = {1, 2};
    j["entries"]["colour"] = "red";
    j["response"]["fill"]["grain"] = 1;
    j["sheet"]["material"] = {{"deep", {{"deeper", 1}}}};
    const ReadResult r = readProject(j.dump());
    ASSERT_TRUE(r.project) << joined(r.errors);
    EXPECT_EQ(*r.project, fullProject());
    // Keys of the top level come first, then those of the inner objects in reading order. An
    // unknown object is named once, without the keys inside it, so «deep» and «deeper» do not
    // appear.
    EXPECT_EQ(r.notes, std::vector<std::string>{"Пропущены неизвестные ключи: «window_geometry», "
                                                "«entries.colour», «response.fill.grain», «sheet.material»"});
}

TEST(ProjectFile, RefusesHostileInputWithoutACrash) {
    const std::string good = writeProject(fullProject());
    // A plain nlohmann parse would quietly keep one of the two values; the reader has to notice
    // the repeated key itself and name it with its full path.
    const std::string dupKey =
        R"({"format": "torvanel-project", "version": 1, "driver": {"fs_hz": 1, "fs_hz": 2}})";
    std::string nonUtf8 = good;
    // Replaces the two bytes of the first letter with a lead byte followed by 0x28, which cannot
    // continue a UTF-8 sequence. The length stays the same, so the line number in the message does
    // too.
    nonUtf8.replace(nonUtf8.find("тридцать"), 2, "\xd0\x28");
    std::string huge = good;
    // Blanks after the opening brace leave the JSON valid, so size is the only ground for refusing
    // this text.
    huge.insert(1, kMaxProjectBytes, ' ');
    // Positions count from 1 and point at the first character of the offending piece: in the third
    // case the minus sign of -1e999 is character 66. The million brackets must pass the size check
    // to reach the depth limit, and a lone byte-order mark counts as unfinished JSON, not as an
    // empty file.
    const std::vector<std::pair<std::string, std::string>> cases{
        {dupKey, "ключ «driver.fs_hz» встречается дважды"},
        {nonUtf8, "текст не в кодировке UTF-8 (строка 12)"},
        {R"({"format": "torvanel-project", "version": 1, "driver": {"fs_hz": -1e999}})",
         "число вне допустимого диапазона: строка 1, знак 66"},
        {std::string(1000000, '['), "вложенность глубже 64 уровней"},
        {huge, "файл больше 1 МБ: это не файл проекта"},
        {"", "файл пуст"},
        {"\xEF\xBB\xBF", "файл обрывается на строке 1: данные JSON не закончены"},
        {good + "x", "не читается как JSON: строка 59, знак 1"},
        {"{\"format\": \"torvanel-project\" /* note */}", "не читается как JSON: строка 1, знак 31"},
    };
    for (const auto& [bytes, error] : cases) {
        const ReadResult r = readProject(bytes);
        EXPECT_FALSE(r.project) << error;
        EXPECT_EQ(r.errors, std::vector<std::string>{error});
    }
    // Cut anywhere, a file never reads, and never crashes the reader.
    for (std::size_t n = 0; n + 1 < good.size(); n += 7) {
        // The loop bound keeps n at least two bytes short of the end. The text ends in a brace and
        // a newline, so a cut that lost only the newline would still be a complete object and
        // would read.
        const ReadResult r = readProject(good.substr(0, n));
        EXPECT_FALSE(r.project) << n;
        EXPECT_EQ(r.errors.size(), 1u) << n;
    }
    // A byte-order mark before the object is taken.
    EXPECT_TRUE(readProject("\xEF\xBB\xBF" + good).project);
}

// The driver's name is held to the length of a driver's full name and may hold no
// control character (it is shown in the window and kept in the settings); bytes after a
// NUL are refused, not ignored; a named pipe is refused at once, never waited on.
TEST(ProjectFile, RefusesNamesAndBytesTheProgramCouldNotShowOrKeep) {
    // The name passes through the writer, which does not check it; the refusals below come from
    // the reader alone.
    const auto withName = [](const std::string& name) {
        Project p = startProject();
        p.driver.name = name;
        return readProject(writeProject(p));
    };
    EXPECT_TRUE(withName(std::string(kMaxDriverNameBytes, 'n')).project);
    EXPECT_EQ(withName(std::string(kMaxDriverNameBytes + 1, 'n')).errors,
              std::vector<std::string>{"«driver.name»: имя длиннее 401 байт"});
    // Half a megabyte is still below the file size limit, so the name's own limit has to answer,
    // with the same short message and without quoting the name.
    EXPECT_EQ(withName(std::string(1 << 19, 'n')).errors,
              std::vector<std::string>{"«driver.name»: имя длиннее 401 байт"});
    // The NUL is joined on as a character because a literal with one inside would end there when
    // turned into a std::string. The last two names hold U+009B, a control character beyond ASCII,
    // and U+202E, which reverses the direction of the text after it.
    for (const std::string& name : {std::string("Acme\x1b[2J"), std::string("Acme") + '\0' + "A1",
                                    std::string("Acme \xc2\x9b"), std::string("Acme \u202eA1")})
        EXPECT_EQ(withName(name).errors,
                  std::vector<std::string>{"«driver.name»: в имени управляющие символы"});

    const std::string good = writeProject(fullProject());
    EXPECT_EQ(readProject(good + std::string(1, '\0') + "garbage").errors,
              std::vector<std::string>{"в тексте нулевой байт (строка 59, знак 1)"});
    EXPECT_EQ(readProject(std::string(1, '\0') + good).errors,
              std::vector<std::string>{"в тексте нулевой байт (строка 1, знак 1)"});

    Scratch dir;
    const std::string pipe = (dir / "box.torvanel").string();
    // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking way
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(readProjectFile(pipe).errors,
              std::vector<std::string>{
                  "«" + pipe + "»: это не обычный файл (именованный канал или устройство), он не прочитан"});
}

TEST(ProjectFile, IsSavedWholeAndOpenedFromItsFile) {
    Scratch dir;
    const std::string path = (dir / "Мой ящик.torvanel").string();
    // An empty optional means success; on failure it holds the error whose message is checked
    // below.
    EXPECT_EQ(saveProject(path, fullProject()), std::nullopt);
    const ReadResult r = readProjectFile(path);
    ASSERT_TRUE(r.project) << joined(r.errors);
    EXPECT_EQ(*r.project, fullProject());

    // Saving does not create absent folders: it reports them, and the message names the whole
    // path.
    const std::string nowhere = (dir / "no/such/folder/box.torvanel").string();
    const auto error = saveProject(nowhere, fullProject());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Не удалось сохранить «" + nowhere + "»: нет такой папки");

    EXPECT_EQ(readProjectFile(nowhere).errors,
              std::vector<std::string>{"не удалось прочитать «" + nowhere + "»: нет такого файла"});
    const std::string big = (dir / "big.torvanel").string();
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Extends the empty file to 50 MB without writing data, so the case costs little time. The
    // expected message carries the path, unlike the size message for text passed straight to
    // readProject.
    ASSERT_EQ(::ftruncate(fd, 50u << 20), 0);
    ::close(fd);
    EXPECT_EQ(readProjectFile(big).errors,
              std::vector<std::string>{"«" + big + "»: файл больше 1 МБ, он не прочитан"});
}

// Whatever the bytes, the reader gives either a project and no error, or errors and no
// project; a project it gives is written and read back unchanged.
void checkAnyBytes(const std::string& bytes, const std::string& what) {
    // An ASSERT in this helper returns only from the helper, so the random test goes on with its
    // next run after a failure; that is why each message carries the description of its case.
    const ReadResult r = readProject(bytes);
    ASSERT_EQ(r.project.has_value(), r.errors.empty()) << what;
    for (const std::string& e : r.errors)
        ASSERT_FALSE(e.empty()) << what;
    if (!r.project) return;
    const ReadResult again = readProject(writeProject(*r.project));
    ASSERT_TRUE(again.project) << what << "\n" << joined(again.errors);
    ASSERT_EQ(*again.project, *r.project) << what;
    // The first reading may have notes, as damage can turn a key into an unknown one. The second
    // may not, because unknown keys are not written back.
    ASSERT_TRUE(again.notes.empty()) << what;
}

nlohmann::json randomValue(std::mt19937& rng, int depth) {
    // Cases 6 and 7 make an array or an object and are open only down to depth 3; from depth 4 on
    // only plain values are drawn, which ends the recursion.
    switch (rng() % (depth > 3 ? 6 : 8)) {
    case 0:
        return nullptr;
    case 1:
        return rng() % 2 == 0;
    case 2:
        // Covers the signed 32-bit range, from -2147483648 to 2147483647.
        return static_cast<std::int64_t>(rng()) - (1ll << 31);
    case 3:
        // The power of two runs from -100 to 99, so the result is large or tiny but always finite;
        // an infinity would be dumped as null.
        return std::ldexp(static_cast<double>(rng()) - 2e9, static_cast<int>(rng() % 200) - 100);
    case 4:
        // Some of these are valid words that may land under the wrong key. The bytes are all valid
        // UTF-8, since dump() throws on anything else.
        return std::array<const char*, 6>{"", "T2", "drawn", "wool", "Крышка", "\t\xd0\xaf"}[rng() % 6];
    case 5:
        // Gives multiples of 2^32 up to nearly 2^64, about half of them too large for a signed
        // 64-bit integer.
        return static_cast<std::uint64_t>(rng()) << 32;
    case 6: {
        nlohmann::json a = nlohmann::json::array();
        for (unsigned i = rng() % 3; i > 0; --i)
            a.push_back(randomValue(rng, depth + 1));
        return a;
    }
    default: {
        nlohmann::json o = nlohmann::json::object();
        for (unsigned i = rng() % 3; i > 0; --i)
            o[std::array<const char*, 5>{"material", "enabled", "x", "fs_hz", "width_mm"}[rng() % 5]] =
                randomValue(rng, depth + 1);
        return o;
    }
    }
}

TEST(ProjectFile, RandomDamageIsRefusedOrReadConsistently) {
    // The fixed seed repeats the same damage each time the test runs, so the run number in a
    // message leads back to its case.
    std::mt19937 rng(20261217);
    const std::string good = writeProject(fullProject());
    const nlohmann::json tree = nlohmann::json::parse(good);
    const std::array<std::string, 12> tokens{"{", "}",    "[",     "]",     "\"",   ",",
                                             ":", "null", "1e999", "\\u00", "\xff", "\xd0"};
    for (int run = 0; run < 1500; ++run) {
        std::string bytes = good;
        for (unsigned edits = 1 + rng() % 4; edits > 0; --edits) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0:
                bytes[at] = static_cast<char>(rng() % 256);
                break;
            case 1:
                // A count that reaches past the end is cut off there, so any place in the text
                // will do.
                bytes.erase(at, 1 + rng() % 16);
                break;
            case 2:
                bytes.insert(at, tokens[rng() % tokens.size()]);
                break;
            default:
                // Doubles up to 31 bytes in place, which can yield repeated keys, commas or
                // braces.
                bytes.insert(at, bytes.substr(at, rng() % 32));
                break;
            }
            // The next edit takes a remainder by the size, so the text must never be empty.
            if (bytes.empty()) bytes = "{";
        }
        checkAnyBytes(bytes, "byte damage, run " + std::to_string(run));

        // A value replaced by one of any type, anywhere in the tree.
        nlohmann::json j = tree;
        std::vector<nlohmann::json::json_pointer> paths;
        // Flattening gives the path of each leaf. The result needs a name of its own, because
        // items() refers to it and a temporary could be gone before the loop ends.
        const nlohmann::json flat = j.flatten();
        for (const auto& [k, v] : flat.items())
            paths.emplace_back(k);
        nlohmann::json::json_pointer p = paths[rng() % paths.size()];
        // Stepping up to the parent lets whole objects and arrays be hit as well; for a key at the
        // top level the parent is the document itself.
        if (rng() % 3 == 0 && !p.empty()) p = p.parent_pointer();
        // The document root has no parent to be erased from, so an empty path always goes to the
        // replacement below.
        if (rng() % 5 == 0 && !p.empty()) {
            nlohmann::json& parent = j.at(p.parent_pointer());
            if (parent.is_object())
                parent.erase(p.back());
            else
                parent.erase(std::stoul(p.back()));
        } else {
            j.at(p) = randomValue(rng, 0);
        }
        checkAnyBytes(j.dump(), "value damage at " + p.to_string() + ", run " + std::to_string(run));
    }
}

} // namespace
