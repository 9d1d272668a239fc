// Reading, showing and rounding numbers as the fields do.
#include "calc/decimal_separator.h"
#include "calc/number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace torvanel {
namespace {

// Checks how field texts become numbers and how numbers become texts again, under a full stop and
// under a comma. Tables of cases pin down what readReal and readInt accept and what formatGeneral
// writes, with an empty optional standing for a refused text. Further tests cover rounding to even
// and the faults that arithmetic throws. Two random runs then compare the formatter with a
// printf-based reference and the reader with strtold, and the last table covers swapping one
// separator for another.
const Separator kDot(".");
const Separator kComma(",");

struct RealCase {
    const char* text;
    std::optional<double> value;
};

class ReadRealComma : public ::testing::TestWithParam<RealCase> {};

TEST_P(ReadRealComma, ReadsTheLocaleForm) {
    auto [text, value] = GetParam();
    EXPECT_EQ(readReal(text, kComma), value) << '"' << text << '"';
}

// Spaces around the number are allowed, but a tab or a no-break space is not. One side of the
// separator may be empty, even both, and an exponent letter without digits counts as no exponent.
// 2e308 is refused because a double ends near 1.8e308, while 1e-400 is too small for a double and
// reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReadRealComma,
                         ::testing::Values(RealCase{"5,", 5}, RealCase{",", 0}, RealCase{"1e3", 1000},
                                           RealCase{"1E", 1}, RealCase{"1e+2", 100},
                                           RealCase{"  -2,5e-1  ", -0.25}, RealCase{"+,5", 0.5},
                                           RealCase{"0,1", 0.1}, RealCase{"", std::nullopt},
                                           RealCase{"   ", std::nullopt}, RealCase{"-", std::nullopt},
                                           RealCase{"1 000", std::nullopt}, RealCase{"1.5", std::nullopt},
                                           RealCase{"e5", std::nullopt}, RealCase{"1e5x", std::nullopt},
                                           RealCase{"\t5", std::nullopt}, RealCase{"5\u00a0", std::nullopt},
                                           RealCase{"--5", std::nullopt}, RealCase{"1,,5", std::nullopt},
                                           RealCase{"1e308", 1e308}, RealCase{"2e308", std::nullopt},
                                           RealCase{"1e-400", 0}));

TEST(ReadReal, FullStopLocaleRefusesTheComma) {
    EXPECT_EQ(readReal("1.5", kDot), 1.5);
    EXPECT_EQ(readReal("1,5", kDot), std::nullopt);
    EXPECT_EQ(readReal("490.5", kDot), 490.5);
}

TEST(ReadReal, MultiByteSeparator) {
    // This separator takes two bytes in UTF-8, so it has to be matched as a string, not as a
    // single character.
    const Separator arabic("\u066b");
    EXPECT_EQ(readReal("1\u066b5", arabic), 1.5);
    EXPECT_EQ(readReal("1.5", arabic), std::nullopt);
}

TEST(ReadReal, TestOnlyReadLetsExtendedRangePass) {
    // 1e400 is beyond a double but within an 80-bit long double, so the test-only read accepts
    // what readReal refuses. 1e99999 is beyond both.
    EXPECT_TRUE(readsAsNumber("1e400", kDot));
    EXPECT_FALSE(readReal("1e400", kDot).has_value());
    EXPECT_FALSE(readsAsNumber("1e99999", kDot));
    EXPECT_FALSE(readsAsNumber("abc", kDot));
}

TEST(ReadReal, VeryLongTextReadsWithoutLimit) {
    EXPECT_TRUE(readReal(std::string(300, '1'), kDot).has_value());  // about 1.1e299
    EXPECT_FALSE(readReal(std::string(310, '1'), kDot).has_value()); // about 1.1e309: beyond a double
    // This is 1e-501, far below the smallest double, so it reads as zero and is not refused.
    std::string small = "0." + std::string(500, '0') + "1";
    EXPECT_EQ(readReal(small, kDot), 0.0);
}

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class ReadInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ReadInt, Reads32BitIntegers) {
    auto [text, value] = GetParam();
    EXPECT_EQ(readInt(text), value) << '"' << text << '"';
}

