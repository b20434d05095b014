// Tween engine speed: the easing equations one by one (goal: at most 10 ns a call,
// 25 ns for the elastic ones).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "framework/tweens/TweenEquation.h"

namespace {

using Framework::Tweens::EQUATION_NAMES;
using Framework::Tweens::EquationEnum;
using Framework::Tweens::TweenEquation;

// Elapsed times spread over a 1.5 s tween, with a few just outside it as percentage-driven
// tweens pass; a power-of-two count so the index wraps with a mask.
constexpr size_t SPREAD = 256;

std::array<float, SPREAD> MakeSpread() {
    std::array<float, SPREAD> times{};
    for (size_t i = 0; i < SPREAD; ++i) times[i] = 1.5f * (static_cast<float>(i) / (SPREAD - 1) * 1.1f - 0.05f);
    return times;
}

void BM_Equation(benchmark::State& state, EquationEnum equation) {
    static const std::array<float, SPREAD> times = MakeSpread();
    size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TweenEquation::EvaluateEquation(equation, times[index], 1.5f));
        index = (index + 1) & (SPREAD - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void RegisterEquationBenchmarks() {
    for (const auto& [name, equation] : EQUATION_NAMES) {
        benchmark::RegisterBenchmark(("BM_Equation/" + std::string(name)).c_str(), BM_Equation, equation);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterEquationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
