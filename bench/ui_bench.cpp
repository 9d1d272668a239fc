// The edit cascades of the worked example through the real main window on the offscreen
// platform: each event is a Qt key or mouse event delivered to the focused widget, and
// it is timed until its delivery returns, that is until every nested handler of the
// calculation has finished (painting happens later, from the event loop, and is not part
// of it). Message boxes and links go to recorders.
//
//   LeaveEdPHei        Shift+Tab out of the empty port height (EdPHei 340, EdPS 5 then
//                      735, EdPWid 216, EdPLen 2365)
//   KeystrokeEdPS      the first digit of EdPS replaced: 735 -> 935 and back, alternately
//   EnterEdPWid        a click into EdPWid from EdPS (width 216, BoxMag 30)
//   LeaveEdPWid        a click back into EdPS (EdPS 734 then 735)
//   PlainKeystroke     a digit typed into EdSd, whose change runs no handler: the cost
//                      of Qt's own key delivery, for comparison

#include "bench/alloc_count.h"
#include "ui/about/links.h"
#include "ui/common/messages.h"
#include "ui/main/F_Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace torvanel::bench {

// The main window measured through its own classes.
using namespace ui;

class Session;
extern Session* g_session;

namespace {

using Clock = std::chrono::steady_clock;

class CountingPresenter final : public MessagePresenter {
  public:
    void show(QWidget*, const QString&, const QString& text, MessageIcon) override {
        std::fprintf(stderr, "ui_bench: unexpected message: %s\n", qPrintable(text));
        std::abort();
    }
};

class NoOpener final : public LinkOpener {
  public:
    bool open(const QString&) override { return true; }
};

} // namespace

