// Speed of the binders and of what they draw on: the shared random generator
// (consulted for every random choice), one states-binder evaluation, and a
// model change travelling through a view model to its published observables.
// Goals: at most 3 ns per draw; at most 150 ns and no allocation per
// evaluation of 8 cases of 2 conditions; at most 100 ns and no allocation for
// a model change whose view model writes 4 observables. Each benchmark that
// has an allocation goal reports `allocs_per_iter` from the counting allocator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "CountingAllocator.h"
#include "engine/scene/Scene.h"
#include "framework/binders/StatesBinder.h"
#include "framework/core/Locator.h"
#include "framework/core/NoiseRandom.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ViewModelService.h"

namespace {

using namespace Framework;
using namespace Framework::Mvvm;
using Framework::Binders::StatesBinder;
using Framework::Binders::StatesBinderBase;

using Bench::AllocationCounter;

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

class Counters : public ObservableBehaviour {
    ENGINE_TYPE(Counters, ObservableBehaviour)
public:
    Counters() {
        AddObservable("_first", _first, 3);
        AddObservable("_second", _second, 4);
    }
    std::shared_ptr<Observable<int32_t>> _first;
    std::shared_ptr<Observable<int32_t>> _second;
};

struct CountedProperties : StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(CountedProperties, StatesBinderBase::PropertiesBase)
    int32_t Id = 0;
};

class CountingStatesBinder : public StatesBinder<CountedProperties> {
    ENGINE_TYPE(CountingStatesBinder, StatesBinder<CountedProperties>)
public:
    int64_t appliedIds = 0;

protected:
    void OnProperties(CountedProperties& properties) override { appliedIds += properties.Id; }
};

// Goal: at most 150 ns and no allocation per evaluation.
void BM_StatesBinderEvaluate(benchmark::State& state) {
    Engine::Scene scene;
    auto* counters = scene.CreateNode("Counters")->AddComponent<Counters>();
    auto node = std::make_unique<Engine::Node>("Binder");
    auto* binder = node->AddComponent<CountingStatesBinder>();
    binder->_observers.emplace_back(counters, "_first");
    binder->_observers.emplace_back(counters, "_second");
    // Seven cases whose first condition fails, then the one that holds.
    for (int32_t i = 0; i < 8; ++i) {
        CountedProperties properties;
        properties.Id = i;
        StatesBinderBase::Evaluator first;
        first.Comparer = StatesBinderBase::Comparer::Equal;
        first.States = {i == 7 ? 3 : 100 + i};
        StatesBinderBase::Evaluator second;
        second.Comparer = StatesBinderBase::Comparer::HigherOrEqual;
        second.States = {4};
        properties.Evaluators = {first, second};
        binder->_casesProperties.push_back(properties);
    }
    scene.Attach(std::move(node));
    scene.Frame();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) binder->Evaluate();
    }
    if (binder->appliedIds != 7 * (state.iterations() + 1))
        state.SkipWithError("the last case was not applied");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatesBinderEvaluate);

class ScoreModel : public ObservableModel {
    ENGINE_TYPE(ScoreModel, ObservableModel)
public:
    int32_t Stars = 0;
    int32_t Level = 0;
    int32_t World = 0;
    int32_t Coins = 0;
};

class ScoreService : public ModelService<ScoreModel> {
    ENGINE_TYPE(ScoreService, ModelService<ScoreModel>)
};

using ScoreVMBase = ViewModelService<ScoreModel, ScoreService>;

class ScoreVM : public ScoreVMBase {
    ENGINE_TYPE(ScoreVM, ScoreVMBase)
public:
    int64_t changes = 0;

protected:
    void OnModelChange() override {
        ++changes;
        if (auto* stars = Set<int32_t>("_stars")) stars->Set(Model()->Stars);
        if (auto* level = Set<int32_t>("_level")) level->Set(Model()->Level);
        if (auto* world = Set<int32_t>("_world")) world->Set(Model()->World);
        if (auto* coins = Set<int32_t>("_coins")) coins->Set(Model()->Coins);
    }
    void OnServiceInitialized() override {}
};

// Goal: at most 100 ns and no allocation from RaiseChange to the 4 writes.
void BM_ViewModelRelay(benchmark::State& state) {
    Locator::Reset<ScoreService>();
    Engine::Scene scene;
    auto* viewModel = scene.CreateNode("Score")->AddComponent<ScoreVM>();
    scene.Frame();
    std::shared_ptr<ScoreModel> model = Locator::Get<ScoreService>()->Model();
    int32_t value = 0;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            ++value;
            model->Stars = value;
            model->Level = value + 1;
            model->World = value + 2;
            model->Coins = value + 3;
            model->RaiseChange();
        }
    }
    if (viewModel->changes != state.iterations() + 2) state.SkipWithError("the view model missed a change");
    auto* coins = dynamic_cast<Observable<int32_t>*>(viewModel->Observables()->at("_coins").get());
    if (!coins || coins->Value() != value + 3) state.SkipWithError("the observables were not written");
    state.SetItemsProcessed(state.iterations());
    Locator::Reset<ScoreService>();
}
BENCHMARK(BM_ViewModelRelay);

}  // namespace

BENCHMARK_MAIN();
