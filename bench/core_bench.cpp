// The calculation alone, on the in-memory window: the number primitives every handler
// uses, the three edit cascades of the worked example (driver 320 / 290 / 150, 35 Hz,
// port height left empty) and the box calculation of each layout.
//
// Each cascade is timed on its own (manual timing around the user's action only); the
// state it needs is put back between iterations, outside the timing, so every
// iteration runs the whole cascade and writes what it wrote the first time.
//
// Counters per iteration: allocs (operator new calls inside the calculation) and
// window_allocs (those made by the in-memory window while storing a text or logging a
// focus move, which the Qt window does its own way).

#include "bench/alloc_count.h"
#include "calc/memory_window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace torvanel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The in-memory window, noting which allocations happen inside its own storage.
class CountingWindow final : public MemoryWindow {
  public:
    void replaceText(Ctl field, std::string_view text) override {
        const std::uint64_t before = allocations();
        MemoryWindow::replaceText(field, text);
        m_own += allocations() - before;
    }
    void setLabelText(int n, std::string_view text) override {
        const std::uint64_t before = allocations();
        MemoryWindow::setLabelText(n, text);
        m_own += allocations() - before;
    }
    void setRatioLook(RatioColour colour, std::string_view hint) override {
        const std::uint64_t before = allocations();
        MemoryWindow::setRatioLook(colour, hint);
        m_own += allocations() - before;
    }
    void giveFocus(Ctl c) override {
        const std::uint64_t before = allocations();
        MemoryWindow::giveFocus(c); // logs the move
        m_own += allocations() - before;
    }
    std::uint64_t own() const { return m_own; }

  private:
    std::uint64_t m_own = 0;
};

[[noreturn]] void fail(const char* what, Ctl field, const std::string& got) {
    std::fprintf(stderr, "core_bench: %s: %s shows \"%s\"\n", what, ctlName(field).data(), got.c_str());
    std::abort();
}

// A session at the worked example, run as the user does: type, then move the focus.
struct Session {
    CountingWindow win;
    Calculator calc{win};

    Session() {
        calc.FormCreate();
        calc.windowShown();
        enter(Ctl::EdDcorz, "320");
        enter(Ctl::EdDmont, "290");
        enter(Ctl::EdHmont, "150");
        enter(Ctl::EdPHz, "35");
        focus(Ctl::EdRatio);
        focus(Ctl::EdPS);
        focus(Ctl::EdPHei);
    }

    void focus(Ctl c) {
        win.giveFocus(c);
        calc.focusArrived(c);
        win.takeEvents(); // the window's log of focus moves would otherwise grow
    }
    void type(Ctl c, const char* text) {
        win.set(c, text);
        calc.userEdited(c);
    }
    void enter(Ctl c, const char* text) {
        focus(c);
        type(c, text);
    }
    void expect(const char* step, Ctl field, const char* text) const {
        if (win.str(field) != text) fail(step, field, win.str(field));
    }
    void expectNoMessage() {
        if (!win.takeShown().empty()) {
            std::fprintf(stderr, "core_bench: a message box appeared\n");
            std::abort();
        }
    }
};

// The measured action, never inlined, so that an instruction profile can count exactly it:
// valgrind --tool=callgrind --toggle-collect='*measured<*' (run.py does).
template <class Action> [[gnu::noinline]] void measured(Action& action) {
    action();
}

// Runs action once per iteration with manual timing; restore runs untimed before each.
template <class Restore, class Action>
void timed(benchmark::State& state, Session& s, Restore restore, Action action) {
    std::uint64_t allocs = 0;
    std::uint64_t own = 0;
    for (auto _ : state) {
        restore();
        const std::uint64_t a0 = allocations();
        const std::uint64_t own0 = s.win.own();
        const auto t0 = Clock::now();
        measured(action);
        const auto t1 = Clock::now();
        allocs += allocations() - a0;
        own += s.win.own() - own0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs - own) / n;
    state.counters["window_allocs"] = static_cast<double>(own) / n;
}

// ---- the primitives ------------------------------------------------------------------

void BM_readReal(benchmark::State& state) {
    const Separator sep(".");
    const char* const texts[] = {"2457", "216.18", " 1.5 ", "1,5"};
    std::size_t i = 0;
    const std::uint64_t a0 = allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(readReal(texts[i++ & 3], sep));
    state.counters["allocs"] =
        static_cast<double>(allocations() - a0) / static_cast<double>(state.iterations());
}

void BM_formatGeneral(benchmark::State& state) {
    const Separator sep(",");
    const Ext values[] = {2457.142857142857L, 1.4988L, 735, 1e-5L};
    std::size_t i = 0;
    const std::uint64_t a0 = allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(formatGeneral(values[i++ & 3], sep));
    state.counters["allocs"] =
        static_cast<double>(allocations() - a0) / static_cast<double>(state.iterations());
}

void BM_roundEven(benchmark::State& state) {
    const Ext values[] = {2687.5L, 62.5L, 734.4L, 91.74L};
    std::size_t i = 0;
    const std::uint64_t a0 = allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(roundEven(values[i++ & 3]));
    state.counters["allocs"] =
        static_cast<double>(allocations() - a0) / static_cast<double>(state.iterations());
}

// ---- the cascades ----------------------------------------------------------------------

