#pragma once
// Numbers as files hold them: a full stop before the decimals, no grouping, never the
// locale's separator. Every number the program and its tools write into a file (SVG, DXF,
// CSV, JSON, projects, settings, session dumps) is formatted here, and a file's number is
// read here. std::to_chars and std::from_chars read no locale: the window runs with the
// C locale Qt sets from the user's environment, where printf would write "2,5" and strtod
// would stop at the full stop of "2.5".
// Texts for the reader (the window, the table report, the Russian CSV) turn the full stop
// into the decimal comma themselves.

#include <optional>
#include <string>
#include <string_view>

namespace torvanel::plain {

// The shortest text that reads back as the same double: "0.1", "2440", "1e-05".
std::string shortest(double v);

// A fixed number of decimals, rounded as printf's "%.*f" rounds: fixed(2.5, 2) is "2.50".
std::string fixed(double v, int decimals);

// At most that many decimals, trailing zeros and a bare point dropped: trimmed(2.5, 6) is
// "2.5", trimmed(3, 6) is "3"; a value that rounds to zero is "0", never "-0".
std::string trimmed(double v, int decimals);

// A whole number as an integer, anything else with that many decimals: wholeOr(290, 1) is
// "290", wholeOr(290.25, 1) is "290.2".
std::string wholeOr(double v, int decimals);

// That many significant digits as printf's "%.*g" writes them: general(1500, 3) is
// "1.5e+03", general(0.25, 3) is "0.25".
std::string general(double v, int significant);

// A number as these write it (a leading minus, a full stop, an exponent); none for any
// other text, a text with anything after the number, or a number out of a double's range.
std::optional<double> read(std::string_view text);

} // namespace torvanel::plain
