// The installed driver list: found beside the program, read whole and only when asked
// for; its self-consistency marks against an independent computation; the filter and the
// lookup by full name.

#include "calc/number.h"
#include "drivers/catalogue.h"
#include "tests/drivers/scratch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace torvanel::drivers;
using torvanel::testing::EnvVar;
using torvanel::testing::readText;
using torvanel::testing::Scratch;
using torvanel::testing::writeText;

// The list as committed, read without the library.
nlohmann::json committedList() {
    return nlohmann::json::parse(
        readText(std::filesystem::path(TORVANEL_SOURCE_DIR) / "data/drivers/drivers.json"));
}

Driver named(std::string vendor, std::string model, double fs = 30, Source source = Source::Bundled) {
    Driver d;
    d.vendor = std::move(vendor);
    d.model = std::move(model);
    d.fs = fs;
    d.source = source;
    return d;
}

TEST(InstalledList, IsFoundBesideTheProgramAndReadsWhole) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    // The test program lives in bin/ of the build tree, the list in share/torvanel/.
    const std::filesystem::path file = bundledListFile();
    EXPECT_EQ(file.parent_path().filename(), "torvanel");
    EXPECT_EQ(file.parent_path().parent_path().filename(), "share");

    Catalogue list(file, noOwn.path());
    const std::vector<Driver>& all = list.drivers();
    EXPECT_TRUE(list.problems().empty()) << list.problems().front();
    ASSERT_EQ(all.size(), 536u);
    EXPECT_EQ(all.size(), committedList()["drivers"].size());
    for (const Driver& d : all)
        EXPECT_EQ(d.source, Source::Bundled);
    // One driver as published, with its optional figures; one without them.
    const auto td10 = lookup(all, "AESpeakers TD10M-4");
    ASSERT_EQ(td10.outcome, Lookup::Found);
    const Driver& d = all[td10.found];
    EXPECT_DOUBLE_EQ(d.fs, 40.1);
    EXPECT_DOUBLE_EQ(d.vasLitres(), 59.16);
    EXPECT_DOUBLE_EQ(d.sdCm2(), 345);
    EXPECT_DOUBLE_EQ(d.leMh(), 0.2);
    EXPECT_DOUBLE_EQ(*d.xmaxMm(), 6);
    EXPECT_DOUBLE_EQ(*d.pe, 500);
    EXPECT_EQ(std::ranges::count_if(all, [](const Driver& x) { return !x.pe; }), 9);
    EXPECT_EQ(std::ranges::count_if(all, [](const Driver& x) { return !x.xmax; }), 9);
}

TEST(InstalledList, OverrideFolderIsReadOnFirstUseOnly) {
    Scratch data, own;
    const EnvVar override("TORVANEL_DATA_DIR", data.path().c_str());
    EXPECT_EQ(bundledListFile(), data / "drivers.json");

    const std::string one = R"({"format": "torvanel-drivers", "version": 1, "drivers": [
        {"vendor": "Acme", "model": "A1", "fs": 30, "qms": 5, "qes": 0.5, "qts": 0.45, "vas": 0.05,
         "sd": 0.03, "re": 6, "le": 0.001, "bl": 10, "mms": 0.05, "cms": 0.0005, "rms": 2}]})";
    Catalogue list(bundledListFile(), own.path());
    // Constructed before the file exists: nothing is read until the list is asked for.
    writeText(data / "drivers.json", one);
    ASSERT_EQ(list.drivers().size(), 1u);
    EXPECT_EQ(list.drivers()[0].fullName(), "Acme A1");
    EXPECT_FALSE(list.drivers()[0].pe.has_value());

    Catalogue missing(data / "none.json", own.path());
    EXPECT_TRUE(missing.drivers().empty());
    ASSERT_EQ(missing.problems().size(), 1u);
    EXPECT_NE(missing.problems()[0].find("none.json"), std::string::npos);
}

