// The title of a refused copy's box comes from the program file's name.

#include "app/refusal.h"

#include <gtest/gtest.h>

namespace {

TEST(RefusalTitle, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase) {
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"/work/main/build/bin/torvanel", "torvanel"},
        {"/opt/CALC.EXE", "Calc"},
        {"TORVANEL", "Torvanel"},
        {"/usr/bin/my.tool.v2", "my"},
        {"/home/a.b/prog", "prog"},              // dots in the folder do not count
        {"/usr/bin/ТОРВАНЕЛЬ.bin", "Торванель"}, // not only ASCII
        {"/usr/bin/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(torvanel::app::defaultTitle(QString::fromUtf8(c.file)), QString::fromUtf8(c.title))
            << c.file;
}

} // namespace
