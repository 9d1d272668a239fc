// Runs the calculation through an in-memory main window, as a user at the keyboard
// would: each field in tab order is entered, given its text in one edit, and left.
// The box and its cut list are the calculation's typed result.

#include "acoustics/shown_line.h"
#include "calc/memory_window.h"
#include "calc/plain_number.h"
#include "calc/replay.h"
#include "tools/cut/cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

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

// The calculation proper; it stops at the first thing the window shows.
void calculate(const Options& options, Result& r, MemoryWindow& w, Calculator& calc) {
    Run run(options, r);
    ReplayWatch watch;
    watch.step = [&](MemoryWindow& window, Ctl entry) { return run.collect(window, entry); };
    watch.raised = [&](MemoryWindow& window) {
        r.notes.push_back(texts::fill(tx::kPortHeightRaised, {printable(window.str(Ctl::EdDcorz))}));
    };
    switch (replayCalculation(w, calc, {options.fields, options.layout, "."}, watch)) {
    case ReplayEnd::Completed:
        break;
    case ReplayEnd::Stopped:
        return;
    case ReplayEnd::HeightStillLow:
        r.messages.push_back(texts::fill(tx::kPortHeightStillLow,
                                         {printable(w.str(Ctl::EdPHei)), printable(w.str(Ctl::EdDcorz))}));
        return;
    case ReplayEnd::NotCompleted:
        r.messages.push_back(std::string(tx::kNotCompleted));
        return;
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
        if (before && after && *before == *after) continue;
        r.notes.push_back(texts::fill(
            tx::kEntryChanged, {"--" + std::string(e.name), e.text->what, printable(*text), w.str(e.field)}));
    }
    r.ok = true;
}

// One calculation of the options' entries as they stand.
Result calculated(const Options& options) {
    Result r;
    r.layout = options.layout;
    MemoryWindow w;
    Calculator calc(w);
    calculate(options, r, w, calc);
    r.coneField = w.str(Ctl::EdSd);
    r.driversField = w.str(Ctl::SpEdNs);
    r.portAreaField = w.str(Ctl::EdPS);
    r.portLengthField = w.str(Ctl::EdPLen);
    // The target as the calculation read it; without one, the field as it stands.
    r.targetHz = r.ok ? r.box.targetHz : valueOf(w.str(Ctl::EdPHz)).value_or(0);
    r.model.fill = responseFill(options);
    r.grain = options.grain;
    r.turnable = options.turnable;
    if (!r.ok) return r;
    // The drivers as the calculation had them: their board, the cut-outs, and whether they fit.
    const auto count = valueOf(w.str(Ctl::SpEdNs)), basket = valueOf(w.str(Ctl::EdDcorz)),
               mountDia = valueOf(w.str(Ctl::EdDmont)), mountDepth = valueOf(w.str(Ctl::EdHmont));
    if (count && basket && mountDia && mountDepth && *count >= 1) {
        r.drivers = design::driverBoard(r.box, {static_cast<int>(*count), *basket, *mountDia, *mountDepth});
        if (const std::string misfit = design::fitText(*r.drivers, r.cutList); !misfit.empty())
            r.notes.push_back(misfit);
    }
    if (options.lineKind == acoustics::LineKind::Drawn)
        if (auto drawn = acoustics::DrawnLine::of(r.box))
            r.model.drawn = std::make_shared<const acoustics::DrawnLine>(std::move(*drawn));
    try {
        const acoustics::Line line = responseLine(r);
        const double loss = responseDriver(options.driver).lossNpPerM;
        r.figures = acoustics::lineFigures(line, r.model.drawn.get(), r.model, loss);
    } catch (const CutError&) {
        // A line that does not read has no figures; the response names the field.
    }
    return r;
}

// Why there is no tuning to match: the fill only when there is one, else the line's loss.
std::string nothingToMatch(const Options& options) {
    if (responseFill(options).densityKgM3 > 0) return std::string(tx::kNothingToMatchFill);
    if (responseDriver(options.driver).lossNpPerM > 0) return std::string(tx::kNothingToMatchLoss);
    return std::string(tx::kNothingToMatch);
}

// Hz to 0.01, trailing zeros dropped: "35", "34.97".
std::string hertz(double v) {
    return decimals(v, 2);
}

} // namespace

