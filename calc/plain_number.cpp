/*
 * Writes doubles as locale-free text through one shared conversion, which wholeOr bypasses for
 * integers, and reads such text back only when it is a number from end to end.
 */
#include "calc/plain_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace torvanel::plain {
namespace {

// Room for any double in fixed notation: 309 digits before the point, the decimals after.
template <typename... Format> std::string convert(double v, Format... format) {
    std::string out(400, '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), v, format...);
    // A text that does not fit the 400 characters comes back empty, not cut short.
    out.resize(r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - out.data()) : 0);
    return out;
}

} // namespace

std::string shortest(double v) {
    return convert(v);
}

std::string fixed(double v, int decimals) {
    return convert(v, std::chars_format::fixed, decimals);
}

std::string trimmed(double v, int decimals) {
    std::string s = fixed(v, decimals);
    // Without a point the zeros are part of the number: 100 with no decimals must not become 1.
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s.erase(0, 1);
    return s;
}

std::string wholeOr(double v, int decimals) {
    // The bound keeps the cast within long long and sends infinities to fixed().
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return fixed(v, decimals);
}

std::string general(double v, int significant) {
    return convert(v, std::chars_format::general, significant);
}

std::optional<double> read(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

} // namespace torvanel::plain
