// Runs the calculation through an in-memory main window, as a user at the keyboard
// would: each field in tab order is entered, given its text in one edit, and left.
// The box and its cut list are the calculation's typed result.

#include "cut.h"
#include "memory_window.h"

#include <algorithm>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;

std::string_view faultName(std::string_view text) {
    if (text == texts::kDivisionByZero) return tx::kFaultDivisionByZero;
    if (text == texts::kOverflow) return tx::kFaultOverflow;
    if (text == texts::kIntegerOverflow) return tx::kFaultIntegerOverflow;
    return tx::kFaultInvalid;
}

bool isEntry(Ctl c) {
    return std::ranges::find(entryOptions(), c, &EntryOption::field) != entryOptions().end();
}

class Run {
  public:
    Run(const Options& options, Result& r) : m_options(options), m_r(r) {}

    const std::string* given(Ctl c) const {
        auto f = std::ranges::find(m_options.fields, c, &std::pair<Ctl, std::string>::first);
        return f == m_options.fields.end() ? nullptr : &f->second;
    }

    // Takes what the window showed; a fault is named by the entry whose field was being
    // left or edited (Ctl::None: the calculate command itself). False when anything was shown.
    bool collect(MemoryWindow& w, Ctl entry) {
        for (const Shown& s : w.takeShown()) {
            if (s.kind == Shown::Message) {
                m_r.messages.push_back(s.text);
                if (isEntry(w.focused())) {
                    const EntryOption& e = entryOption(w.focused());
                    m_r.messages.push_back(
                        texts::fill(tx::kMessageField, {"--" + std::string(e.name), e.text->what}));
                }
            } else if (entry == Ctl::None || !isEntry(entry)) {
                m_r.messages.push_back(texts::fill(tx::kFaultInCalculation, {faultName(s.text)}));
            } else {
                const EntryOption& e = entryOption(entry);
                const std::string* v = given(entry);
                m_r.messages.push_back(texts::fill(tx::kFaultAtEntry, {faultName(s.text), e.text->what,
                                                                       "--" + std::string(e.name),
                                                                       printable(v ? *v : w.str(entry))}));
            }
        }
        return m_r.messages.empty();
    }

  private:
    const Options& m_options;
    Result& m_r;
};

// The entry's text as a number, for telling whether the calculation changed it.
std::optional<double> valueOf(std::string_view text) {
    return readReal(text, Separator("."));
}

} // namespace

Result compute(const Options& options) {
    Result r;
    r.layout = options.layout;
    Run run(options, r);
    MemoryWindow w;
    Calculator calc(w);
    calc.setDecimalSeparator(".");
    calc.FormCreate();
    calc.windowShown();
    if (!run.collect(w, Ctl::None)) return r;

    WindowUser user(w, calc);
    Ctl previous = Ctl::None;
    for (Ctl c : kTabOrder) {
        if (c == Ctl::ButCalc) break;
        user.focus(c);
        if (!run.collect(w, previous)) return r;
        if (const std::string* text = run.given(c)) {
            user.paste(*text);
            if (!run.collect(w, c)) return r;
        }
        previous = c;
    }

    if (options.layout != 0) {
        w.setActivePage(options.layout);
        calc.pageSelected(options.layout);
        if (!run.collect(w, Ctl::None)) return r;
    }
    auto press = [&] {
        user.focus(Ctl::ButCalc);
        if (!run.collect(w, previous)) return false;
        previous = Ctl::None;
        calc.calcClicked();
        return run.collect(w, Ctl::None);
    };
    if (!press()) return r;
    if (!calc.lastResult() && w.focused() == Ctl::EdPWid) {
        // The port height was below the basket diameter: the window has raised it
        // and asks, by moving the focus, for a second press of the button.
        r.notes.push_back(texts::fill(tx::kPortHeightRaised, {printable(w.str(Ctl::EdDcorz))}));
        previous = Ctl::EdPWid;
        if (!press()) return r;
        if (!calc.lastResult() && w.focused() == Ctl::EdPWid) {
            // A fractional basket diameter: the field rounds the raised height down again.
            r.messages.push_back(texts::fill(
                tx::kPortHeightStillLow, {printable(w.str(Ctl::EdPHei)), printable(w.str(Ctl::EdDcorz))}));
            return r;
        }
    }
    if (!calc.lastResult()) {
        r.messages.push_back(std::string(tx::kNotCompleted));
        return r;
    }

    r.box = *calc.lastResult();
    r.cutList = design::cutList(r.box);
    r.quarterWave = w.str(Ctl::EdWLen);
    r.portArea = w.str(Ctl::EdPS);
    r.portHeight = w.str(Ctl::EdPHei);
    r.portWidth = w.str(Ctl::EdPWid);
    r.portLength = w.str(Ctl::EdPLen);
    for (const EntryOption& e : entryOptions()) {
        const std::string* text = run.given(e.field);
        r.entries.push_back({&e, text ? *text : std::string(), w.str(e.field)});
        if (!text) continue;
        const auto before = valueOf(*text), after = valueOf(w.str(e.field));
        if (e.kind == EntryOption::Kind::Whole && !before) {
            // A whole number the field reads in another notation ("$1F"): compare as read.
            const auto n = readInt(*text), m = readInt(w.str(e.field));
            if (n && m && *n == *m) continue;
        } else if (before && after && *before == *after) {
            continue;
        }
        r.notes.push_back(texts::fill(
            tx::kEntryChanged, {"--" + std::string(e.name), e.text->what, printable(*text), w.str(e.field)}));
    }
    r.ok = true;
    return r;
}

std::vector<Panel> panelsOf(const design::CutList& list) {
    std::vector<Panel> out;
    for (const design::CutPiece& p : list.pieces)
        out.push_back({p.name, p.panel.first, p.panel.second, 1});
    return out;
}

std::vector<std::string> uncuttablePanels(const std::vector<Panel>& panels) {
    std::vector<std::string> out;
    for (const Panel& p : panels)
        if (p.first <= 0 || p.second <= 0)
            out.push_back(
                texts::fill(tx::kUncuttable, {p.name, std::to_string(p.first), std::to_string(p.second)}));
    return out;
}

} // namespace torvanel::cut
