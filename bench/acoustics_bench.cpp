// The acoustic response of the worked example (one 490 cm² driver in a 735 cm² line of
// 2365 mm, tuned to 35 Hz, Xmax and Pe given): the whole curve set of 136 grid points
// as the design window redraws it on each edit, one point, and the CSV of the set.

#include "csv.h"
#include "response.h"
#include "worked_example.h"

#include <benchmark/benchmark.h>

namespace torvanel::acoustics::bench {
namespace {

Driver workedDriver() {
    Driver driver = fixture::workedDriver();
    driver.xmaxMm = 15;
    driver.peW = 500;
    return driver;
}

using fixture::workedLine;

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
