#pragma once
// Reading and showing numbers the way the fields of the window do.
//
// The decimal separator is the one the user's locale names; the window hands it in.
// Reading never allocates for texts of ordinary length, and a formatted number is
// returned in a small fixed buffer.

#include "calc/arith.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvanel {

// A short text held in place: formatted numbers and the cut list's lines.
class ShortText {
  public:
    static constexpr std::size_t kCapacity = 127;
    ShortText() = default;
    explicit ShortText(std::string_view s) { append(s); }
    void append(std::string_view s);
    void push(char c) { append(std::string_view(&c, 1)); }
    std::string_view view() const { return {m_buf, m_len}; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return m_len; }

  private:
    char m_buf[kCapacity + 1]{};
    std::size_t m_len = 0;
};

// The decimal separator of the user's locale (UTF-8; a full stop when the locale names none).
class Separator {
  public:
    Separator() = default;
    explicit Separator(std::string_view s);
    std::string_view view() const { return {m_buf, m_len}; }

  private:
    char m_buf[8] = {'.'};
    std::size_t m_len = 1;
};

// Reads a real: leading blanks, optional sign, digits, optional separator and digits,
// optional exponent (E or e, optional sign, digits; none means 0), trailing blanks.
// At least one digit or the separator between the sign and the exponent. Fails on
// anything else and on a number beyond the range of an 8-byte real; a number too
// small becomes 0 or a denormal.
std::optional<double> readReal(std::string_view text, const Separator& sep);

// The same syntax, but only the extended range limits the value: used where a field
// is read merely to learn whether it holds a number.
bool readsAsNumber(std::string_view text, const Separator& sep);

// Reads a 32-bit signed integer: leading blanks, then an optional sign and decimal
// digits, or (without a sign) a hexadecimal number after "$", "0x" or "x"; nothing
// after the last digit.
std::optional<std::int32_t> readInt(std::string_view text);

// The general real format: 15 significant digits, fixed notation from 0.0001 up to
// below 10^15, scientific notation ("1E-5", "1,5E20") beyond.
ShortText formatGeneral(Ext v, const Separator& sep);

// Decimal digits of an integer with a leading minus sign when negative.
ShortText formatInt(std::int64_t v);

} // namespace torvanel