// The main window, shown and active, at the worked example with the focus in EdPHei.
class Session {
  public:
    Session() : m_window(std::make_unique<TFMain>(m_messages, m_opener)) {
        m_window->show();
        if (!QTest::qWaitForWindowActive(m_window.get())) die("the window did not become active");
        edit("EdSd")->setFocus();
        QCoreApplication::processEvents();
        key(Qt::Key_Tab); // SpEdNs
        key(Qt::Key_Tab); // EdDcorz
        for (const char* typed : {"320", "290", "150", "35"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            key(Qt::Key_Tab);
        }
        key(Qt::Key_Tab); // EdRatio -> EdPS
        key(Qt::Key_Tab); // EdPS -> EdPHei
        expectFocus("EdPHei");
        expect("EdWLen", "2457");
    }

    QLineEdit* edit(const char* name) const {
        QWidget* w = m_window->widgetByName(QString::fromLatin1(name));
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) die(name);
        return e;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    void click(const char* name) const { QTest::mouseClick(edit(name), Qt::LeftButton); }
    void expect(const char* name, const char* text) const {
        if (edit(name)->text() != QLatin1String(text))
            die(qPrintable(QStringLiteral("%1 shows \"%2\"").arg(QLatin1String(name), edit(name)->text())));
    }
    void expectFocus(const char* name) const {
        if (QApplication::focusWidget() != edit(name))
            die(qPrintable(QStringLiteral("focus not in %1").arg(name)));
    }
    Calculator& calc() { return m_window->calculator(); }

    [[noreturn]] static void die(const char* what) {
        std::fprintf(stderr, "ui_bench: %s\n", what);
        std::abort();
    }

  private:
    CountingPresenter m_messages;
    NoOpener m_opener;
    std::unique_ptr<TFMain> m_window;
};

namespace {

// The measured action, never inlined, so that an instruction profile can count exactly it:
// valgrind --tool=callgrind --toggle-collect='*measured<*' (run.py does).
template <class Action> [[gnu::noinline]] void measured(Action& action) {
    action();
}

// Times action once per iteration (restore runs untimed before it); events posted by
// the action (repaints) are handled untimed afterwards, so they never pile up.
template <class Restore, class Action> void timed(benchmark::State& state, Restore restore, Action action) {
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        restore();
        const std::uint64_t a0 = allocations();
        const auto t0 = Clock::now();
        measured(action);
        const auto t1 = Clock::now();
        allocs += allocations() - a0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        QCoreApplication::processEvents();
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

Session& session() {
    return *g_session;
}

void BM_LeaveEdPHei(benchmark::State& state) {
    Session& s = session();
    s.click("EdPHei");
    s.expectFocus("EdPHei");
    const WorkingValues before = s.calc().values();
    const QString ps = s.edit("EdPS")->text();
    auto restore = [&] {
        if (QApplication::focusWidget() != s.edit("EdPHei")) Session::key(Qt::Key_Tab); // EdPS -> EdPHei
        s.edit("EdPHei")->setText(QString());
        s.edit("EdPWid")->setText(QString());
        s.edit("EdPLen")->setText(QString());
        s.edit("EdPS")->setText(ps);
        s.calc().values() = before;
    };
    restore();
    Session::key(Qt::Key_Backtab, Qt::ShiftModifier);
    s.expectFocus("EdPS");
    s.expect("EdPHei", "340");
    s.expect("EdPS", "735");
    s.expect("EdPWid", "216");
    s.expect("EdPLen", "2365");
    timed(state, restore, [] { Session::key(Qt::Key_Backtab, Qt::ShiftModifier); });
}

void BM_KeystrokeEdPS(benchmark::State& state) {
    Session& s = session();
    s.click("EdPS");
    QLineEdit* ps = s.edit("EdPS");
    ps->setText(QStringLiteral("735"));
    bool nine = false;
    auto restore = [&] { ps->setSelection(0, 1); };
    auto type = [&] {
        nine = !nine;
        Session::key(nine ? Qt::Key_9 : Qt::Key_7);
    };
    restore();
    type();
    s.expect("EdPS", "935");
    s.expect("EdPWid", "275");
    s.expect("EdPLen", "2353");
    restore();
    type();
    s.expect("EdPS", "735");
    s.expect("EdPWid", "216");
    s.expect("EdPLen", "2365");
    timed(state, restore, type);
    if (nine) {
        restore();
        type();
    }
}

void BM_EnterEdPWid(benchmark::State& state) {
    Session& s = session();
    s.click("EdPS");
    auto restore = [&] {
        if (QApplication::focusWidget() != s.edit("EdPS")) s.click("EdPS");
    };
    timed(state, restore, [&] { s.click("EdPWid"); });
    s.expectFocus("EdPWid");
    s.expect("EdPWid", "216");
}

void BM_LeaveEdPWid(benchmark::State& state) {
    Session& s = session();
    auto restore = [&] {
        if (QApplication::focusWidget() != s.edit("EdPWid")) s.click("EdPWid");
    };
    timed(state, restore, [&] { s.click("EdPS"); });
    s.expectFocus("EdPS");
    s.expect("EdPS", "735");
    s.expect("EdPWid", "216");
}

void BM_PlainKeystroke(benchmark::State& state) {
    Session& s = session();
    s.click("EdSd");
    QLineEdit* sd = s.edit("EdSd");
    sd->setText(QStringLiteral("490"));
    bool one = false;
    timed(
        state, [&] { sd->setSelection(0, 1); },
        [&] {
            one = !one;
            Session::key(one ? Qt::Key_1 : Qt::Key_4);
        });
    sd->setText(QStringLiteral("490"));
}

} // namespace

// Made in main, after the application object, and ended before it.
Session* g_session = nullptr;

namespace {

BENCHMARK(BM_LeaveEdPHei)->UseManualTime();
BENCHMARK(BM_KeystrokeEdPS)->UseManualTime();
BENCHMARK(BM_EnterEdPWid)->UseManualTime();
BENCHMARK(BM_LeaveEdPWid)->UseManualTime();
BENCHMARK(BM_PlainKeystroke)->UseManualTime();

} // namespace
} // namespace torvanel::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        torvanel::bench::Session s;
        torvanel::bench::g_session = &s;
        benchmark::RunSpecifiedBenchmarks();
        torvanel::bench::g_session = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
