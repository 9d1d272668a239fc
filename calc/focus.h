#pragma once
// The order of focus events. When the focus moves from A to B: the exit handler of A,
// then those of the groups that hold A but not B, innermost first; then the enter
// handlers of the groups that hold B but not A, outermost first, and last that of B.
// A handler that moves the focus itself cuts the rest of the move short; the new
// move starts from the point the first one had reached, so no exit runs twice.

#include "calc/controls.h"

#include <cstdint>

namespace torvanel {

class FocusHandlers {
  public:
    virtual void runExit(Ctl c) = 0;
    virtual void runEnter(Ctl c) = 0;

  protected:
    ~FocusHandlers() = default;
};

class FocusSequence {
  public:
    explicit FocusSequence(FocusHandlers& handlers) : m_handlers(handlers) {}

    // Runs the move to target from the point reached.
    void moveTo(Ctl target);
    // After a fault has ended a move: the control that holds the focus is the point
    // reached, without running any further handler.
    void settle() { m_point = m_target; }

    // The innermost control or container whose exit has not run yet.
    Ctl point() const { return m_point; }
    // The target of the latest move: the control holding the keyboard focus.
    Ctl target() const { return m_target; }

  private:
    FocusHandlers& m_handlers;
    Ctl m_point = Ctl::Form;
    Ctl m_target = Ctl::None;
    std::uint64_t m_moves = 0;
};

} // namespace torvanel
