// Measured curves: the spellings of FRD and ZMA files that measuring programs write, and
// every other line refused with its number and what is wrong with it.

#include "drivers/measured.h"
#include "tests/drivers/scratch.h"

#include <gtest/gtest.h>

namespace {

using namespace torvanel::drivers;
using torvanel::testing::Scratch;
using torvanel::testing::writeText;

// A row of the table of texts the parser must accept. The label only names the row when a check
// fails. For a text of two columns hasPhase is false and the points are expected to carry a phase
// of 0.
struct Accepted {
    const char* what;
    std::string text;
    bool hasPhase;
    std::vector<CurvePoint> points;
};

// The number of columns decides whether the curve has a phase: the two-column row "1e2 +9.1e1"
// must give exactly {100, 91, 0}. One file may mix "20,85,5" with "25 , 86 ,6", because blanks
// around a comma belong to the separator.
TEST(MeasuredCurve, ReadsTheCommonSpellings) {
    const std::vector<Accepted> cases{
        {"blanks and comments",
         "* Measured 1 m\n*freq spl phase\n20 85.5 -12\n  25   86 -10.5  \n",
         true,
         {{20, 85.5, -12}, {25, 86, -10.5}}},
        {"tabs, CR LF, blank lines",
         "\xEF\xBB\xBF\r\n20\t85\t5\r\n\t\r\n31.5\t86.25\t-175\r\n",
         true,
         {{20, 85, 5}, {31.5, 86.25, -175}}},
        {"commas", "20,85,5\n25 , 86 ,6\n30, 87, 7", true, {{20, 85, 5}, {25, 86, 6}, {30, 87, 7}}},
        {"no phase", "* tracing of a datasheet\n10 80\n1e2 +9.1e1\n", false, {{10, 80, 0}, {100, 91, 0}}},
        {"comment in another encoding", "* \xcf\xf0\xee\xe1\xe0\n5 -3.5 0\n", true, {{5, -3.5, 0}}},
    };
    for (const Accepted& c : cases) {
        const CurveRead r = parseCurve(c.text, CurveKind::Response);
        // Stops the test here when nothing was read, since the checks below dereference the curve.
        ASSERT_TRUE(r.curve) << c.what << ": " << r.error;
        EXPECT_EQ(r.curve->kind, CurveKind::Response);
        EXPECT_EQ(r.curve->hasPhase, c.hasPhase) << c.what;
        EXPECT_EQ(r.curve->points, c.points) << c.what;
    }
}

// A row of the table of texts the parser must refuse. The kind matters because the message about
// the columns names the level in dB for a response and the impedance in ohms for an impedance
// curve.
struct Refused {
    std::string text;
    CurveKind kind;
    std::string error;
};

TEST(MeasuredCurve, RefusesAnythingElseNamingTheLine) {
    const auto R = CurveKind::Response;
    const auto Z = CurveKind::Impedance;
    const std::vector<Refused> cases{
        {"Freq SPL Phase\n20 85 0\n", R, "строка 1: «Freq» не число (десятичный разделитель — точка)"},
        {"20 85 0 1\n", R,
         "строка 1: ожидаются 2 или 3 числа (частота, Гц; уровень, дБ; фаза, градусы), а их 4"},
        {"20\n", Z,
         "строка 1: ожидаются 2 или 3 числа (частота, Гц; модуль импеданса, Ом; фаза, градусы), а их 1"},
        {"20 85 0\n\n25 86\n", R, "строка 3: чисел 2, а в первой строке данных (строка 1) их 3"},
        {"20,5 80\n", R,
         "строка 1: числа разделены и запятыми, и пробелами (десятичный разделитель — точка)"},
        {"20,,80\n", R, "строка 1: пустое поле у запятой"},
        {"20,80,\n", R, "строка 1: пустое поле у запятой"},
        {", 20, 80\n", R, "строка 1: пустое поле у запятой"},
        {"20 inf 0\n", R, "строка 1: «inf» не число (десятичный разделитель — точка)"},
        {"20 nan\n", R, "строка 1: «nan» не число (десятичный разделитель — точка)"},
        {"0x14 80\n", R, "строка 1: «0x14» не число (десятичный разделитель — точка)"},
        {"20 1e999\n", R, "строка 1: «1e999» не число (десятичный разделитель — точка)"},
        {"++20 80\n", R, "строка 1: «++20» не число (десятичный разделитель — точка)"},
        {"20 8\x01"
         "0\n",
         R, "строка 1: «8\\x010» не число (десятичный разделитель — точка)"},
        {"0 80\n", R, "строка 1: частота 0 Гц должна быть больше 0"},
        {"-20 80\n", R, "строка 1: частота -20 Гц должна быть больше 0"},
        {"20 80\n30 81\n30 82\n", R, "строка 3: частота 30 Гц не больше частоты предыдущей строки"},
        {"20 80\n10 81\n", R, "строка 2: частота 10 Гц не больше частоты предыдущей строки"},
        {"20 -0.5 10\n", Z, "строка 1: модуль импеданса -0.5 Ом меньше 0"},
        {"* only comments\n\n", R, "в файле нет ни одной строки с данными"},
        {"", Z, "в файле нет ни одной строки с данными"},
    };
    for (const Refused& c : cases) {
        const CurveRead r = parseCurve(c.text, c.kind);
        EXPECT_FALSE(r.curve) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // A negative level is a level, not an impedance.
    EXPECT_TRUE(parseCurve("20 -0.5 10\n", R).curve);
}

TEST(MeasuredCurve, IsBounded) {
    std::string many;
    // Counting starts at 1 because a frequency of 0 is refused, and it rises because each
    // frequency must exceed the one before. Only the number of points is therefore wrong, by one;
    // the text stays under 1 MB, well below the size limit.
    for (std::size_t i = 1; i <= kMaxCurvePoints + 1; ++i)
        many += std::to_string(i) + " 80\n";
    EXPECT_EQ(parseCurve(many, CurveKind::Response).error, "больше 100000 точек");
    // A text of asterisks alone is one long comment, which would otherwise be refused for having
    // no data. Getting the size message shows that the size limit takes precedence.
    EXPECT_EQ(parseCurve(std::string(kMaxCurveBytes + 1, '*'), CurveKind::Response).error,
              "файл больше 8 МБ");
}

// The extension picks the kind whatever its case, as bass.FRD shows. A kind passed by the caller
// makes the extension irrelevant.
TEST(MeasuredCurve, TakesItsKindFromTheFileName) {
    Scratch dir;
    writeText(dir / "bass.FRD", "20 85 0\n");
    writeText(dir / "bass.zma", "20 6.5 30\n");
    writeText(dir / "bass.txt", "20 85 0\n");
    writeText(dir / "bad.frd", "20 85 0\n10 80 0\n");

    const CurveRead frd = readCurveFile((dir / "bass.FRD").string());
    ASSERT_TRUE(frd.curve) << frd.error;
    EXPECT_EQ(frd.curve->kind, CurveKind::Response);
    const CurveRead zma = readCurveFile((dir / "bass.zma").string());
    ASSERT_TRUE(zma.curve) << zma.error;
    EXPECT_EQ(zma.curve->kind, CurveKind::Impedance);

    // Without a kind, .txt is refused although its content is a valid curve; the same file is read
    // below once the caller names the kind.
    const std::string txt = (dir / "bass.txt").string();
    EXPECT_EQ(readCurveFile(txt).error,
              "«" + txt + "»: ожидается файл .frd (характеристика) или .zma (импеданс)");
    const CurveRead given = readCurveFile(txt, CurveKind::Impedance);
    ASSERT_TRUE(given.curve);
    EXPECT_EQ(given.curve->kind, CurveKind::Impedance);

    // A parser's message gets the quoted path in front, while a file that can't be opened has the
    // path inside the sentence.
    const std::string bad = (dir / "bad.frd").string();
    EXPECT_EQ(readCurveFile(bad).error,
              "«" + bad + "»: строка 2: частота 10 Гц не больше частоты предыдущей строки");
    const std::string none = (dir / "none.frd").string();
    EXPECT_EQ(readCurveFile(none).error, "не удалось прочитать «" + none + "»: нет такого файла");
}

} // namespace
