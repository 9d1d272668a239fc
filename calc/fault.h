#pragma once
// Arithmetic faults. A fault ends the handler at the step where it happens; what the
// handler wrote before stays written. The fault travels as an exception up to the
// field write that started the handler, or to the event that did, where it is
// reported in the error box with its text.

#include <exception>
#include <string_view>

namespace torvanel {

enum class FaultKind {
    DivisionByZero, // x / 0 with x not zero
    Overflow,       // a value beyond the range of what is formed or stored
    Invalid,        // 0 / 0, square root of a negative, rounding beyond 64 bits
    IntegerOverflow // a panel size beyond the 32-bit range
};

class ArithmeticFault : public std::exception {
  public:
    explicit ArithmeticFault(FaultKind kind) : m_kind(kind) {}
    FaultKind kind() const noexcept { return m_kind; }
    // The text of the error box, full stop included.
    std::string_view text() const noexcept;
    const char* what() const noexcept override { return text().data(); }

  private:
    FaultKind m_kind;
};

} // namespace torvanel
