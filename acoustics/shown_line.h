#pragma once
// The line the response is computed for, as the main window shows it: one driver's cone
// area (EdSd), the number of drivers (SpEdNs), the port's cross-section (EdPS) and the
// port's length (EdPLen). The response page, the tuning match and torvanel-cut read it
// here, from the fields as the calculation left them (the page, without a calculation,
// from the fields as they stand).
//
// The fields, not the box: the length is the box's own (the calculation reads its port
// length from EdPLen as a whole number), but EdPS shows the cross-section rounded to a
// whole cm² (122 × 320 mm is 390.4 cm², shown as 390), and the straight line is
// computed with the area the window shows. The line as drawn takes its area and length
// from the box itself (DrawnLine::of).

#include "acoustics/line.h"
#include "calc/calculator.h"
#include "calc/memory_window.h"
#include "calc/number.h"

#include <optional>
#include <string_view>

namespace torvanel::acoustics {

// The four fields, in the order they are read.
enum class LineField { ConeArea, Drivers, LineArea, LineLength };

struct LineFields {
    std::string_view coneArea;   // EdSd: cone area of one driver, cm²
    std::string_view drivers;    // SpEdNs: number of drivers
    std::string_view lineArea;   // EdPS: line cross-section, cm²
    std::string_view lineLength; // EdPLen: line length, mm
};

// The line, or the first field that does not read as a positive number.
struct ShownLine {
    std::optional<Line> line;
    LineField unread = LineField::ConeArea; // without a line: the field that did not read
};

ShownLine shownLine(const LineFields& fields, const Separator& sep);
// The line the in-memory window shows, read with the calculation's separator.
ShownLine shownLine(const MemoryWindow& window, const Calculator& calc);

} // namespace torvanel::acoustics
