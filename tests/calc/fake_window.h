#pragma once
// The in-memory window and a user in front of it, for the calculation's tests.

#include "memory_window.h"

#include <string>
#include <string_view>

namespace torvanel::testing {

using FakeWindow = MemoryWindow;

// A user at the in-memory window: types, tabs and clicks the way the Qt window
// reports those actions to the calculation.
class User {
public:
    User(FakeWindow& w, Calculator& c) : m_w(w), m_c(c) {}

    // Focus moves by Tab or a click.
    void focus(Ctl c) {
        m_w.giveFocus(c);
        m_c.focusArrived(c);
    }
    // Replaces the whole text of the focused field in one edit (a paste over a selection).
    void paste(std::string text) {
        m_w.set(m_w.focused(), std::move(text));
        m_c.userEdited(m_w.focused());
    }
    // Types text key by key at the end of the focused field.
    void type(std::string_view text) {
        for (char ch : text) {
            m_w.set(m_w.focused(), m_w.str(m_w.focused()) + ch);
            m_c.userEdited(m_w.focused());
        }
    }
    // Enters a field, replaces its text and leaves it for the next one.
    void enter(Ctl field, std::string text) {
        focus(field);
        paste(std::move(text));
    }
    void clickCalc() {
        focus(Ctl::ButCalc);
        m_c.calcClicked();
    }

private:
    FakeWindow& m_w;
    Calculator& m_c;
};

} // namespace torvanel::testing
