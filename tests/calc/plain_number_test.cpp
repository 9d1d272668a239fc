// The files' one number form: the texts of every kind, the same as printf's in the C
// locale, and the same again under a locale with a decimal comma, where printf differs.
#include "calc/number.h"
#include "calc/plain_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace torvanel {
namespace {

struct FormCase {
    const char* name;
    std::function<std::string()> form;
    const char* text;
};

class PlainForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(PlainForms, Text) {
    EXPECT_EQ(GetParam().form(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainForms,
    ::testing::Values(
        FormCase{"shortest_tenth", [] { return plain::shortest(0.1); }, "0.1"},
        FormCase{"shortest_whole", [] { return plain::shortest(2440); }, "2440"},
        FormCase{"shortest_small", [] { return plain::shortest(1e-5); }, "1e-05"},
        FormCase{"shortest_third", [] { return plain::shortest(1.0 / 3); }, "0.3333333333333333"},
        FormCase{"fixed_pads", [] { return plain::fixed(2.5, 2); }, "2.50"},
        FormCase{"fixed_tie_to_even", [] { return plain::fixed(2.25, 1); }, "2.2"},
        FormCase{"fixed_none", [] { return plain::fixed(1234.5, 0); }, "1234"},
        FormCase{"fixed_large", [] { return plain::fixed(1e22, 1); }, "10000000000000000000000.0"},
        FormCase{"trimmed_drops_zeros", [] { return plain::trimmed(2.5, 6); }, "2.5"},
        FormCase{"trimmed_drops_point", [] { return plain::trimmed(3, 6); }, "3"},
        FormCase{"trimmed_no_minus_zero", [] { return plain::trimmed(-1e-9, 6); }, "0"},
        FormCase{"trimmed_whole_keeps_zeros", [] { return plain::trimmed(2500, 6); }, "2500"},
        FormCase{"trimmed_rounds", [] { return plain::trimmed(0.1 + 0.2, 6); }, "0.3"},
        FormCase{"whole_or_whole", [] { return plain::wholeOr(290, 1); }, "290"},
        FormCase{"whole_or_minus_zero", [] { return plain::wholeOr(-0.0, 1); }, "0"},
        FormCase{"whole_or_tenth", [] { return plain::wholeOr(290.25, 1); }, "290.2"},
        FormCase{"general_exponent", [] { return plain::general(1500, 3); }, "1.5e+03"},
        FormCase{"general_fraction", [] { return plain::general(0.25, 3); }, "0.25"},
        FormCase{"general_digits", [] { return plain::general(123456, 10); }, "123456"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainRead, TheFormsAndNothingElse) {
    EXPECT_EQ(plain::read("2.5"), 2.5);
    EXPECT_EQ(plain::read("-1e3"), -1000.0);
    EXPECT_EQ(plain::read("0.1"), 0.1);
    for (const char* refused : {"2,5", "", " 1", "1 ", "1.5x", "1e999", "+1", "."})
        EXPECT_EQ(plain::read(refused), std::nullopt) << refused;
}

std::string printed(const char* format, int digits, double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, digits, v);
    return buf;
}

// Random values of every magnitude: the forms are printf's in the C locale, and each
// shortest form reads back as its value.
void expectPrintfsForms(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::ldexp(unit(rng), static_cast<int>(rng() % 140) - 70);
        const int digits = static_cast<int>(rng() % 12);
        ASSERT_EQ(plain::fixed(v, digits), printed("%.*f", digits, v)) << v;
        ASSERT_EQ(plain::general(v, digits + 1), printed("%.*g", digits + 1, v)) << v;
        ASSERT_EQ(plain::read(plain::shortest(v)), v);
    }
}

TEST(PlainForms, ArePrintfsInTheCLocale) {
    std::mt19937_64 rng(3);
    expectPrintfsForms(rng);
}

// The user's locale switched for the C library while it lives; back to "C" after.
class UsersLocale {
  public:
    UsersLocale() { m_set = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr; }
    ~UsersLocale() { std::setlocale(LC_ALL, "C"); }
    UsersLocale(const UsersLocale&) = delete;
    UsersLocale& operator=(const UsersLocale&) = delete;
    bool set() const { return m_set; }

  private:
    bool m_set = false;
};

// Under our users' locale printf writes "2,5"; the files' forms do not change, and the
// fields' own formatting (the calculation's, printf's exponent form where its digits come
// from printf) shows the separator it is given, not the locale's.
TEST(PlainForms, NeverReadTheLocale) {
    const UsersLocale russian;
    ASSERT_TRUE(russian.set()) << "the locale ru_RU.UTF-8 is missing: scripts/install-deps.sh makes it";
    ASSERT_EQ(printed("%.*f", 1, 2.5), "2,5");
    EXPECT_EQ(plain::fixed(2.5, 1), "2.5");
    EXPECT_EQ(plain::trimmed(0.6, 6), "0.6");
    EXPECT_EQ(plain::general(1500, 3), "1.5e+03");
    EXPECT_EQ(plain::read("2.5"), 2.5);
    EXPECT_EQ(plain::read("2,5"), std::nullopt);
    const Separator dot(".");
    for (long double v : {1.5e20L, 123456789012345678.0L, 1e-7L, 1e4000L, 262.5L})
        EXPECT_EQ(std::string(formatGeneral(v, dot).view()).find(','), std::string::npos) << double(v);
    EXPECT_EQ(formatGeneral(1.5e20L, dot).view(), "1.5E20");
    EXPECT_EQ(readReal("2.5", dot), 2.5);
}

} // namespace
} // namespace torvanel
