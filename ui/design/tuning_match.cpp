// The tuning match's search runs the main window's calculation in memory, from the
// entries of the calculation on show, for each length it tries; the length found is then
// entered in the main window as the user would enter it, and the main window calculates
// again.

#include "ui/design/tuning_match.h"

#include "acoustics/drawn_line.h"
#include "acoustics/line.h"
#include "acoustics/shown_line.h"
#include "acoustics/tuning.h"
#include "calc/calculator.h"
#include "calc/memory_window.h"
#include "calc/number.h"
#include "calc/replay.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/messages.h"
#include "ui/common/qtext.h"
#include "ui/design/design_box.h"
#include "ui/design/design_host.h"

#include <cmath>
#include <memory>
#include <string>

namespace torvanel::ui {
namespace {

namespace ac = acoustics;

// The box the main window would calculate from the replayed entries with EdWLen set to
// the given length, and the line its fields then show.
struct Calculated {
    std::optional<BoxResult> box;
    std::optional<ac::Line> line;
};

Calculated calculateWith(ReplayEntries r, double quarterWaveMm) {
    std::erase_if(r.entries, [](const auto& e) { return e.first == Ctl::EdWLen; });
    r.entries.emplace_back(Ctl::EdWLen, std::to_string(std::llround(quarterWaveMm)));
    MemoryWindow w;
    Calculator calc(w);
    Calculated out;
    if (replayCalculation(w, calc, r) != ReplayEnd::Completed) return out;
    out.box = calc.lastResult();
    out.line = ac::shownLine(w, calc).line;
    return out;
}

} // namespace

TuningMatch::TuningMatch(DesignHost& host, QWidget& window, MessagePresenter& messages)
    : m_host(host), m_window(window), m_messages(messages) {}

void TuningMatch::run(const MatchInputs& inputs, const std::vector<QString>& calculatedEntries,
                      const LineTexts& calculated) {
    if (!calculated.box) return;
    const Separator sep = m_host.calculation().separator();
    // The target as the calculation on show read it.
    const double target = calculated.box->targetHz;
    std::optional<double> start;
    ReplayEntries replay;
    replay.layout = m_host.layoutPage();
    replay.separator = std::string(sep.view());
    for (std::size_t i = 0; i < std::size(kCalculationEntries); ++i) {
        replay.entries.emplace_back(kCalculationEntries[i], calculatedEntries.at(i).toStdString());
        if (kCalculationEntries[i] == Ctl::EdWLen) start = readReal(replay.entries.back().second, sep);
    }
    if (!(target > 0) || !start || !(*start > 0)) return;

    const ac::TuningOf tuningOf = [&](double quarterWaveMm) -> std::optional<double> {
        const Calculated c = calculateWith(replay, quarterWaveMm);
        if (!c.box || !c.line) return std::nullopt;
        try {
            const std::optional<ac::DrawnLine> drawn = ac::DrawnLine::of(*c.box);
            if (!drawn) return std::nullopt;
            ac::LineModel model;
            model.drawn = std::make_shared<const ac::DrawnLine>(*drawn);
            model.fill = inputs.fill;
            return ac::ModelledLine(*c.line, model, inputs.lossNpPerM).tuningHz();
        } catch (...) {
            return std::nullopt;
        }
    };
    const ac::TuningMatch match = ac::matchTuning(target, *start, tuningOf);
    if (!match.matched) {
        const auto figure = [&](double v, int decimals) {
            return builders::numberText(v, sep, builders::Digits::decimals(decimals));
        };
        reportFailure(qtext(texts::kTuningNotMatched)
                          .arg(QString::fromStdString(calculated.targetHz), figure(match.quarterWaveMm, 0),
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

} // namespace torvanel::ui
