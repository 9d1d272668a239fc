// Runs the calculation through an in-memory main window, as a user at the keyboard
// would: each field in tab order is entered, given its text in one edit, and left.

#include "cut.h"
#include "memory_window.h"

#include <algorithm>
#include <charconv>

namespace torvanel::cut {
namespace {

constexpr std::string_view kPanelNames[] = {"№ 1", "№ 2", "№ 3", "№ 4", "№ 5", "№ 6", "№ 7"};

// "1108 x 284 мм" -> 1108, 284
std::optional<std::pair<std::int32_t, std::int32_t>> parseSizes(std::string_view s) {
    constexpr std::string_view kBy = " x ", kUnit = " мм";
    const std::size_t by = s.find(kBy);
    if (by == std::string_view::npos || !s.ends_with(kUnit)) return std::nullopt;
    auto number = [](std::string_view t) -> std::optional<std::int32_t> {
        std::int32_t v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
        return v;
    };
    auto a = number(s.substr(0, by));
    auto b = number(s.substr(by + kBy.size(), s.size() - by - kBy.size() - kUnit.size()));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

bool collect(MemoryWindow& w, Result& r) {
    for (const Shown& s : w.takeShown())
        r.messages.push_back(s.text);
    return r.messages.empty();
}

std::int32_t intField(const MemoryWindow& w, Ctl c) {
    return readInt(w.str(c)).value_or(0);
}

} // namespace

Result compute(const Options& options) {
    Result r;
    r.layout = options.layout;
    MemoryWindow w;
    Calculator calc(w);
    calc.setDecimalSeparator(".");
    calc.FormCreate();
    calc.windowShown();
    if (!collect(w, r)) return r;

    WindowUser user(w, calc);
    for (Ctl c : kTabOrder) {
        if (c == Ctl::ButCalc) break;
        user.focus(c);
        auto given = std::ranges::find(options.fields, c, &std::pair<Ctl, std::string>::first);
        if (given != options.fields.end()) user.paste(given->second);
        if (!collect(w, r)) return r;
    }

    if (options.layout != 0) {
        w.setActivePage(options.layout);
        calc.pageSelected(options.layout);
    }
    user.clickCalc();
    if (!collect(w, r)) return r;
    if (!w.printEnabled() && w.focused() == Ctl::EdPWid) {
        // The port height was below the basket diameter: the window has raised it
        // and asks, by moving the focus, for a second press of the button.
        r.notes.push_back("Высота порта поднята до диаметра корзины: " + w.str(Ctl::EdDcorz) +
                          " мм; расчёт повторён");
        user.clickCalc();
        if (!collect(w, r)) return r;
        if (!w.printEnabled() && w.focused() == Ctl::EdPWid) {
            // A fractional basket diameter: the field rounds the raised height down again.
            r.messages.push_back("Высота порта " + w.str(Ctl::EdPHei) + " мм снова меньше диаметра корзины " +
                                 w.str(Ctl::EdDcorz) +
                                 " мм; задайте высоту порта целым числом не меньше диаметра корзины");
            return r;
        }
    }
    if (!w.printEnabled()) {
        r.messages.push_back("Расчёт не завершён: размеры корпуса не получены");
        return r;
    }

    r.boxHeight = intField(w, Ctl::EdBoxHei);
    r.boxWidth = intField(w, Ctl::EdBoxWid);
    r.boxDepth = intField(w, Ctl::EdBoxDep);
    r.quarterWave = w.str(Ctl::EdWLen);
    r.portArea = w.str(Ctl::EdPS);
    r.portHeight = w.str(Ctl::EdPHei);
    r.portWidth = w.str(Ctl::EdPWid);
    r.portLength = w.str(Ctl::EdPLen);
    r.wall = intField(w, Ctl::EdBoxTh);
    r.pw = intField(w, Ctl::EdPWid);
    r.ph = intField(w, Ctl::EdPHei);

    const PageLabels& labels = kPageLabels[static_cast<std::size_t>(options.layout)];
    auto addPanel = [&](std::string name, int label) {
        auto sizes = parseSizes(w.label(label));
        if (!sizes) throw std::logic_error("unreadable cut list line: " + w.label(label));
        r.panels.push_back({std::move(name), sizes->first, sizes->second, 1});
    };
    addPanel("Крышка", labels.lid);
    addPanel("Дно", labels.base);
    for (int n = 0; n < labels.panels; ++n)
        addPanel(std::string(kPanelNames[n]), labels.firstPanel + n);
    r.knee = r.panels[6].first; // № 5 is a partition, K long, in every layout
    r.ok = true;
    return r;
}

std::vector<std::string> uncuttablePanels(const std::vector<Panel>& panels) {
    std::vector<std::string> out;
    for (const Panel& p : panels)
        if (p.first <= 0 || p.second <= 0)
            out.push_back("Деталь «" + p.name + "» не может быть выпилена: " + std::to_string(p.first) +
                          " x " + std::to_string(p.second) + " мм");
    return out;
}

} // namespace torvanel::cut
