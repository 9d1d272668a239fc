#include "calc/focus.h"

namespace torvanel {

void FocusSequence::moveTo(Ctl target) {
    const std::uint64_t move = ++m_moves;
    m_target = target;

    // Exits: the point reached climbs out of everything that does not hold the target.
    while (m_point != Ctl::Form && m_point != Ctl::None && !contains(m_point, target)) {
        Ctl left = m_point;
        m_point = parentOf(left);
        m_handlers.runExit(left);
        if (m_moves != move) return; // a handler moved the focus: this move is over
    }

    // Enters: from the point reached down to the target, outermost first.
    while (m_point != target) {
        Ctl next = target;
        while (parentOf(next) != m_point)
            next = parentOf(next);
        m_point = next;
        m_handlers.runEnter(next);
        if (m_moves != move) return;
    }
}

} // namespace torvanel
