// The user's own drivers: where they are kept, their file names made safe, saving beside
// the installed list without ever taking an installed name silently, removing, and
// files in the folder that are not drivers.

#include "drivers/catalogue.h"
#include "tests/drivers/scratch.h"

#include <gtest/gtest.h>

namespace {

using namespace torvanel::drivers;
namespace fs = std::filesystem;
using torvanel::testing::EnvVar;
using torvanel::testing::Scratch;
using torvanel::testing::writeText;

// The installed list of these tests: one driver, full name "Acme A1", which the saving tests then
// clash with in other letters.
const char* kList = R"({"format": "torvanel-drivers", "version": 1, "drivers": [
    {"vendor": "Acme", "model": "A1", "fs": 30, "qms": 5, "qes": 0.5, "qts": 0.45, "vas": 0.05,
     "sd": 0.03, "re": 6, "le": 0.001, "bl": 10, "mms": 0.05, "cms": 0.0005, "rms": 2}]})";

// Figures that pass the checks, in the units of the window (litres, cm², mH), so a refused save
// comes from what a test changed. A different fs tells a replaced driver from the earlier one.
Driver mine(std::string vendor, std::string model, double fs = 28) {
    return fromWindowFields({.vendor = std::move(vendor),
                             .model = std::move(model),
                             .fsHz = fs,
                             .qms = 5,
                             .qes = 0.45,
                             .vasLitres = 80,
                             .sdCm2 = 490,
                             .reOhm = 3.5,
                             .leMh = 1.5});
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    // A directory is read in no set order; sorting lets the result be compared with a fixed list.
    std::ranges::sort(out);
    return out;
}

// Looks at the source as well as the name, so an installed driver never matches. The name is
// compared letter for letter, unlike in lookup(). The result is a reference: use it before the
// next save or removal changes the list.
const Driver& ownNamed(Catalogue& c, const std::string& name) {
    for (const Driver& d : c.drivers())
        if (d.source == Source::User && d.fullName() == name) return d;
    throw std::runtime_error("no own driver " + name);
}

TEST(OwnFolder, FollowsTheFreedesktopDataDirectory) {
    // A fixed HOME makes the fallback path the same on every machine.
    const EnvVar home("HOME", "/home/u");
    const fs::path fallback = "/home/u/.local/share/torvanel/drivers";
    // Unset, empty and relative values all count as no setting. The cast is needed because a bare
    // nullptr has another type than the strings, and the list's element type could not be deduced.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        const EnvVar x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(userDriversFolder(), fallback) << (xdg ? xdg : "unset");
    }
    const EnvVar x("XDG_DATA_HOME", "/data/me");
    EXPECT_EQ(userDriversFolder(), fs::path("/data/me/torvanel/drivers"));
}

