#pragma once
// A number's text moved from one decimal separator to another: a project's entries as
// saved and as a field shows them, or as torvanel-cut reads them (a full stop).

#include <string>
#include <string_view>

namespace torvanel {

// The text with every occurrence of one decimal separator replaced by another ("2,5" with
// "," for "." is "2.5"); unchanged when the two are the same or the first is empty.
std::string withSeparator(std::string text, std::string_view from, std::string_view to);

} // namespace torvanel
