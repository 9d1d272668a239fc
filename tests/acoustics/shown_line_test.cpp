// The line as the main window's fields show it: the first field that does not read is
// named, and the cross-section is the one the window shows, not the box's exact one.
#include "acoustics/shown_line.h"
#include "calc/memory_window.h"
#include "calc/replay.h"

#include <gtest/gtest.h>

namespace torvanel::acoustics {
namespace {

TEST(ShownLine, ReadsTheFourFieldsOrNamesTheFirstThatDoesNot) {
    struct Case {
        LineFields fields;
        std::optional<LineField> unread; // none: the line reads
    } cases[] = {
        {{"490", "2", "390", "1948"}, std::nullopt},
        {{"367,5", "1", "0,5", "12"}, std::nullopt},
        {{"", "2", "390", "1948"}, LineField::ConeArea},
        {{"0", "x", "", ""}, LineField::ConeArea},
        {{"490", "1,0", "390", "1948"}, LineField::Drivers}, // a count is whole
        {{"490", "0", "390", "1948"}, LineField::Drivers},
        {{"490", "2", "-390", "1948"}, LineField::LineArea},
        {{"490", "2", "390", "1948.0"}, LineField::LineLength}, // the window's separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields.coneArea) + " | " + std::string(c.fields.drivers) + " | " +
                     std::string(c.fields.lineArea) + " | " + std::string(c.fields.lineLength));
        const ShownLine shown = shownLine(c.fields, Separator(","));
        EXPECT_EQ(shown.line.has_value(), !c.unread);
        if (c.unread) {
            EXPECT_EQ(shown.unread, *c.unread);
        }
    }
    const Line line = *shownLine({"367,5", "2", "0,5", "12"}, Separator(",")).line;
    EXPECT_DOUBLE_EQ(line.coneAreaCm2, 367.5);
    EXPECT_EQ(line.drivers, 2);
    EXPECT_DOUBLE_EQ(line.lineAreaCm2, 0.5);
    EXPECT_DOUBLE_EQ(line.lineLengthMm, 12);
}

TEST(ShownLine, TheCrossSectionIsTheOneShownAndTheLengthTheBoxs) {
    // The first box: 122 x 320 mm is 390.4 cm², which EdPS shows as 390; the port
    // length the box was sized with is the one EdPLen shows.
    const ReplayEntries in{{{Ctl::EdDcorz, "300"},
                            {Ctl::EdDmont, "250"},
                            {Ctl::EdHmont, "100"},
                            {Ctl::EdPHz, "42,68"},
                            {Ctl::EdRatio, "0,75"},
                            {Ctl::EdPHei, "320"}},
                           0,
                           ","};
    MemoryWindow w;
    Calculator calc(w);
    ASSERT_EQ(replayCalculation(w, calc, in), ReplayEnd::Completed);
    const BoxResult& box = *calc.lastResult();
    const Line line = *shownLine(w, calc).line;
    EXPECT_DOUBLE_EQ(double(box.portWidth) * box.portHeight / 100, 390.4);
    EXPECT_DOUBLE_EQ(line.lineAreaCm2, 390);
    EXPECT_DOUBLE_EQ(line.lineLengthMm, box.portLength);
    EXPECT_DOUBLE_EQ(line.coneAreaCm2, 490);
    EXPECT_EQ(line.drivers, 1);
}

} // namespace
} // namespace torvanel::acoustics
