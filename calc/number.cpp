/*
 * Turns field text into numbers and numbers into field text, with the decimal separator handed in
 * instead of taken from the process locale. Both real readers share one parser working in extended
 * precision; one then narrows the result to a double, the other only asks whether there was a
 * value. Formatting first gets 15 digits and a decimal exponent, by exact scaling where the
 * rounding is certain and by printf otherwise, then lays them out.
 */
#include "calc/number.h"

#include "calc/decimal_separator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace torvanel {

// Text beyond the 127 bytes is dropped silently. The length never exceeds the capacity, so the
// subtraction cannot wrap and the terminator has its byte.
void ShortText::append(std::string_view s) {
    std::size_t n = std::min(s.size(), kCapacity - m_len);
    std::memcpy(m_buf + m_len, s.data(), n);
    m_len += n;
    m_buf[m_len] = '\0';
}

Separator::Separator(std::string_view s) {
    // A name of 8 bytes or more is ignored like an empty one. An empty separator would match
    // everywhere in parseReal and make blank text read as 0.
    if (s.empty() || s.size() >= sizeof m_buf) return; // keep the full stop
    std::memcpy(m_buf, s.data(), s.size());
    m_len = s.size();
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^0 .. 10^19, every one exact in a 64-bit mantissa.
constexpr std::array<Ext, 20> kPowersOfTen = [] {
    std::array<Ext, 20> p{};
    Ext v = 1;
    for (Ext& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// The 15 significant digits of a magnitude in the fixed range, without printf: the
// magnitude scaled by an exact power of ten and rounded to an integer. Declines (and
// printf decides) when the scaled value lies so near a half that the one rounding of
// the scaling could tip it, or when the magnitude is outside 10^-4 .. 10^15.
bool fixedDigits(Ext v, char (&digits)[16], int& count, int& e) {
    if (v >= 1e15L) return false;
    if (v >= 1) {
        e = 1;
        while (e < 15 && v >= kPowersOfTen[e])
            ++e;
    } else if (v >= 0.1L) {
        e = 0;
    } else if (v >= 0.01L) {
        e = -1;
    } else if (v >= 0.001L) {
        e = -2;
    } else if (v >= 0.0001L) {
        e = -3;
    } else {
        return false;
    }
    // Shifts the first significant digit to the 10^14 place: 1108 has e = 4, so it is multiplied
    // by 10^11 to 110800000000000.
    const Ext scaled = v * kPowersOfTen[15 - e];
    if (!(scaled >= 1e14L && scaled < 1e15L)) return false; // a boundary misjudged: let printf do it
    const Ext frac = scaled - std::floor(scaled);
    if (frac > 0.49L && frac < 0.51L) return false;
    const Ext rounded = std::rint(scaled);
    // Rounding can carry into a sixteenth digit, as 9.9999999999999999 does; the exponent would
    // then be one too small.
    if (rounded >= 1e15L) return false;
    auto r = std::to_chars(digits, digits + 15, static_cast<std::uint64_t>(rounded));
    count = static_cast<int>(r.ptr - digits);
    return count == 15;
}

// The C locale for strtold_l: the text handed over always uses a full stop.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Checks the syntax of a real and converts it in extended precision.
std::optional<Ext> parseReal(std::string_view t, const Separator& sep) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ')
        ++i;

    char sign = 0;
    if (i < n && (t[i] == '+' || t[i] == '-')) sign = t[i++];

    const std::size_t intStart = i;
    while (i < n && isDigit(t[i]))
        ++i;
    const std::string_view intDigits = t.substr(intStart, i - intStart);

    bool hasSep = false;
    std::string_view fracDigits;
    const std::string_view s = sep.view();
    if (t.substr(i, s.size()) == s) {
        hasSep = true;
        i += s.size();
        const std::size_t fracStart = i;
        while (i < n && isDigit(t[i]))
            ++i;
        fracDigits = t.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty() && !hasSep) return std::nullopt;

    char expSign = 0;
    std::string_view expDigits;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) expSign = t[i++];
        const std::size_t expStart = i;
        while (i < n && isDigit(t[i]))
            ++i;
        expDigits = t.substr(expStart, i - expStart);
    }
    while (i < n && t[i] == ' ')
        ++i;
    if (i != n) return std::nullopt;

    // Up to 18 digits and no exponent: the digits as an integer divided by an exact
    // power of ten is one correctly rounded operation, the same value strtold gives.
    if (expDigits.empty() && intDigits.size() + fracDigits.size() <= 18) {
        // Eighteen digits stay below 10^18, so the integer cannot overflow and the power index
        // stays inside the table. "2,75" becomes 275 / 100, and a lone separator 0 / 1.
        std::uint64_t mantissa = 0;
        for (char c : intDigits)
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        for (char c : fracDigits)
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        Ext v = static_cast<Ext>(mantissa) / kPowersOfTen[fracDigits.size()];
        return sign == '-' ? -v : v;
    }

    // Rebuild the number in the C form: sign, digits, full stop, digits, exponent.
    char local[128];
    std::string heap;
    // The 8 covers the sign, the added zero, the full stop, the e, the exponent sign and the
    // terminator, with two bytes over.
    const std::size_t need = 8 + intDigits.size() + fracDigits.size() + expDigits.size();
    char* buf = local;
    if (need > sizeof local) {
        heap.resize(need);
        buf = heap.data();
    }
    char* p = buf;
    if (sign) *p++ = sign;
    if (intDigits.empty()) *p++ = '0';
    p = std::copy(intDigits.begin(), intDigits.end(), p);
    *p++ = '.';
    p = std::copy(fracDigits.begin(), fracDigits.end(), p);
    if (!expDigits.empty()) {
        *p++ = 'e';
        if (expSign) *p++ = expSign;
        p = std::copy(expDigits.begin(), expDigits.end(), p);
    }
    *p = '\0';

    errno = 0;
    Ext v = strtold_l(buf, nullptr, cLocale());
    // Overflow comes back as an infinity and is refused; underflow comes back as zero or a
    // denormal and passes.
    if (std::isinf(v)) return std::nullopt;
    return v;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<double> readReal(std::string_view text, const Separator& sep) {
    auto v = parseReal(text, sep);
    // The range is tested before the cast, because converting a value beyond double's range would
    // be undefined.
    if (!v || *v > DBL_MAX || *v < -DBL_MAX) return std::nullopt;
    return static_cast<double>(*v);
}

bool readsAsNumber(std::string_view text, const Separator& sep) {
    return parseReal(text, sep).has_value();
}

std::optional<std::int32_t> readInt(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ')
        ++i;

    std::int64_t v = 0;
    if (i < n && (t[i] == '$' || t[i] == 'x' || t[i] == 'X' ||
                  (t[i] == '0' && i + 1 < n && (t[i + 1] == 'x' || t[i + 1] == 'X')))) {
        i += t[i] == '0' ? 2 : 1;
        if (i == n) return std::nullopt;
        for (; i < n; ++i) {
            int d = hexValue(t[i]);
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
            // Checked after every digit, so v never outgrows its 64 bits; "$80000000" is refused
            // instead of wrapping to a negative number.
            if (v > INT32_MAX) return std::nullopt;
        }
        return static_cast<std::int32_t>(v);
    }

    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == n) return std::nullopt;
    for (; i < n; ++i) {
        if (!isDigit(t[i])) return std::nullopt;
        v = v * 10 + (t[i] - '0');
        // Lets 2147483648 through for now, because with a minus sign it is the smallest valid
        // integer; without one the check after the loop refuses it.
        if (v > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

ShortText formatGeneral(Ext v, const Separator& sep) {
    ShortText out;
    // Negative zero compares equal too, so it shows without a sign.
    if (v == 0) {
        out.push('0');
        return out;
    }
    if (v < 0) {
        out.push('-');
        v = -v;
    }
    // 15 significant digits d1..d15 and the exponent e: magnitude = 0.d1d2... x 10^e
    char digits[16];
    int count = 0;
    int e = 0;
    if (!fixedDigits(v, digits, count, e)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.14Le", v); // d.dddddddddddddde±x
        count = 0;
        const char* p = buf;
        // Takes digits only, so whichever decimal point the process locale makes snprintf write is
        // skipped.
        for (; *p && *p != 'e'; ++p)
            if (isDigit(*p)) digits[count++] = *p;
        // printf puts one digit before the point and this form puts none, hence the + 1: 1.5e+20
        // gives e = 21.
        e = std::atoi(p + 1) + 1;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const std::string_view all(digits, count);
    if (e >= -3 && e <= 15) {
        // 0.05 is digit 5 with e = -1: a zero, the separator, one more zero, then the 5.
        if (e <= 0) {
            out.push('0');
            out.append(sep.view());
            for (int k = 0; k < -e; ++k)
                out.push('0');
            out.append(all);
        } else {
            // 2440 has kept only the digits 244 with e = 4, so the missing place is filled with a
            // zero; 2.5 has e = 1 and leaves its 5 for after the separator.
            for (int k = 0; k < e; ++k)
                out.push(k < count ? digits[k] : '0');
            if (count > e) {
                out.append(sep.view());
                out.append(all.substr(e));
            }
        }
    } else {
        out.push(digits[0]);
        if (count > 1) {
            out.append(sep.view());
            out.append(all.substr(1));
        }
        out.push('E');
        char exp[12];
        // The exponent goes back to one digit before the separator: 0.00001 has e = -4 and ends in
        // E-5.
        auto r = std::to_chars(exp, exp + sizeof exp, e - 1);
        out.append(std::string_view(exp, static_cast<std::size_t>(r.ptr - exp)));
    }
    return out;
}

ShortText formatInt(std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return ShortText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

std::string withSeparator(std::string text, std::string_view from, std::string_view to) {
    if (from == to || from.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains the original
    // cannot be replaced again without end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace torvanel
