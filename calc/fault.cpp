/*
 * Picks the error-box text that belongs to a fault's kind.
 */
#include "calc/fault.h"

#include "texts/calc_texts.h"

namespace torvanel {

// The text must be null-terminated, because what() hands out its data pointer as a C string.
std::string_view ArithmeticFault::text() const noexcept {
    switch (m_kind) {
    case FaultKind::DivisionByZero:
        return texts::kDivisionByZero;
    case FaultKind::Overflow:
        return texts::kOverflow;
    case FaultKind::Invalid:
        return texts::kInvalid;
    case FaultKind::IntegerOverflow:
        return texts::kIntegerOverflow;
    }
    return texts::kInvalid;
}

} // namespace torvanel