// Vas, Fs and Qts against what the other figures give, computed here from the mechanics
// of the cone: the suspension's stiffness 1/Cms against the moving mass, the air volume
// whose stiffness on the cone, ρc²·Sd²/V, equals the suspension's, and the two losses in
// parallel.
TEST(SelfConsistency, MarksTheSheetsThatDisagreeWithThemselves) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    Catalogue list(bundledListFile(), noOwn.path());
    const std::vector<Driver>& all = list.drivers();
    const nlohmann::json raw = committedList()["drivers"];
    ASSERT_EQ(raw.size(), all.size());

    const double rhoC2 = 1.205 * 344.0 * 344.0; // Pa, the air's bulk modulus
    std::set<std::size_t> expected;
    std::size_t beyondQuarter = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const nlohmann::json& d = raw[i];
        const double stiffness = 1 / d["cms"].get<double>();
        const double fs = std::sqrt(stiffness / d["mms"].get<double>()) / (2 * std::numbers::pi);
        const double sd = d["sd"].get<double>();
        const double vas = rhoC2 * sd * sd / stiffness;
        const double qts = 1 / (1 / d["qes"].get<double>() + 1 / d["qms"].get<double>());
        const double off[] = {std::abs(vas / d["vas"].get<double>() - 1),
                              std::abs(fs / d["fs"].get<double>() - 1),
                              std::abs(qts / d["qts"].get<double>() - 1)};
        const double worst = *std::max_element(std::begin(off), std::end(off));
        if (worst > 0.10) expected.insert(i);
        if (worst > 0.25) ++beyondQuarter;

        // The figures reported for the mark are the published and the derived ones.
        for (const Disagreement& x : disagreements(all[i])) {
            const double derived = x.figure == Figure::Vas ? vas : x.figure == Figure::Fs ? fs : qts;
            EXPECT_NEAR(x.derived, derived, 1e-9 * derived) << all[i].fullName();
            EXPECT_EQ(x.given, x.figure == Figure::Vas  ? all[i].vas
                               : x.figure == Figure::Fs ? all[i].fs
                                                        : all[i].qts);
        }
    }
    std::set<std::size_t> marked;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!disagreements(all[i]).empty()) marked.insert(i);
    EXPECT_EQ(expected.size(), 28u);
    EXPECT_EQ(beyondQuarter, 12u);
    EXPECT_EQ(marked, expected);
}

TEST(SelfConsistency, DescribesEachFigureInTheWindowsUnits) {
    Driver d = named("Acme", "A1");
    d.vas = 0.055;  // 55 l published
    d.cms = 0.0005; // 1.205·344²·0.0005·0.03² = 0.0642 m³ = 64.2 l
    d.sd = 0.03;
    d.mms = 1 / (std::pow(2 * std::numbers::pi * 30, 2) * d.cms); // Fs agrees
    d.qes = 0.5;
    d.qms = 5;
    d.qts = 0.3; // 0.455 derived
    const auto all = disagreements(d);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].figure, Figure::Vas);
    EXPECT_EQ(all[1].figure, Figure::Qts);
    EXPECT_EQ(describe(all, torvanel::Separator(",")),
              "Vas 55 л, а по Cms и Sd 64,2 л; Qts 0,3, а по Qes и Qms 0,455");
}

TEST(Lookup, FindsAFullNameWhateverItsCaseAndBlanks) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    Catalogue list(bundledListFile(), noOwn.path());
    const std::vector<Driver>& all = list.drivers();

    for (const char* name : {"DaytonAudio DCS165-4", "  daytonaudio   dcs165-4 ", "DAYTONAUDIO DCS165-4"}) {
        const Lookup r = lookup(all, name);
        ASSERT_EQ(r.outcome, Lookup::Found) << name;
        EXPECT_EQ(all[r.found].fullName(), "DaytonAudio DCS165-4");
    }
    // Published twice with the same figures: one driver.
    const Lookup twice = lookup(all, "wavecor wf182bd04");
    ASSERT_EQ(twice.outcome, Lookup::Found);

    // Unknown names: the nearest, closest first, for the maker misspelt or left out.
    for (const char* name : {"Dayton DCS165-4", "DCS165-4", "daytonaudio dcs165"}) {
        const Lookup r = lookup(all, name);
        ASSERT_EQ(r.outcome, Lookup::Unknown) << name;
        ASSERT_EQ(r.nearest.size(), 5u);
        EXPECT_EQ(all[r.nearest[0]].fullName(), "DaytonAudio DCS165-4") << name;
        const std::string message = lookupMessage(r, all, name);
        EXPECT_NE(message.find(name), std::string::npos) << message;
        EXPECT_NE(message.find("ближайшие: DaytonAudio DCS165-4, "), std::string::npos) << message;
    }
}

// The maker and the model as people write them: with or without blanks between the words
// of a maker's name, dashes and dots. Only letters and digits count.
TEST(Lookup, IgnoresBlanksAndPunctuation) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    Catalogue list(bundledListFile(), noOwn.path());
    const std::vector<Driver>& all = list.drivers();
    for (const char* name : {"Dayton Audio RSS315HF-4", "dayton-audio rss315hf 4", "Dayton Audio RSS315HF4",
                             "DaytonAudio RSS315HF-4", "Dayton\u00a0Audio RSS\u2011315HF\u20144"}) {
        const Lookup r = lookup(all, name);
        ASSERT_EQ(r.outcome, Lookup::Found) << name;
        EXPECT_EQ(all[r.found].fullName(), "DaytonAudio RSS315HF-4");
    }
    const Lookup bc = lookup(all, "B & C Speakers 12PS100");
    ASSERT_EQ(bc.outcome, Lookup::Found);
    EXPECT_EQ(all[bc.found].fullName(), "B&CSpeakers 12PS100");
    // A name of nothing but punctuation names no driver.
    EXPECT_EQ(lookup(all, " - ").outcome, Lookup::Unknown);
    // Two drivers that differ only in punctuation are both named, not one taken.
    const std::vector<Driver> close{named("Acme", "A-1", 30), named("Acme", "A1", 40)};
    const Lookup both = lookup(close, "acme a 1");
    EXPECT_EQ(both.outcome, Lookup::Ambiguous);
    EXPECT_EQ(both.nearest, (std::vector<std::size_t>{0, 1}));
}

