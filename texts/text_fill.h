#pragma once
// Filling a text's numbered places (%1, %2, ...) with values: every text library
// header brings it, as texts::fill().

#include <initializer_list>
#include <string>
#include <string_view>

namespace torvanel::texts {

// A template with its places %1 ... %9 filled in order; a place with no value stays.
inline std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace torvanel::texts
