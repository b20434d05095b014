// Speed of the binders and of what they draw on: the shared random generator
// is consulted by list binders and states binders for every random choice.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "framework/core/NoiseRandom.h"

namespace {

// Goal: at most 3 ns per draw.
void BM_NoiseRandomInt(benchmark::State& state) {
    Framework::NoiseRandom random(12345, 0);
    int32_t upper = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(upper);
        benchmark::DoNotOptimize(random.Int(0, upper));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoiseRandomInt);

}  // namespace

BENCHMARK_MAIN();
