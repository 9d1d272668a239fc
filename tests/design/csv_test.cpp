// CSV: a cell quoted exactly when it holds the separator, a quote or a line break; the
// Russian form's byte-order mark, semicolons and decimal comma on numbers only; the cut
// list's rows as torvanel-cut's report has them.

#include "design/csv_writer.h"
#include "design/cut_list.h"
#include "design/cut_list_csv.h"
#include "tests/design/designs.h"

#include <gtest/gtest.h>

namespace torvanel::design {
namespace {

TEST(Csv, CellsAreQuotedAndNumbersFollowTheStyle) {
    struct Case {
        const char* text;
        CsvStyle style;
        const char* written;
    };
    const Case cases[]{
        {"plain", CsvStyle::Plain, "plain"},
        {"a,b", CsvStyle::Plain, "\"a,b\""},
        {"a;b", CsvStyle::Plain, "a;b"},
        {"a;b", CsvStyle::Russian, "\"a;b\""},
        {"a,b", CsvStyle::Russian, "a,b"},
        {"say \"hi\"", CsvStyle::Plain, "\"say \"\"hi\"\"\""},
        {"two\nlines", CsvStyle::Plain, "\"two\nlines\""},
        {"cr\r", CsvStyle::Russian, "\"cr\r\""},
        {"-12.5", CsvStyle::Plain, "-12.5"},
        {"-12.5", CsvStyle::Russian, "-12,5"},
        {"3.0e2", CsvStyle::Russian, "3,0e2"},
        {"1.2.3", CsvStyle::Russian, "1.2.3"}, // not a number: as it is
        {"T1.5", CsvStyle::Russian, "T1.5"},
        {"", CsvStyle::Russian, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvCell(c.text, c.style), c.written);
    }
    CsvWriter plain;
    plain.row({"a", "b,c"});
    plain.row(std::vector<std::string>{"1.5", ""});
    EXPECT_EQ(plain.take(), "a,\"b,c\"\n1.5,\n");
    CsvWriter russian(CsvStyle::Russian);
    russian.row({"a", "1.5"});
    EXPECT_EQ(russian.take(), "\xEF\xBB\xBF"
                              "a;1,5\n");
}

// A plain CSV written again for a Russian spreadsheet: quoted cells read whole (their
// commas, doubled quotes and line breaks), numbers with the decimal comma, a cell quoted
// only where the new separator or a quote needs it; the plain style gives the text back.
TEST(Csv, RestyledAsACsvReaderReadsIt) {
    const std::string plain = "f_hz,name,note\n"
                              "12.5,\"a, b\",\"say \"\"hi\"\"\"\n"
                              "-3e-05,\"two\nlines\",x;y\n"
                              "7,,\n";
    EXPECT_EQ(restyledCsv(plain, CsvStyle::Russian), "\xEF\xBB\xBF"
                                                     "f_hz;name;note\n"
                                                     "12,5;a, b;\"say \"\"hi\"\"\"\n"
                                                     "-3e-05;\"two\nlines\";\"x;y\"\n"
                                                     "7;;\n");
    EXPECT_EQ(restyledCsv(plain, CsvStyle::Plain), plain);
}

TEST(Csv, CutListAsTheReportHasIt) {
    const auto r = testing::resultOf(0, testing::kDesigns[0]);
    ASSERT_TRUE(r);
    const CutList list = cutList(*r);
    EXPECT_EQ(cutListCsv(list), "kind,name,value,first_mm,second_mm,count\n"
                                "part,\"Крышка, Дно\",,1108,284,2\n"
                                "part,\"№ 1, № 3\",,1108,320,2\n"
                                "part,№ 2,,248,320,1\n"
                                "part,№ 4,,133,320,1\n"
                                "part,№ 5,,957,320,1\n");
    EXPECT_EQ(cutListCsv(list, CsvStyle::Russian), "\xEF\xBB\xBF"
                                                   "kind;name;value;first_mm;second_mm;count\n"
                                                   "part;Крышка, Дно;;1108;284;2\n"
                                                   "part;№ 1, № 3;;1108;320;2\n"
                                                   "part;№ 2;;248;320;1\n"
                                                   "part;№ 4;;133;320;1\n"
                                                   "part;№ 5;;957;320;1\n");
}

} // namespace
} // namespace torvanel::design
