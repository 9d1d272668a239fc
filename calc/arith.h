#pragma once
// Checked arithmetic with a 64-bit mantissa. Every expression of the calculation is
// carried in long double (x87 extended precision on x86-64); what is stored into a
// working value or a real local is rounded to an 8-byte double. Faults are detected
// by explicit checks, never by hardware traps.

#include "calc/fault.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace torvanel {

using Ext = long double;

static_assert(std::numeric_limits<Ext>::digits == 64, "the calculation needs a 64-bit mantissa");

inline constexpr Ext kPi = 3.14159265358979323846264338327950288L;

[[noreturn]] inline void fault(FaultKind kind) {
    throw ArithmeticFault(kind);
}

inline Ext checked(Ext r) {
    if (std::isinf(r)) fault(FaultKind::Overflow);
    return r;
}

inline Ext add(Ext a, Ext b) {
    return checked(a + b);
}
inline Ext sub(Ext a, Ext b) {
    return checked(a - b);
}
inline Ext mul(Ext a, Ext b) {
    return checked(a * b);
}

inline Ext div(Ext a, Ext b) {
    if (b == 0) fault(a == 0 ? FaultKind::Invalid : FaultKind::DivisionByZero);
    return checked(a / b);
}

// The square root, as the calculation writes it: the power 0.5 of a base that must
// not be negative; a base of exactly 0 gives 0.
inline Ext sqrtOf(Ext a) {
    if (a < 0) fault(FaultKind::Invalid);
    if (a == 0) return 0;
    return std::sqrt(a);
}

// Stores an extended value into an 8-byte real: a value beyond its range faults,
// one too small becomes a denormal or zero.
inline double store(Ext v) {
    double d = static_cast<double>(v);
    if (std::isinf(d)) fault(FaultKind::Overflow);
    return d;
}

// Nearest 64-bit integer, halves to the even neighbour. Beyond the 64-bit range
// the rounding is an invalid operation.
inline std::int64_t roundEven(Ext v) {
    Ext r = std::rint(v); // the program always runs with round-to-nearest-even
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) fault(FaultKind::Invalid);
    return static_cast<std::int64_t>(r);
}

// A whole number of millimetres of the cut list: it must fit 32 bits.
inline std::int32_t toInt32(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) fault(FaultKind::IntegerOverflow);
    return static_cast<std::int32_t>(v);
}

} // namespace torvanel
