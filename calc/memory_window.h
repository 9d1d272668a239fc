#pragma once
// A main window held in memory: the texts of the fields, the value labels, the focus,
// the messages shown and the print state, following the same rules as the Qt window
// (a handler's write runs no window-side handler; the focus moves at once). The
// command-line tools and the tests calculate through it.

#include "calc/calculator.h"
#include "calc/startup.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvanel {

struct Shown {
    enum Kind { Message, Error } kind;
    std::string text;
    bool operator==(const Shown&) const = default;
};

class MemoryWindow : public WindowOps {
  public:
    MemoryWindow() {
        for (const startup::StartText& s : startup::kStartTexts)
            m_text[idx(s.field)] = std::string(s.text);
        for (const PageLabels& p : kPageLabels)
            for (int n = p.lid; n < p.firstPanel + p.panels; ++n)
                m_labels[n] = "Label" + std::to_string(n);
    }

    std::string_view text(Ctl field) const override { return m_text[idx(field)]; }
    void replaceText(Ctl field, std::string_view text) override {
        m_text[idx(field)] = std::string(text);
        ++m_writes[idx(field)];
    }
    std::string_view labelText(int n) const override { return m_labels.at(n); }
    void setLabelText(int n, std::string_view text) override { m_labels.at(n) = std::string(text); }
    void setRatioLook(RatioColour colour, std::string_view hint) override {
        m_ratioColour = colour;
        m_ratioHint = std::string(hint);
    }
    void giveFocus(Ctl c) override {
        m_focus = c;
        m_events.push_back("focus " + std::string(ctlName(c)));
    }
    void message(std::string_view text) override {
        m_shown.push_back({Shown::Message, std::string(text)});
        m_events.push_back("message");
    }
    void errorReport(std::string_view text) override { m_shown.push_back({Shown::Error, std::string(text)}); }
    void setPrintEnabled(bool enabled) override { m_print = enabled; }
    int activePage() const override { return m_page; }

    // ---- state for the tests ----
    const std::string& str(Ctl c) const { return m_text[idx(c)]; }
    void set(Ctl c, std::string t) { m_text[idx(c)] = std::move(t); } // no handler at all
    int writes(Ctl c) const { return m_writes[idx(c)]; }
    const std::string& label(int n) const { return m_labels.at(n); }
    Ctl focused() const { return m_focus; }
    RatioColour ratioColour() const { return m_ratioColour; }
    const std::string& ratioHint() const { return m_ratioHint; }
    bool printEnabled() const { return m_print; }
    std::vector<Shown> takeShown() { return std::exchange(m_shown, {}); }
    void setActivePage(int p) { m_page = p; }
    // Focus moves and messages in the order they happened.
    std::vector<std::string> takeEvents() { return std::exchange(m_events, {}); }

  private:
    static int idx(Ctl c) { return static_cast<int>(c); }

    std::array<std::string, kCtlCount> m_text{};
    std::array<int, kCtlCount> m_writes{};
    std::map<int, std::string> m_labels;
    RatioColour m_ratioColour = RatioColour::Window;
    std::string m_ratioHint;
    Ctl m_focus = Ctl::None;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_events;
    bool m_print = false;
    int m_page = 0;
};

// A user at the in-memory window: tabs, clicks, types and pastes, reported to the
// calculation the way the Qt window reports those actions.
class WindowUser {
  public:
    WindowUser(MemoryWindow& w, Calculator& c) : m_w(w), m_c(c) {}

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
    MemoryWindow& m_w;
    Calculator& m_c;
};

} // namespace torvanel
