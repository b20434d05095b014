// Tween engine speed: the easing equations one by one (goal: at most 10 ns a call,
// 25 ns for the elastic ones); one frame of many running tween managers with mixed
// equations (goal: at most 10 ns a manager, no allocation), and the same frame with
// one equation for comparison; starting a tween on a warm manager (goal: 50 ns, no
// allocation). The operations on real placement: a frame of managers each moving its
// own node along x (goal: 20 ns a manager) or its own interface rectangle (40 ns),
// tinting a button with a label (200 ns), and the press pattern configured on a warm
// manager (150 ns), none of them allocating.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/tweens/TweenEquation.h"
#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweenerExtensionRectTransform.h"
#include "framework/tweens/TweenerExtensionTransform.h"
#include "framework/tweens/TweenerManager.h"

namespace {

using Framework::Tweens::EQUATION_NAMES;
using Framework::Tweens::EquationEnum;
using Framework::Tweens::TweenEquation;

// Elapsed times spread over a 1.5 s tween, with a few just outside it as percentage-driven
// tweens pass; a power-of-two count so the index wraps with a mask.
constexpr size_t SPREAD = 256;

std::array<float, SPREAD> MakeSpread() {
    std::array<float, SPREAD> times{};
    for (size_t i = 0; i < SPREAD; ++i)
        times[i] = 1.5f * (static_cast<float>(i) / (SPREAD - 1) * 1.1f - 0.05f);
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

using Framework::Tweens::TweenerManager;

constexpr int32_t NUMBER_SLOT = TweenerManager::NameHashCode("Number");

// One animated number; the slot's action is bound to it, which allocates nothing.
struct Number {
    float value = 0;
    void Apply(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
        value = slot.Value(owner.Percentage());
    }
};

// Animates `target` to `end` through the manager's "Number" slot, the way the
// operations do: the slot and its action are made once, later calls only set values.
void NumberTo(TweenerManager& manager, Number* target, float end) {
    auto& slot = manager.GetTweenerActionFloat(NUMBER_SLOT, target->value, end);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&Number::Apply>(target);
}

// A looping animation: each time its tween completes it starts again.
struct Looper {
    TweenerManager* manager = nullptr;
    float duration = 1;
    void Restart() { manager->Tween(duration, 0); }
};

// A steady 60 frames a second, so that no frame trips the hitch guard.
void SetSteadyFrames() {
    Engine::Time::Reset();
    Engine::Time::SetFixedStep(1.0f / 60.0f);
    Engine::Time::BeginFrame();
}

// Holds its manager the way a tweening component does: each on its own node,
// each manager in its own allocation.
class ManagerOwner : public Engine::Component {
    ENGINE_TYPE(ManagerOwner, Engine::Component)
public:
    TweenerManager& Manager() { return *_manager; }

private:
    std::unique_ptr<TweenerManager> _manager = std::make_unique<TweenerManager>();
};

// Where the frame finds each manager: packed in one array, or through the
// component that owns it, as in a scene.
enum class Reach { Packed, ThroughOwner };

// One frame of `state.range(0)` running managers; `mixed` spreads all equations over
// neighbouring managers, otherwise every manager is Linear (the manager's own cost).
void UpdateManyManagers(benchmark::State& state, bool mixed, Reach reach = Reach::Packed) {
    const size_t count = static_cast<size_t>(state.range(0));
    SetSteadyFrames();
    std::vector<std::unique_ptr<Engine::Node>> nodes(count);
    std::unique_ptr<TweenerManager[]> packed(new TweenerManager[reach == Reach::Packed ? count : 0]);
    std::vector<ManagerOwner*> owners;
    std::vector<Looper> loopers(count);
    std::vector<Number> numbers(count);
    for (size_t i = 0; i < count; ++i) {
        nodes[i] = std::make_unique<Engine::Node>("Tweened");
        if (reach == Reach::ThroughOwner) owners.push_back(nodes[i]->AddComponent<ManagerOwner>());
        TweenerManager& manager = reach == Reach::Packed ? packed[i] : owners[i]->Manager();
        manager.SetTransform(nodes[i].get());
        NumberTo(manager, &numbers[i], 100.0f);
        // Mixed equations and lengths, with the elastic and bounce ones among them.
        manager.SetEquation(mixed ? EQUATION_NAMES[i % EQUATION_NAMES.size()].second : EquationEnum::Linear);
        loopers[i] = Looper{&manager, 0.5f + 0.25f * static_cast<float>(i % 7)};
        manager.SetCompleteDelegate(TweenerManager::Callback::Bind<&Looper::Restart>(&loopers[i]));
        manager.Tween(loopers[i].duration, (i % 5 == 0) ? 0.1f : 0.0f);
    }
    auto frame = [&] {
        if (reach == Reach::Packed) {
            for (size_t i = 0; i < count; ++i) packed[i].Update();
        } else {
            for (ManagerOwner* owner : owners) owner->Manager().Update();
        }
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp) frame();

    size_t allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    size_t allocations = Bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_manager"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    benchmark::DoNotOptimize(numbers.data());
}

void BM_TweenerManagerUpdate(benchmark::State& state) {
    UpdateManyManagers(state, true);
}
BENCHMARK(BM_TweenerManagerUpdate)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// For comparison: the same frame with one equation for all.
void BM_TweenerManagerUpdateOneEquation(benchmark::State& state) {
    UpdateManyManagers(state, false);
}
BENCHMARK(BM_TweenerManagerUpdateOneEquation)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The mixed frame with each manager reached through its owning component.
void BM_TweenerManagerUpdateThroughOwner(benchmark::State& state) {
    UpdateManyManagers(state, true, Reach::ThroughOwner);
}
BENCHMARK(BM_TweenerManagerUpdateThroughOwner)->Arg(100000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The usual restart of an object's one manager: stop, configure, start, attach.
void BM_TweenStart(benchmark::State& state) {
    SetSteadyFrames();
    Engine::Node node("Button");
    TweenerManager manager(&node);
    Number number;
    Looper looper{&manager, 0.3f};
    auto restart = TweenerManager::Callback::Bind<&Looper::Restart>(&looper);
    NumberTo(manager, &number, 1);
    manager.Tween(0.3f, 0).SetCompleteDelegate(restart);
    manager.Update();

    float end = 1;
    size_t allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        manager.StopTween(false);
        NumberTo(manager, &number, end);
        manager.SetEquation(Framework::Tweens::EquationEnum::BackEaseOut)
            .Tween(0.3f, 0)
            .SetCompleteDelegate(restart);
        end = -end;
        benchmark::ClobberMemory();
    }
    size_t allocations = Bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(number);
}
BENCHMARK(BM_TweenStart);

// --- operations on real placement

using Framework::Tweens::TweenerExtensionMisc;
using Framework::Tweens::TweenerExtensionRectTransform;
using Framework::Tweens::TweenerExtensionTransform;

enum class Operation { MoveX, AnchoredX, Color };

// One frame of `state.range(0)` managers in a scene, each animating its own node
// with one operation and starting again when it completes.
void UpdateOperations(benchmark::State& state, Operation operation) {
    const size_t count = static_cast<size_t>(state.range(0));
    SetSteadyFrames();
    Engine::Scene scene;
    Engine::Node* root = scene.CreateNode("Canvas");
    if (operation != Operation::MoveX)
        root->AddComponent<Engine::RectTransform>()->SetSizeDelta({1920, 1080});
    std::vector<std::unique_ptr<TweenerManager>> managers;
    std::vector<Looper> loopers(count);
    managers.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Engine::Node* node = scene.CreateNode("Tweened", root);
        if (operation == Operation::AnchoredX) {
            node->AddComponent<Engine::RectTransform>()->SetSizeDelta({40, 40});
        } else if (operation == Operation::Color) {
            // A button and its label, as the press effect tints them.
            node->AddComponent<Engine::RectTransform>()->SetSizeDelta({300, 100});
            node->AddComponent<Engine::Image>();
            Engine::Node* label = scene.CreateNode("Label", node);
            label->AddComponent<Engine::RectTransform>();
            label->AddComponent<Engine::Text>();
        }
        TweenerManager& manager = *managers.emplace_back(std::make_unique<TweenerManager>(node));
        switch (operation) {
            case Operation::MoveX:
                TweenerExtensionTransform::MoveToX(manager, 100);
                break;
            case Operation::AnchoredX:
                TweenerExtensionRectTransform::RectTransformMoveToX(manager, 100);
                break;
            case Operation::Color:
                TweenerExtensionMisc::ColorTo(manager, 0.8f, 0.8f, 0.8f, 1);
                break;
        }
        manager.SetEquation(EquationEnum::CubicEaseOut);
        loopers[i] = Looper{&manager, 0.5f + 0.25f * static_cast<float>(i % 7)};
        manager.SetCompleteDelegate(TweenerManager::Callback::Bind<&Looper::Restart>(&loopers[i]));
        manager.Tween(loopers[i].duration, 0);
    }
    scene.Frame();
    auto frame = [&] {
        for (auto& manager : managers) manager->Update();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp) frame();

    size_t allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    size_t allocations = Bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_manager"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

void BM_TweenOperationMoveX(benchmark::State& state) {
    UpdateOperations(state, Operation::MoveX);
}
BENCHMARK(BM_TweenOperationMoveX)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenOperationAnchoredX(benchmark::State& state) {
    UpdateOperations(state, Operation::AnchoredX);
}
BENCHMARK(BM_TweenOperationAnchoredX)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenOperationColor(benchmark::State& state) {
    UpdateOperations(state, Operation::Color);
}
BENCHMARK(BM_TweenOperationColor)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The press pattern on a button's warm manager: complete what runs, tint, shrink, start.
void BM_TweenOperationConfigure(benchmark::State& state) {
    SetSteadyFrames();
    Engine::Scene scene;
    Engine::Node* button = scene.CreateNode("Button");
    button->AddComponent<Engine::RectTransform>()->SetSizeDelta({300, 100});
    button->AddComponent<Engine::Image>();
    TweenerManager manager(button);
    TweenerExtensionTransform::ScaleTo2D(TweenerExtensionMisc::ColorTo(manager, 0.8f, 0.8f, 0.8f, 1), 0.9f)
        .Tween(0.1f);
    manager.Update();

    float shade = 0.8f;
    size_t allocationsBefore = Bench::Allocations();
    for (auto _ : state) {
        manager.StopTween(true);
        TweenerExtensionTransform::ScaleTo2D(TweenerExtensionMisc::ColorTo(manager, shade, shade, shade, 1),
                                             shade)
            .Tween(0.1f);
        shade = 1.7f - shade;
        benchmark::ClobberMemory();
    }
    size_t allocations = Bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenOperationConfigure);

}  // namespace

int main(int argc, char** argv) {
    RegisterEquationBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