acoustics::Fill responseFill(const Options& options) {
    const DriverEntries& d = options.driver;
    auto value = [&](acoustics::Input input) {
        const DriverOption& o = driverOption(input);
        return (d.*o.member) ? *(d.*o.member) : o.defaultValue.value_or(0);
    };
    acoustics::Fill fill;
    fill.material = options.fillMaterial;
    fill.densityKgM3 = value(acoustics::Input::FillDensity);
    fill.lengthMm = d.fillLength;
    fill.fibreDiameterUm = value(acoustics::Input::FibreDiameter);
    fill.flowResistivity = d.flowResistivity.value_or(0);
    return fill;
}

Result compute(const Options& options) {
    Result r = calculated(options);
    if (!options.matchTuning || !r.ok) return r;
    if (!r.figures.tuningHz || !(r.targetHz > 0)) {
        r.notes.push_back(nothingToMatch(options));
        return r;
    }
    // The search enters each quarter-wave length as a user's edit of its field would and
    // runs the calculation again; the tuning of the line as modelled answers.
    const auto start = valueOf(r.quarterWave);
    if (!start) return r;
    Options tried = options;
    tried.matchTuning = false;
    auto enter = [&](double quarterWaveMm) {
        std::erase_if(tried.fields, [](const auto& f) { return f.first == Ctl::EdWLen; });
        tried.fields.emplace_back(Ctl::EdWLen, plain::fixed(quarterWaveMm, 0));
    };
    const acoustics::TuningMatch match =
        acoustics::matchTuning(r.targetHz, *start, [&](double quarterWaveMm) -> std::optional<double> {
            enter(quarterWaveMm);
            const Result each = calculated(tried);
            if (!each.ok) return std::nullopt;
            return each.figures.tuningHz;
        });
    enter(match.quarterWaveMm);
    Result out = calculated(tried);
    if (match.tuningHz <= 0 || !out.ok) {
        r.notes.push_back(nothingToMatch(options));
        return r;
    }
    out.matched = match.matched;
    // The note names the length found; the entry notes of the search's own edit are left out.
    std::erase_if(out.notes, [](const std::string& n) { return n.starts_with("--quarter-wave "); });
    const std::string mm = out.quarterWave, target = hertz(r.targetHz);
    out.notes.push_back(match.matched ? texts::fill(tx::kTuningMatched, {mm, hertz(match.tuningHz), target})
                                      : texts::fill(tx::kTuningMissed, {target, mm, hertz(match.tuningHz)}));
    return out;
}

acoustics::Line responseLine(const Result& r) {
    const acoustics::ShownLine shown = acoustics::shownLine(
        {r.coneField, r.driversField, r.portAreaField, r.portLengthField}, Separator("."));
    if (shown.line) return *shown.line;
    struct Field {
        const std::string* text;
        Ctl control;
    };
    const std::array<Field, 4> fields{{{&r.coneField, Ctl::EdSd},
                                       {&r.driversField, Ctl::SpEdNs},
                                       {&r.portAreaField, Ctl::EdPS},
                                       {&r.portLengthField, Ctl::EdPLen}}};
    const Field& f = fields[static_cast<std::size_t>(shown.unread)];
    // The port length has no option: it is the quarter wavelength less the end correction.
    const bool hasOption = f.control != Ctl::EdPLen;
    const std::string option =
        hasOption ? "--" + std::string(entryOption(f.control).name) : std::string(tx::kPortLengthName);
    const std::string_view what = hasOption ? entryOption(f.control).text->what : tx::kPortLengthWhat;
    throw CutError(texts::fill(tx::kLineFieldUnread, {what, option, printable(*f.text)}));
}

acoustics::Driver responseDriver(const DriverEntries& d) {
    // A parameter left out: its default, or nothing (no limit; the parse saw to the required).
    auto value = [&](acoustics::Input input) {
        const DriverOption& o = driverOption(input);
        return (d.*o.member) ? *(d.*o.member) : o.defaultValue.value_or(0);
    };
    using In = acoustics::Input;
    acoustics::Driver out;
    out.fsHz = value(In::Fs);
    out.qms = value(In::Qms);
    out.qes = value(In::Qes);
    out.vasLitres = value(In::Vas);
    out.reOhm = value(In::Re);
    out.leMh = value(In::Le);
    out.xmaxMm = d.xmax;
    out.peW = d.pe;
    out.volts = value(In::Volts);
    out.lossNpPerM = value(In::Loss);
    out.ampW = d.amp;
    return out;
}

} // namespace torvanel::cut