// Leaving the empty port height: EdPHei 340, EdPS 5 then 735, EdPWid 216, EdPLen 2365.
// Shift+Tab goes to EdPS, which has no enter handler, so only the exit's chain runs.
void BM_LeaveEdPHei(benchmark::State& state) {
    Session s;
    const WorkingValues before = s.calc.values();
    auto restore = [&] {
        s.focus(Ctl::EdPHei); // from EdPS: no handler runs
        s.win.set(Ctl::EdPHei, "");
        s.win.set(Ctl::EdPWid, "");
        s.win.set(Ctl::EdPLen, "");
        s.win.set(Ctl::EdPS, "735");
        s.calc.values() = before;
    };
    auto leave = [&] {
        s.win.giveFocus(Ctl::EdPS);
        s.calc.focusArrived(Ctl::EdPS);
    };
    restore();
    leave();
    s.expect("leaving EdPHei", Ctl::EdPHei, "340");
    s.expect("leaving EdPHei", Ctl::EdPWid, "216");
    s.expect("leaving EdPHei", Ctl::EdPLen, "2365");
    s.expectNoMessage();
    timed(
        state, s,
        [&] {
            restore();
            s.win.takeEvents();
        },
        leave);
}

// One keystroke in EdPS: its first digit replaced, 735 -> 935 (EdPWid 275, EdPLen 2353),
// and back, 935 -> 735 (EdPWid 216, EdPLen 2365), on alternate iterations.
void BM_KeystrokeEdPS(benchmark::State& state) {
    Session s;
    s.focus(Ctl::EdPWid);
    s.focus(Ctl::EdPS);
    s.type(Ctl::EdPS, "935");
    s.expect("typing 935", Ctl::EdPWid, "275");
    s.expect("typing 935", Ctl::EdPLen, "2353");
    s.type(Ctl::EdPS, "735");
    s.expect("typing 735", Ctl::EdPWid, "216");
    s.expect("typing 735", Ctl::EdPLen, "2365");
    s.expectNoMessage();
    bool nine = false;
    timed(
        state, s, [] {},
        [&] {
            nine = !nine;
            s.type(Ctl::EdPS, nine ? "935" : "735");
        });
}

// Entering EdPWid from EdPS (width 216.18 shown as 216, BoxMag 30), and leaving it back
// to EdPS (EdPS 734 then 735, ratio kept). EdPS has no handler of its own, so each move
// runs one cascade; the other move puts the focus back, untimed.
void BM_EnterEdPWid(benchmark::State& state) {
    Session s;
    s.focus(Ctl::EdPWid);
    s.focus(Ctl::EdPS);
    const int writes = s.win.writes(Ctl::EdPS);
    s.focus(Ctl::EdPWid);
    s.focus(Ctl::EdPS);
    if (s.win.writes(Ctl::EdPS) != writes + 2)
        fail("leaving EdPWid wrote EdPS other than twice", Ctl::EdPS, s.win.str(Ctl::EdPS));
    s.expect("leaving EdPWid", Ctl::EdPS, "735");
    s.expect("leaving EdPWid", Ctl::EdPWid, "216");
    s.expectNoMessage();
    timed(
        state, s, [&] { s.focus(Ctl::EdPS); },
        [&] {
            s.win.giveFocus(Ctl::EdPWid);
            s.calc.focusArrived(Ctl::EdPWid);
        });
    if (s.calc.values().BoxMag != 30) fail("entering EdPWid", Ctl::EdBoxMag, s.win.str(Ctl::EdBoxMag));
}

void BM_LeaveEdPWid(benchmark::State& state) {
    Session s;
    s.focus(Ctl::EdPWid);
    timed(
        state, s, [&] { s.focus(Ctl::EdPWid); },
        [&] {
            s.win.giveFocus(Ctl::EdPS);
            s.calc.focusArrived(Ctl::EdPS);
        });
    s.expect("leaving EdPWid", Ctl::EdPS, "735");
    s.expect("leaving EdPWid", Ctl::EdPWid, "216");
    s.expectNoMessage();
}

// The box of one layout, wall thickness alternating between 18 and 19 mm so that every
// run writes new sizes.
void BM_BoxCalc(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    Session s;
    s.focus(Ctl::EdPWid);
    s.focus(Ctl::EdWLen);
    s.focus(Ctl::EdBoxTh);
    s.focus(Ctl::EdBoxMag);
    s.win.setActivePage(page);
    s.calc.BoxCalc(page);
    s.expect("box", Ctl::EdBoxHei, "376");
    s.expectNoMessage();
    bool thick = false;
    timed(
        state, s,
        [&] {
            thick = !thick;
            s.win.set(Ctl::EdBoxTh, thick ? "19" : "18");
        },
        [&] { s.calc.BoxCalc(page); });
    s.expectNoMessage();
}

BENCHMARK(BM_readReal);
BENCHMARK(BM_formatGeneral);
BENCHMARK(BM_roundEven);
BENCHMARK(BM_LeaveEdPHei)->UseManualTime();
BENCHMARK(BM_KeystrokeEdPS)->UseManualTime();
BENCHMARK(BM_EnterEdPWid)->UseManualTime();
BENCHMARK(BM_LeaveEdPWid)->UseManualTime();
BENCHMARK(BM_BoxCalc)->DenseRange(0, kPageCount - 1)->UseManualTime();

} // namespace
} // namespace torvanel::bench

BENCHMARK_MAIN();
