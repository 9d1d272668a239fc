// The tuning match's search runs the main window's calculation in memory, from the
// entries of the calculation on show, for each length it tries; the length found is then
// entered in the main window as the user would enter it, and the main window calculates
// again.

#include "tuning_match.h"

#include "calculator.h"
#include "design_box.h"
#include "design_host.h"
#include "drawn_line.h"
#include "line.h"
#include "memory_window.h"
#include "messages.h"
#include "number.h"
#include "qtext.h"
#include "tuning.h"
#include "windows_texts.h"

#include <cmath>
#include <memory>
#include <string>

namespace torvanel {
namespace {

namespace ac = acoustics;

// The entries of kEntries as the calculation on show had them, with their texts.
struct Replay {
    std::vector<std::pair<Ctl, std::string>> entries;
    int layout = 0;
    std::string separator;
};

// The box the main window would calculate from the replayed entries with EdWLen set to
// the given length; the cone area and driver count as the window left them.
struct Calculated {
    std::optional<BoxResult> box;
    std::string coneArea, drivers;
};

Calculated calculateWith(const Replay& r, double quarterWaveMm) {
    MemoryWindow w;
    Calculator calc(w);
    calc.setDecimalSeparator(r.separator);
    calc.FormCreate();
    calc.windowShown();
    WindowUser user(w, calc);
    const std::string length = std::to_string(std::llround(quarterWaveMm));
    for (Ctl c : kTabOrder) {
        if (c == Ctl::ButCalc) break;
        user.focus(c);
        if (c == Ctl::EdWLen) {
            user.paste(length);
            continue;
        }
        for (const auto& [field, text] : r.entries)
            if (field == c) user.paste(text);
    }
    if (r.layout != 0) {
        w.setActivePage(r.layout);
        calc.pageSelected(r.layout);
    }
    user.clickCalc();
    // A raised port height asks for a second press, as the user gives it.
    if (!calc.lastResult() && w.focused() == Ctl::EdPWid) user.clickCalc();
    Calculated out;
    if (w.takeShown().empty()) out.box = calc.lastResult();
    out.coneArea = w.str(Ctl::EdSd);
    out.drivers = w.str(Ctl::SpEdNs);
    return out;
}

} // namespace

TuningMatch::TuningMatch(DesignHost& host, QWidget& window, MessagePresenter& messages)
    : m_host(host), m_window(window), m_messages(messages) {}

void TuningMatch::run(const MatchInputs& inputs, const std::vector<QString>& calculatedEntries) {
    const Separator sep = m_host.calculation().separator();
    const std::optional<double> target = readReal(m_host.entryText(Ctl::EdPHz).toStdString(), sep);
    std::optional<double> start;
    Replay replay;
    replay.layout = m_host.layoutPage();
    replay.separator = std::string(sep.view());
    for (std::size_t i = 0; i < std::size(kCalculationEntries); ++i) {
        replay.entries.emplace_back(kCalculationEntries[i], calculatedEntries.at(i).toStdString());
        if (kCalculationEntries[i] == Ctl::EdWLen) start = readReal(replay.entries.back().second, sep);
    }
    if (!target || !(*target > 0) || !start || !(*start > 0)) return;

    const ac::TuningOf tuningOf = [&](double quarterWaveMm) -> std::optional<double> {
        const Calculated c = calculateWith(replay, quarterWaveMm);
        if (!c.box) return std::nullopt;
        try {
            const std::optional<ac::DrawnLine> drawn = ac::DrawnLine::of(*c.box);
            if (!drawn) return std::nullopt;
            const std::optional<double> cone = readReal(c.coneArea, sep);
            const std::optional<std::int64_t> drivers = readInt(c.drivers);
            ac::Line line;
            line.coneAreaCm2 = cone && *cone > 0 ? *cone : 1;
            line.drivers = drivers && *drivers > 0 ? static_cast<int>(*drivers) : 1;
            line.lineAreaCm2 = double(c.box->portWidth) * c.box->portHeight / 100;
            line.lineLengthMm = c.box->portLength;
            ac::LineModel model;
            model.drawn = std::make_shared<const ac::DrawnLine>(*drawn);
            model.fill = inputs.fill;
            return ac::ModelledLine(line, model, inputs.lossNpPerM).tuningHz();
        } catch (...) {
            return std::nullopt;
        }
    };
    const ac::TuningMatch match = ac::matchTuning(*target, *start, tuningOf);
    if (!match.matched) {
        const auto figure = [&](double v, int decimals) {
            return QString::number(v, 'f', decimals).replace(u'.', qtext(sep.view()));
        };
        reportFailure(qtext(texts::kTuningNotMatched)
                          .arg(m_host.entryText(Ctl::EdPHz), figure(match.quarterWaveMm, 0),
                               figure(match.tuningHz, 1)));
        return;
    }
    // Entered as the user would: the main window's handlers run, the port length follows,
    // and the calculation runs again.
    m_host.enterAsUser(Ctl::EdWLen, QString::number(std::llround(match.quarterWaveMm)));
    m_host.calculate();
}

void TuningMatch::reportFailure(const QString& text) {
    m_messages.show(&m_window, kAppTitle, text, MessageIcon::Error);
}

} // namespace torvanel
