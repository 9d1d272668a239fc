// The response tab's cost per keystroke: all the curves of the worked example recomputed
// after one driver field changes, through the response page (reading the fields, the
// model on the 136 frequencies, replacing the points of the ten series and the axes'
// ranges) and through the model library alone. Painting happens later, from the event
// loop, and is not part of it.
//
//   PageKeystroke   EdFs alternately 28 and 28.5 on the page, offscreen
//   ModelCurves     the model's curves of the worked example, no Qt

#include "acoustics/response.h"
#include "tests/support/worked_example.h"
#include "ui/response/response_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace torvanel;

void BM_PageKeystroke(benchmark::State& state) {
    ui::ResponsePage page;
    page.setSeparator(".");
    page.setLine({"490", "1", "735", "2365"});
    const char* driver[][2] = {{"EdQms", "5"},  {"EdQes", "0.45"}, {"EdVas", "80"},
                               {"EdRe", "3.5"}, {"EdXmax", "15"},  {"EdPe", "500"}};
    for (const auto& [name, value] : driver)
        page.findChild<QLineEdit*>(name)->setText(QString::fromLatin1(value));
    auto* fs = page.findChild<QLineEdit*>("EdFs");
    bool odd = false;
    for (auto _ : state) {
        fs->setText(odd ? QStringLiteral("28.5") : QStringLiteral("28"));
        odd = !odd;
    }
    if (!page.state().curves) {
        std::fprintf(stderr, "response_bench: no curves\n");
        std::abort();
    }
}
BENCHMARK(BM_PageKeystroke);

void BM_ModelCurves(benchmark::State& state) {
    const acoustics::Line line = fixture::workedLine();
    acoustics::Driver driver = fixture::workedDriver();
    driver.xmaxMm = 15;
    driver.peW = 500;
    for (auto _ : state)
        benchmark::DoNotOptimize(acoustics::responseCurves(line, driver));
}
BENCHMARK(BM_ModelCurves);

} // namespace

int main(int argc, char** argv) {
    // No remembered driver fields: the page starts from its defaults on every run.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
