// Speed of the observable spine: notifying typed listeners, equal writes, one
// ticker tick over many timeouts, a mix of listener kinds (member delegates,
// lambdas, delegates bound to live engine objects, some held by connections)
// over several observables, and the same notification through
// Boost.Signals2 for comparison. Goals: at most 15 ns per listener and no heap
// allocation per write; at most 3 ns for an equal write; at most 50 µs and no
// allocation for a tick over 10 000 repeating timeouts. Each benchmark reports
// `allocs_per_iter` from the counting allocator below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "framework/core/TickerController.h"
#include "framework/mvvm/Observable.h"

namespace {

using Bench::AllocationCounter;

struct Sink {
    int64_t total = 0;
    void OnValue(const int& value) { total += value; }
    void OnTick() { ++total; }
};

void BM_ObservableNotify(benchmark::State& state) {
    const auto listeners = static_cast<size_t>(state.range(0));
    Framework::Mvvm::Observable<int> observable(0);
    std::vector<Sink> sinks(listeners);
    for (Sink& sink : sinks) {
        observable.AddListener(Framework::Mvvm::Observable<int>::Listener::Bind<&Sink::OnValue>(&sink));
    }
    int value = 0;
    observable.Set(++value);  // warm-up
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            observable.Set(++value);
        }
    }
    benchmark::DoNotOptimize(sinks.data());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listeners));
}
BENCHMARK(BM_ObservableNotify)->Arg(1)->Arg(16);

// An engine object as receiver: its delegates check its handle on every call.
struct ObjectSink : Engine::Object {
    int64_t total = 0;
    void OnValue(const int& value) { total += value; }
};

// range(0) observables, each with four listeners of different kinds on
// different receivers; one iteration writes every observable once.
void BM_ObservableNotifyMixed(benchmark::State& state) {
    using Observable = Framework::Mvvm::Observable<int>;
    const auto observables = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Observable>> values;
    std::vector<Sink> sinks(observables);
    std::vector<std::unique_ptr<ObjectSink>> objects;
    Engine::ScopedConnections connections;
    int64_t lambdaTotal = 0;
    for (size_t i = 0; i < observables; ++i) {
        values.push_back(std::make_unique<Observable>(0));
        objects.push_back(std::make_unique<ObjectSink>());
        Observable& observable = *values.back();
        observable.AddListener(Observable::Listener::Bind<&Sink::OnValue>(&sinks[i]));
        connections +=
            observable.Connect(Observable::Listener::Bind<&ObjectSink::OnValue>(objects.back().get()));
        observable.AddListener([&lambdaTotal](const int& value) { lambdaTotal += value; });
        connections +=
            observable.Connect(Observable::Listener::Bind<&Sink::OnValue>(&sinks[(i + 1) % observables]));
    }
    int value = 0;
    for (auto& observable : values) observable->Set(++value);  // warm-up
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            ++value;
            for (auto& observable : values) observable->Set(value);
        }
    }
    benchmark::DoNotOptimize(sinks.data());
    benchmark::DoNotOptimize(lambdaTotal);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(observables * 4));
}
BENCHMARK(BM_ObservableNotifyMixed)->Arg(8)->Arg(64);

void BM_ObservableEqualWrite(benchmark::State& state) {
    Framework::Mvvm::Observable<int> observable(7);
    Sink sink;
    observable.AddListener(Framework::Mvvm::Observable<int>::Listener::Bind<&Sink::OnValue>(&sink));
    int same = 7;
    // A view model writes through a pointer to an observable it looked up, so
    // the call goes through the virtual Set; the benchmark must not see the
    // object and devirtualise it away.
    Framework::Mvvm::Observable<int>* target = &observable;
    benchmark::DoNotOptimize(target);
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(same);
            target->Set(same);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(sink.total);
}
BENCHMARK(BM_ObservableEqualWrite);

void BM_TickerUpdate(benchmark::State& state) {
    Framework::TickerController::Clear();
    Sink sink;
    std::vector<std::shared_ptr<Framework::TickerTimeout>> timeouts;
    const auto count = static_cast<size_t>(state.range(0));
    timeouts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Spread delays so that some fire in every tick and the rest wait.
        float delay = 0.05f + 0.01f * static_cast<float>(i % 50);
        timeouts.push_back(Framework::TickerTimeout::Create(
            delay, Framework::TickerTimeout::Callback::Bind<&Sink::OnTick>(&sink), true));
    }
    Framework::TickerController::Tick(1.0f / 60.0f);  // warm-up
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            Framework::TickerController::Tick(1.0f / 60.0f);
        }
    }
    benchmark::DoNotOptimize(sink.total);
    for (auto& timeout : timeouts) timeout->Dispose();
    Framework::TickerController::Tick(0);
    Framework::TickerController::Clear();
}
BENCHMARK(BM_TickerUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Signals2Notify(benchmark::State& state) {
    const auto listeners = static_cast<size_t>(state.range(0));
    boost::signals2::signal<void(const int&)> signal;
    std::vector<Sink> sinks(listeners);
    for (Sink& sink : sinks) {
        signal.connect([&sink](const int& value) { sink.OnValue(value); });
    }
    int value = 0;
    signal(++value);  // warm-up
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            signal(++value);
        }
    }
    benchmark::DoNotOptimize(sinks.data());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listeners));
}
BENCHMARK(BM_Signals2Notify)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
