// The exact sheet packer (design/packing.h) on the panel sets of the README's example box
// (port 320 x 115 mm, wall 18 mm) in its four layouts, on three sheet sizes, and on the
// hardest sets known: a dozen different parts small enough that every set of them fits
// one sheet, so that no set can be ruled out by area, and the slowest dozens found among
// random boxes.
//
// Counters per plan: sheets, nodes (search steps), exhaustive (1 when the search ran to
// its end within its limits) and stop (0 complete, 1 step limit, 2 time limit, 3 too many
// parts). The layouts run also under the grain rule, every part keeping its first size
// along the sheet's width.

#include "design/packing.h"
#include "tests/support/worked_example.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace torvanel::bench {
namespace {

using design::Part;
using design::Sheet;

// The example box's panels in one layout: lid, base, № 1 ...
std::vector<Part> layoutParts(std::int64_t layout) {
    std::vector<Part> parts;
    for (const auto& [first, second] : fixture::exampleBoxes()[static_cast<std::size_t>(layout)].panels)
        parts.push_back({first, second});
    return parts;
}

const Sheet kSheets[] = {{2440, 1220, 3}, {1525, 1525, 3}, {1250, 625, 3}};

// Twelve different parts, 150 ... 450 mm: all 4096 sets fit a 2440 x 1220 sheet.
const std::vector<Part> kTwelveSmall{{437, 151}, {412, 187}, {398, 233}, {371, 268}, {355, 302}, {331, 329},
                                     {309, 357}, {287, 381}, {263, 402}, {241, 419}, {219, 436}, {197, 448}};

// Twelve different parts, 300 ... 900 mm: three to five to a sheet.
const std::vector<Part> kTwelveMedium{{893, 311}, {861, 377}, {827, 433}, {789, 492}, {751, 538}, {713, 587},
                                      {677, 631}, {641, 302}, {603, 719}, {567, 353}, {529, 811}, {491, 409}};

// Twelve parts, two pairs of them equal, on 1525 x 1525: the greedy plan needs two sheets,
// the search proves one enough (about 6.6 million steps).
const std::vector<Part> kOneSheetMore{{803, 146}, {342, 361}, {101, 145}, {306, 510}, {528, 367}, {382, 573},
                                      {306, 510}, {528, 367}, {220, 628}, {370, 610}, {328, 366}, {452, 579}};

// Twelve parts on 1525 x 1525 whose offcut search runs into the node budget: the slowest
// plan known.
const std::vector<Part> kSlowest{{440, 630}, {440, 630}, {147, 557}, {146, 553}, {794, 231}, {291, 309},
                                 {115, 607}, {291, 309}, {117, 153}, {105, 558}, {259, 411}, {315, 451}};

void run(benchmark::State& state, const std::vector<Part>& parts, const Sheet& sheet) {
    design::Plan plan;
    for (auto _ : state) {
        plan = design::pack(parts, sheet);
        benchmark::DoNotOptimize(plan.sheets);
    }
    state.counters["sheets"] = plan.sheets;
    state.counters["nodes"] = static_cast<double>(plan.nodes);
    state.counters["exhaustive"] = plan.exhaustive() ? 1 : 0;
    state.counters["stop"] = static_cast<double>(plan.stop);
}

void BM_Layout(benchmark::State& state) {
    run(state, layoutParts(state.range(0)), kSheets[state.range(1)]);
}

void BM_LayoutWithGrain(benchmark::State& state) {
    std::vector<Part> parts = layoutParts(state.range(0));
    for (Part& p : parts)
        p.mayTurn = false;
    run(state, parts, kSheets[state.range(1)]);
}

void BM_TwelveSmall(benchmark::State& state) {
    run(state, kTwelveSmall, kSheets[state.range(0)]);
}
void BM_TwelveMedium(benchmark::State& state) {
    run(state, kTwelveMedium, kSheets[state.range(0)]);
}
void BM_OneSheetMore(benchmark::State& state) {
    run(state, kOneSheetMore, kSheets[1]);
}
void BM_Slowest(benchmark::State& state) {
    run(state, kSlowest, kSheets[1]);
}

// Arguments: layout (0 for T1 ... 3 for T4), sheet (2440 x 1220, 1525 x 1525, 1250 x 625).
BENCHMARK(BM_Layout)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutWithGrain)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwelveSmall)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwelveMedium)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSheetMore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Slowest)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torvanel::bench

BENCHMARK_MAIN();