TEST(OwnFileName, NeverLeavesTheFolderAndKeepsNamesApart) {
    // What the pairs pin down: "/" becomes %2F and "\" %5C, while only the first dot of a name is
    // encoded, so ".." gives "%2E." and then ".json". "%" itself becomes %25, which keeps "a%2Fb"
    // apart from "a/b". 250 letters and ".json" make 255 bytes, the usual limit for one file name.
    const std::vector<std::pair<std::string, std::string>> safe{
        {"Acme A1", "Acme A1.json"},
        {"Мой саб", "Мой саб.json"},
        {"Wavecor WF120BD06/10", "Wavecor WF120BD06%2F10.json"},
        {"..", "%2E..json"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.json"},
        {".hidden", "%2Ehidden.json"},
        {"a\\b", "a%5Cb.json"},
        {"a%2Fb", "a%252Fb.json"},
        {std::string(250, 'a'), std::string(250, 'a') + ".json"},
    };
    for (const auto& [name, file] : safe) {
        const auto f = ownFileName(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(*f, file);
        EXPECT_EQ(f->find('/'), std::string::npos);
        EXPECT_NE(f->front(), '.');
    }
    // Refused rather than encoded: nothing but blanks, control characters, a byte that is not
    // UTF-8, and 251 letters, which would make 256 bytes with the extension.
    for (const std::string& refused :
         {std::string(""), std::string("   "), std::string("a\nb"), std::string("a\x01"),
          std::string("a\x7f"), std::string("\xff"), std::string(251, 'a')})
        EXPECT_FALSE(ownFileName(refused)) << refused;
}

// One story told in order: each step starts from the files and the list that the step before left.
TEST(OwnDrivers, AreSavedListedBesideTheInstalledOnesAndRemoved) {
    Scratch dir;
    writeText(dir / "drivers.json", kList);
    const fs::path folder = dir / "data/torvanel/drivers"; // made by the first save
    Catalogue list(dir / "drivers.json", folder);
    ASSERT_EQ(list.drivers().size(), 1u);

    SaveResult r = list.saveOwn(mine("", "Мой саб/2"));
    ASSERT_EQ(r.outcome, SaveResult::Saved) << r.message;
    // Only the file name is encoded; the driver keeps its "/" in fullName().
    EXPECT_EQ(r.file, (folder / "Мой саб%2F2.json").string());
    ASSERT_EQ(list.drivers().size(), 2u);
    // The installed driver stays at index 0 and the saved one follows it.
    const Driver& saved = list.drivers()[1];
    EXPECT_EQ(saved.source, Source::User);
    EXPECT_EQ(saved.fullName(), "Мой саб/2");
    EXPECT_EQ(saved.file, r.file);
    EXPECT_DOUBLE_EQ(saved.vasLitres(), 80);
    // The next run finds it; the file is a driver file as any other.
    EXPECT_EQ(Catalogue(dir / "drivers.json", folder).drivers().size(), 2u);
    EXPECT_TRUE(readDriverFile(r.file).driver);

    // The same name in other letters: asked first, then replaced, one file left.
    r = list.saveOwn(mine("", "МОЙ САБ/2", 35));
    // Letter case is ignored for Cyrillic too, and without replaceOwn the folder stays as it was.
    EXPECT_EQ(r.outcome, SaveResult::OwnExists);
    EXPECT_EQ(r.message, "Динамик «МОЙ САБ/2» уже сохранён. Заменить его?");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"Мой саб%2F2.json"});
    r = list.saveOwn(mine("", "МОЙ САБ/2", 35), {.replaceOwn = true});
    ASSERT_EQ(r.outcome, SaveResult::Saved) << r.message;
    // The new spelling gives another file name, so replacing has to remove the old file as well as
    // write the new one.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"МОЙ САБ%2F2.json"});
    EXPECT_DOUBLE_EQ(ownNamed(list, "МОЙ САБ/2").fs, 35);

    // An installed name is never taken silently.
    r = list.saveOwn(mine("acme", "a1"));
    EXPECT_EQ(r.outcome, SaveResult::BundledExists);
    EXPECT_EQ(r.message, "Динамик «acme a1» есть в списке программы. Сохранить свой под тем же именем?");
    EXPECT_EQ(filesIn(folder).size(), 1u);
    r = list.saveOwn(mine("acme", "a1"), {.shadowBundled = true});
    ASSERT_EQ(r.outcome, SaveResult::Saved) << r.message;
    // Both an installed and an own driver answer to this name; the lookup must settle on the own
    // one instead of reporting a doubtful match.
    const Lookup found = lookup(list.drivers(), "ACME A1");
    ASSERT_EQ(found.outcome, Lookup::Found);
    EXPECT_EQ(list.drivers()[found.found].source, Source::User);

    // Removed: its file goes, the list follows; the installed ones cannot be.
    EXPECT_EQ(list.removeOwn(ownNamed(list, "acme a1")), std::nullopt);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"МОЙ САБ%2F2.json"});
    // The installed "Acme A1" and the own "МОЙ САБ/2" are left.
    EXPECT_EQ(list.drivers().size(), 2u);
    EXPECT_EQ(list.removeOwn(list.drivers()[0]), "«Acme A1» — не сохранённый пользователем динамик");
    EXPECT_EQ(list.drivers().size(), 2u);
}

