// The acoustic response of the worked example (one 490 cm² driver, tuned to 35 Hz, Xmax
// and Pe given): the whole curve set of 136 grid points as the design window redraws it
// on each edit, for the straight line and for the box as drawn with a fill; one point;
// the CSV of the set; and the work done once per calculation for the drawn line.
//
//   CurveSet                 the straight line: validation and all 136 points
//   DrawnFilledCurveSet      the box as drawn (T4, the longest path) with polyester over half
//                            its length: validation, the chain, all 136 points and the check
//                            that every value is finite, as after a keystroke in the tab
//   DrawnLinePerCalculation  the drawn line of a new box (T4): its path, its first resonance,
//                            and the figures the tab shows (acoustic length, tuning)
//   OnePoint, CurveSetCsv    one point of the straight line; the CSV of the set

#include "acoustics/csv.h"
#include "acoustics/drawn_line.h"
#include "acoustics/response.h"
#include "acoustics/tuning.h"
#include "calc/layouts.h"
#include "tests/support/worked_example.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace torvanel::acoustics::bench {
namespace {

Driver workedDriver() {
    Driver driver = fixture::workedDriver();
    driver.xmaxMm = 15;
    driver.peW = 500;
    return driver;
}

using fixture::workedLine;

// The example's box in T4 (port 340 x 216 mm, port length 2365 mm, walls 18 mm).
BoxResult exampleBox() {
    const Layout& layout = kLayouts[3];
    const LayoutInput in{2365, 216, 18};
    return boxResult(3, in, 340, 376, layoutSizes(layout, in, kneeLength(layout, in)));
}

// Validation, the derived driver values and all 136 points, each with its two extra
// solutions for the group delay.
void BM_CurveSet(benchmark::State& state) {
    const Line line = workedLine();
    const Driver driver = workedDriver();
    for (auto _ : state) {
        benchmark::DoNotOptimize(invalidInputs(line, driver));
        const auto curves = responseCurves(line, driver);
        benchmark::DoNotOptimize(curves.data());
        benchmark::ClobberMemory();
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kGridPoints),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CurveSet)->Unit(benchmark::kMicrosecond);

void BM_DrawnFilledCurveSet(benchmark::State& state) {
    const auto drawn = std::make_shared<const DrawnLine>(*DrawnLine::of(exampleBox()));
    LineModel model{drawn, {}};
    model.fill.densityKgM3 = 8;
    model.fill.lengthMm = drawn->centrelineMm() / 2;
    const Line line = workedLine();
    const Driver driver = workedDriver();
    for (auto _ : state) {
        const Curves curves = computeCurves(line, driver, model);
        if (!curves.ok()) {
            std::fprintf(stderr, "acoustics_bench: the drawn, filled example gives no curves\n");
            std::abort();
        }
        benchmark::DoNotOptimize(curves.points.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawnFilledCurveSet)->Unit(benchmark::kMicrosecond);

void BM_DrawnLinePerCalculation(benchmark::State& state) {
    const BoxResult box = exampleBox();
    const Line line = workedLine();
    for (auto _ : state) {
        const auto drawn = std::make_shared<const DrawnLine>(*DrawnLine::of(box));
        const LineFigures figures = lineFigures(line, drawn.get(), LineModel{drawn, {}}, 0);
        benchmark::DoNotOptimize(figures.tuningHz);
    }
}
BENCHMARK(BM_DrawnLinePerCalculation)->Unit(benchmark::kMicrosecond);

void BM_OnePoint(benchmark::State& state) {
    const Response response(workedLine(), workedDriver());
    double f = 40.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(response.at(f));
    }
}
BENCHMARK(BM_OnePoint)->Unit(benchmark::kNanosecond);

void BM_CurveSetCsv(benchmark::State& state) {
    const auto curves = responseCurves(workedLine(), workedDriver());
    for (auto _ : state)
        benchmark::DoNotOptimize(responseCsv(curves));
}
BENCHMARK(BM_CurveSetCsv)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace torvanel::acoustics::bench

BENCHMARK_MAIN();