// Leading spaces pass and trailing ones do not. Hexadecimal takes $, x or 0x without a sign: $C8
// is 12 * 16 + 8 = 200. $80000000 is refused and does not wrap round to the lowest integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInt,
    ::testing::Values(IntCase{"490", 490}, IntCase{" 200", 200}, IntCase{"$C8", 200}, IntCase{"0xc8", 200},
                      IntCase{"x10", 16}, IntCase{"X10", 16}, IntCase{"-5", -5}, IntCase{"+7", 7},
                      IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"2147483648", std::nullopt}, IntCase{"$80000000", std::nullopt},
                      IntCase{"200 ", std::nullopt}, IntCase{"490,5", std::nullopt},
                      IntCase{"490.5", std::nullopt}, IntCase{"", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"-$10", std::nullopt},
                      IntCase{"abc", std::nullopt}, IntCase{"99999999999999999999", std::nullopt}));

struct FormatCase {
    long double value;
    const char* dot;
    const char* comma;
};

class FormatGeneral : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneral, FifteenDigitsFixedOrScientific) {
    auto [value, dot, comma] = GetParam();
    EXPECT_EQ(formatGeneral(value, kDot).view(), dot);
    EXPECT_EQ(formatGeneral(value, kComma).view(), comma);
}

// Fixed form runs from 0.0001 up to 15 whole digits; 0.00001 and 1e15 on either side switch to the
// exponent form. Leading zeros do not use up digits, so 0.00012345 stays whole. Rounding to 15
// digits can carry, as 9.9999999999999999 becoming 10 shows, and minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatGeneral,
    ::testing::Values(FormatCase{0, "0", "0"}, FormatCase{735, "735", "735"}, FormatCase{1.5L, "1.5", "1,5"},
                      FormatCase{0.1L + 0.2L, "0.3", "0,3"}, FormatCase{0.1 + 0.2, "0.3", "0,3"},
                      FormatCase{1.0L / 3, "0.333333333333333", "0,333333333333333"},
                      FormatCase{0.0001L, "0.0001", "0,0001"}, FormatCase{0.00001L, "1E-5", "1E-5"},
                      FormatCase{1e15L, "1E15", "1E15"},
                      FormatCase{999999999999999.0L, "999999999999999", "999999999999999"},
                      FormatCase{-2.5L, "-2.5", "-2,5"}, FormatCase{1.5e20L, "1.5E20", "1,5E20"},
                      FormatCase{-0.0L, "0", "0"},
                      FormatCase{123456789012345678.0L, "1.23456789012346E17", "1,23456789012346E17"},
                      FormatCase{0.00012345L, "0.00012345", "0,00012345"},
                      FormatCase{262.5L, "262.5", "262,5"}, FormatCase{9.9999999999999999L, "10", "10"},
                      FormatCase{1e4000L, "1E4000", "1E4000"}));

TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundEven(2.5L), 2);
    EXPECT_EQ(roundEven(3.5L), 4);
    EXPECT_EQ(roundEven(-2.5L), -2);
    EXPECT_EQ(roundEven(2.5000001L), 3);
    EXPECT_EQ(roundEven(2687.5L), 2688);
    // The lowest 64-bit integer is itself still in range; the next test starts one step outside
    // it.
    EXPECT_EQ(roundEven(-9223372036854775808.0L), INT64_MIN);
}

TEST(RoundEven, BeyondSixtyFourBitsIsAnInvalidOperation) {
    // The middle value is one below the lowest 64-bit integer. It differs from that integer only
    // if long double holds 64 significant bits, as the 80-bit format does.
    for (long double v : {9223372036854775808.0L, -9223372036854775809.0L, 1e30L}) {
        try {
            roundEven(v);
            FAIL() << "no fault for " << static_cast<double>(v);
        } catch (const ArithmeticFault& f) {
            EXPECT_EQ(f.text(), "Invalid floating point operation.");
        }
    }
}

TEST(Arithmetic, FaultsAreCheckedNotTrapped) {
    // Turns the fault a call throws into its text, so that each check is one comparison and a call
    // without a fault gives "none".
    auto text = [](auto f) -> std::string {
        try {
            f();
        } catch (const ArithmeticFault& e) {
            return std::string(e.text());
        }
        return "none";
    };
    EXPECT_EQ(text([] { div(1, 0); }), "Floating point division by zero.");
    EXPECT_EQ(text([] { div(0, 0); }), "Invalid floating point operation.");
    EXPECT_EQ(text([] { sqrtOf(-1); }), "Invalid floating point operation.");
    // 1e309 fits an 80-bit long double, so the fault comes from narrowing it to a double. Two
    // lines on, a value too small for a double raises nothing.
    EXPECT_EQ(text([] { store(1e309L); }), "Floating point overflow.");
    EXPECT_EQ(text([] { mul(1e4000L, 1e4000L); }), "Floating point overflow.");
    EXPECT_EQ(text([] { store(1e-400L); }), "none");
    EXPECT_EQ(sqrtOf(0), 0);
}