TEST(OwnDrivers, RefusesBadNamesAndFiguresWritingNothing) {
    Scratch dir;
    writeText(dir / "drivers.json", kList);
    const fs::path folder = dir / "own";
    Catalogue list(dir / "drivers.json", folder);
    // The figures are good here, so the name alone decides. 300 letters are over the 250 that a
    // file name can take.
    for (const std::string& name :
         {std::string(""), std::string(" "), std::string("a\tb"), std::string(300, 'x')}) {
        const SaveResult r = list.saveOwn(mine("", name));
        EXPECT_EQ(r.outcome, SaveResult::BadName) << name;
        EXPECT_FALSE(r.message.empty());
    }
    // Spoiled after mine() has built it: 0 is below the lowest fs of 1, and -1 below the lowest
    // qes of 0.01. One message must name both fields, not just the first.
    Driver bad = mine("", "Ноль");
    bad.fs = 0;
    bad.qes = -1;
    const SaveResult r = list.saveOwn(bad);
    EXPECT_EQ(r.outcome, SaveResult::BadFigures);
    EXPECT_EQ(r.message,
              "«Ноль»: поле «fs»: 0 вне допустимого (от 1 до 10000); поле «qes»: -1 вне допустимого "
              "(от 0.01 до 1000)");
    // Checked last, to cover every refusal above: the folder is made only once a driver has passed
    // the checks.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(OwnDrivers, NamesFilesInTheFolderThatAreNotDrivers) {
    Scratch dir;
    const fs::path folder = dir / "own";
    // A directory, though its name ends in .json: passed over without a problem.
    fs::create_directories(folder / "folder.json");
    writeText(folder / "good.json", driverFileBytes(mine("", "Хороший")));
    writeText(folder / "broken.json", "{\"model\": ");
    writeText(folder / "list.json", "[]");
    // This and the next two hold broken JSON on purpose: if one were read, it would add a problem
    // to the list below. The second is named like a temporary file of the writer.
    writeText(folder / ".hidden.json", "{");
    writeText(folder / ".good.json.torvanel-1-abcdef", "{");
    writeText(folder / "notes.txt", "{");
    const Loaded l = UserStore(folder).load();
    ASSERT_EQ(l.drivers.size(), 1u);
    EXPECT_EQ(l.drivers[0].fullName(), "Хороший");
    EXPECT_EQ(l.drivers[0].source, Source::User);
    const std::string f = folder.string();
    // Only the two visible .json files that fail are named, each with its own reason, and they do
    // not stop good.json from loading.
    EXPECT_EQ(l.problems,
              (std::vector<std::string>{
                  "«" + f + "/broken.json»: файл обрывается на строке 1: данные JSON не закончены",
                  "«" + f + "/list.json»: ожидается объект с полями динамика, а не список",
              }));
    // No folder yet: nothing to list, nothing wrong.
    EXPECT_TRUE(UserStore(dir / "none").load().problems.empty());
}

TEST(OwnDrivers, SayWhyTheFolderCannotBeMade) {
    Scratch dir;
    writeText(dir / "drivers.json", kList);
    writeText(dir / "plain", "a file where a folder should be");
    // The parent of the folder is a regular file. Building the catalogue does not fail on that;
    // the save is what reports it.
    Catalogue list(dir / "drivers.json", dir / "plain" / "drivers");
    const SaveResult r = list.saveOwn(mine("", "Саб"));
    EXPECT_EQ(r.outcome, SaveResult::Failed);
    // The message gives the whole folder that was wanted, not the part of the path that is in the
    // way.
    EXPECT_EQ(r.message, "не удалось создать папку «" + (dir / "plain" / "drivers").string() +
                             "»: часть пути не является папкой");
}

} // namespace