// A name far longer than any driver's is answered at once, its nearest names from its start.
TEST(Lookup, AnOverLongNameIsAnsweredQuickly) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    Catalogue list(bundledListFile(), noOwn.path());
    const std::vector<Driver>& all = list.drivers();
    const std::string huge = "DaytonAudio RSS315HF-4" + std::string(131000, 'x');
    const auto start = std::chrono::steady_clock::now();
    const Lookup r = lookup(all, huge);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.outcome, Lookup::Unknown);
    EXPECT_LT(spent, std::chrono::seconds(1));
    // The name exactly as long as the longest full name may still match.
    const std::vector<Driver> longest{
        named(std::string(kMaxNameBytes, 'v'), std::string(kMaxNameBytes, 'm'))};
    EXPECT_EQ(lookup(longest, longest[0].fullName()).outcome, Lookup::Found);
    EXPECT_EQ(lookup(longest, longest[0].fullName() + "m").outcome, Lookup::Unknown);
}

TEST(Lookup, SeveralDriversOfOneName) {
    Driver a = named("Acme", "A1", 30);
    Driver b = named("ACME", "a1", 40);
    const std::vector<Driver> differ{a, b, named("Acme", "A2")};
    const Lookup r = lookup(differ, "acme a1");
    EXPECT_EQ(r.outcome, Lookup::Ambiguous);
    EXPECT_EQ(r.nearest, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(lookupMessage(r, differ, "acme a1"),
              "имя «acme a1» носят несколько динамиков: Acme A1, ACME a1");

    // The user's own driver under a name of the list is the one the user means.
    Driver own = named("Acme", "A1", 50, Source::User);
    const std::vector<Driver> shadowed{a, own};
    const Lookup s = lookup(shadowed, "Acme A1");
    ASSERT_EQ(s.outcome, Lookup::Found);
    EXPECT_EQ(s.found, 1u);

    const std::vector<Driver> none;
    EXPECT_EQ(lookupMessage(lookup(none, "x"), none, "x"), "динамик «x» не найден");
}

TEST(Filter, MatchesEveryWordInTheFullNameWithoutRegardToCase) {
    const EnvVar noOverride("TORVANEL_DATA_DIR", nullptr);
    Scratch noOwn;
    Catalogue list(bundledListFile(), noOwn.path());
    const std::vector<Driver>& all = list.drivers();
    const nlohmann::json raw = committedList()["drivers"];
    const auto rawCount = [&](auto pred) {
        return static_cast<std::size_t>(std::ranges::count_if(raw, pred));
    };

    EXPECT_EQ(filter(all, "").size(), all.size());
    EXPECT_EQ(filter(all, "  ").size(), all.size());
    EXPECT_EQ(filter(all, "tangBAND").size(),
              rawCount([](const nlohmann::json& d) { return d["vendor"] == "TangBand"; }));
    // Words in any order, the maker's and the model's.
    const auto w8 = filter(all, "w8- tang");
    EXPECT_EQ(w8.size(), rawCount([](const nlohmann::json& d) {
                  return d["vendor"] == "TangBand" &&
                         d["model"].get<std::string>().find("W8-") != std::string::npos;
              }));
    EXPECT_GT(w8.size(), 3u);
    EXPECT_TRUE(filter(all, "tang nothing").empty());

    // Cyrillic names of the user's own drivers fold as Latin ones do; Ё with Е does not.
    const std::vector<Driver> own{named("", "Мой САБВУФЕР 12", 30, Source::User), named("Ёлка", "Б1"),
                                  named("Acme", "Sub")};
    EXPECT_EQ(filter(own, "сабвуфер"), (std::vector<std::size_t>{0}));
    EXPECT_EQ(filter(own, "мой 12"), (std::vector<std::size_t>{0}));
    EXPECT_EQ(filter(own, "ёлка б"), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(filter(own, "елка").empty());
    EXPECT_EQ(filter(own, "SUB"), (std::vector<std::size_t>{2}));
    const Lookup r = lookup(own, "мой сабвуфер 12");
    ASSERT_EQ(r.outcome, Lookup::Found);
    EXPECT_EQ(r.found, 0u);
}

} // namespace
