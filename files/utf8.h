#pragma once
// UTF-8 text as the driver list, the measured curves and the project files meet it:
// checking it, folding letter case for searches (ASCII and Cyrillic), and making any
// bytes safe to quote in a message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvanel::files::utf8 {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF count as malformed); nullopt when all is well.
std::optional<std::size_t> firstInvalid(std::string_view s);

// s with every Latin and Cyrillic capital letter made small (A-Z, U+0400..U+042F with Ё),
// for comparing names without regard to case. Other characters, and bytes that are not
// well-formed UTF-8, stay as they are.
std::string foldCase(std::string_view s);

// The number of code points in s (a malformed byte counts as one).
std::size_t length(std::string_view s);

// The code points of s; a malformed byte stands for itself (its value 0x80..0xFF).
std::u32string codePoints(std::string_view s);

// The Levenshtein distance between two strings of code points.
std::size_t editDistance(std::u32string_view a, std::u32string_view b);

// True when s holds a control character (U+0000..U+001F, U+007F..U+009F) or a mark that
// turns the direction of the text (U+200E, U+200F, U+202A..U+202E, U+2066..U+2069): what a
// name may not hold.
bool hasControl(std::string_view s);

// s for quoting in a message: every character hasControl() finds written as an escape
// (\n, \t, \r by name, others \x1b, \x9b, \u202e) and malformed bytes as \xNN, cut to at
// most maxPoints code points with "…" after a cut.
std::string printable(std::string_view s, std::size_t maxPoints = 60);
inline constexpr std::size_t kWhole = static_cast<std::size_t>(-1); // printable(s, kWhole): no cut

} // namespace torvanel::files::utf8
