/*
 * Walks UTF-8 text one code point at a time. The public functions share decode, which reports
 * malformed bytes with length 0; firstInvalid stops there, while the others step one byte on and
 * so pick up again at the next good character. That step is also what keeps their loops from
 * standing still. Nothing is kept between calls.
 */
#include "files/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <vector>

namespace torvanel::files::utf8 {
namespace {

// One code point decoded at s[i]: its value and its length in bytes; length 0 when the
// bytes there are not well-formed UTF-8.
struct Decoded {
    char32_t cp = 0;
    std::size_t len = 0;
};

// i must lie inside s. The lead byte gives the length and the top bits, and each following byte
// adds six: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
Decoded decode(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, and bytes above F4 only values beyond U+10FFFF,
    // so they fall through to the refusal.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + len > s.size()) return {};
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    // least is the smallest value that needs this many bytes, so E0 80 80, which decodes to 0, is
    // refused as overlong.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, len};
}

// The reverse of decode. It does not check cp, which must be a valid code point.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t fold(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20; // А..Я
    // These capitals lie 0x50 below their small letters, not 0x20: Ё is 0x0401 and ё is 0x0451.
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50; // Ѐ..Џ, Ё among them
    return cp;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// The marks and overrides that turn the direction of the text after them.
bool isBidiControl(char32_t cp) {
    return cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

bool isEscaped(char32_t cp) {
    return isControl(cp) || isBidiControl(cp);
}

// Four digits are enough, since the highest code point isEscaped picks out is U+2069.
void appendEscape(std::string& out, char32_t c) {
    char buf[16];
    if (c < 0x100)
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
    else
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
    out += buf;
}

} // namespace

std::optional<std::size_t> firstInvalid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        // This is the offset where the bad sequence starts, not of the byte that spoils it.
        if (d.len == 0) return i;
        i += d.len;
    }
    return std::nullopt;
}

std::string foldCase(std::string_view s) {
    std::string out;
    // Folding keeps each character's length in bytes, so this is the exact size.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        if (d.len == 0) {
            out += s[i++];
            continue;
        }
        append(out, fold(d.cp));
        i += d.len;
    }
    return out;
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const Decoded d = decode(s, i);
        i += d.len == 0 ? 1 : d.len;
    }
    return n;
}

std::u32string codePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        // A stray byte FF thus compares equal to a real U+00FF.
        out += d.len == 0 ? static_cast<char32_t>(static_cast<unsigned char>(s[i])) : d.cp;
        i += d.len == 0 ? 1 : d.len;
    }
    return out;
}

std::size_t editDistance(std::u32string_view a, std::u32string_view b) {
    // One row of the distance table is enough: after round i, row[j] is the distance between the
    // first i characters of a and the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1
    // to 2 1, so the answer is 1.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

bool hasControl(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        // Malformed bytes are passed over, so a caller that must refuse them needs firstInvalid as
        // well.
        if (d.len != 0 && isEscaped(d.cp)) return true;
        i += d.len == 0 ? 1 : d.len;
    }
    return false;
}

std::string printable(std::string_view s, std::size_t maxPoints) {
    std::string out;
    std::size_t points = 0;
    for (std::size_t i = 0; i < s.size(); ++points) {
        // Tested only while text remains, so a text of exactly maxPoints gets no "…". An escape
        // counts as one point, though it takes several characters in the result.
        if (points == maxPoints) {
            out += "…";
            break;
        }
        const Decoded d = decode(s, i);
        if (d.len != 0 && !isEscaped(d.cp)) {
            out.append(s.substr(i, d.len));
            i += d.len;
            continue;
        }
        // A malformed byte stands for itself; a control character for its code point.
        const char32_t c = d.len == 0 ? static_cast<unsigned char>(s[i]) : d.cp;
        if (c == U'\n')
            out += "\\n";
        else if (c == U'\t')
            out += "\\t";
        else if (c == U'\r')
            out += "\\r";
        else
            appendEscape(out, c);
        i += d.len == 0 ? 1 : d.len;
    }
    return out;
}

} // namespace torvanel::files::utf8