// The general format by printf alone, digit by digit: the reference that the quick
// paths for ordinary magnitudes must agree with everywhere.
std::string referenceFormat(long double v) {
    // Also catches minus zero, which compares equal to 0, so no sign is written for it.
    if (v == 0) return "0";
    std::string out;
    if (v < 0) {
        out = "-";
        v = -v;
    }
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits. The loop below
    // skips only a full stop, so this relies on the C locale.
    std::snprintf(buf, sizeof buf, "%.14Le", v);
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    // Adding 1 makes e the number of digits before the point. For 262.5 printf gives
    // 2.62500000000000e+02, so e is 3 and the trimmed digits 2625 split into 262 and 5.
    const int e = std::atoi(p + 1) + 1;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int n = static_cast<int>(digits.size());
    // The lower limit is 0.0001, where e is -3 and three zeros are put before the digit 1. For
    // 1e15 e is 16, which falls through to the exponent form.
    if (e >= -3 && e <= 15) {
        if (e <= 0) return out + "0." + std::string(-e, '0') + digits;
        // Zeros trimmed above are put back when the whole part is longer than the digits: 1500 has
        // digits 15 and e of 4, so two zeros follow.
        std::string whole = digits.substr(0, std::min(n, e)) + std::string(std::max(0, e - n), '0');
        return out + whole + (n > e ? "." + digits.substr(e) : "");
    }
    return out + digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "E" + std::to_string(e - 1);
}

TEST(FormatGeneral, AgreesWithPrintfEverywhere) {
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        long double v;
        switch (i % 4) {
        case 0:
            // Magnitudes from about 2^-61 to 2^60, which reach both the fixed and the exponent
            // form.
            v = std::ldexp(static_cast<long double>(unit(rng)) + 0.5L, static_cast<int>(rng() % 120) - 60);
            break;
        case 1:
            v = static_cast<long double>(rng() % 100000000) / std::pow(10.0L, static_cast<int>(rng() % 12));
            break;
        case 2:
            v = static_cast<double>(rng() % 10000) / 100.0;
            break; // a double shown after a read
        default:
            // A number ending in .5, scaled down by up to 15 decimal places, so the digits run on
            // to a final 5.
            v = (static_cast<long double>(rng() % 2000000) + 0.5L) /
                std::pow(10.0L, static_cast<int>(rng() % 16));
            break;
        }
        if (i % 7 == 0) v = -v;
        ASSERT_EQ(formatGeneral(v, kDot).view(), referenceFormat(v)) << static_cast<double>(v);
    }
}

TEST(ReadReal, AgreesWithStrtoldEverywhere) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 100000; ++i) {
        std::string text = std::to_string(rng() % 1000000000000ULL);
        // The point may land before the first digit or after the last, so forms such as .25 and
        // 25. are covered too.
        const std::size_t dot = rng() % (text.size() + 1);
        text.insert(dot, ".");
        if (i % 3 == 0) text.insert(0, "-");
        // Read as long double and then narrowed, so any effect of rounding in two steps is part of
        // the expected value.
        const double expected = static_cast<double>(std::strtold(text.c_str(), nullptr));
        ASSERT_EQ(readReal(text, kDot), expected) << text;
    }
}

TEST(FormatInt, Digits) {
    EXPECT_EQ(formatInt(-3).view(), "-3");
    // The magnitude of this value does not fit a signed 64-bit integer, so it cannot be formatted
    // by negating it first.
    EXPECT_EQ(formatInt(INT64_MIN).view(), "-9223372036854775808");
}

// A project's entries move between the separator they were saved with and the one shown;
// a separator of several bytes, or one containing the other, is replaced once per place.
TEST(WithSeparator, ReplacesEveryOccurrenceOnce) {
    // An empty separator to look for leaves the text alone. In the a,,b row each comma becomes two
    // and the new commas are not looked at again, which gives four and not an endless growth.
    const struct {
        std::string_view text, from, to, expected;
    } cases[] = {
        {"2,5", ",", ".", "2.5"},
        {"1,5e3", ",", ".", "1.5e3"},
        {"2.5", ".", ",", "2,5"},
        {"2.5", ".", ".", "2.5"},
        {"2.5", "", ",", "2.5"},
        {"1,2,3", ",", "..", "1..2..3"},
        {"1\u066b5", "\u066b", ".", "1.5"},
        {"1.5", ".", "\u066b", "1\u066b5"},
        {"a,,b", ",", ",,", "a,,,,b"},
        {"", ",", ".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withSeparator(std::string(c.text), c.from, c.to), c.expected) << c.text;
}

} // namespace
} // namespace torvanel
