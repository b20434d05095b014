/*
 * Checks what an Observer says about its listener and how its lookup follows the component it
 * names. Counter publishes "_count" while Plain publishes nothing, so moving one observer between
 * them shows whether a result from an earlier lookup leaks into a later one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace {

using namespace Framework::Mvvm;

class Counter : public ObservableBehaviour {
    ENGINE_TYPE(Counter, ObservableBehaviour)
public:
    Counter() { AddObservable("_count", _count, 0); }
    std::shared_ptr<Observable<int>> _count;
};

TEST(ObserverLookupTest, TellsWhetherTheObserverHoldsItsListener) {
    Counter counter;
    Observer observer(&counter, "_count");
    EXPECT_FALSE(observer.HasListener());
    observer.AddListener<float>(Engine::Delegate<void(const float&)>([](const float&) {}));
    EXPECT_FALSE(observer.HasListener());  // not an int observer: nothing attached
    // The refused float listener left the observer free, so this one is still accepted.
    observer.AddListener<int>(Engine::Delegate<void(const int&)>([](const int&) {}));
    EXPECT_TRUE(observer.HasListener());
    EXPECT_EQ(observer.HasListener(), observer.ListenerIsSet());
    observer.Dispose();
    EXPECT_FALSE(observer.HasListener());
    // Dispose detaches from the observable itself as well as clearing the observer's own state.
    EXPECT_EQ(counter._count->ListenerCount(), 0u);
}

}  // namespace

namespace {

class Plain : public Engine::Component {
    ENGINE_TYPE(Plain, Engine::Component)
};

TEST(ObserverLookupTest, FollowsTheComponentItNamesNowEvenAfterAnEarlierLookup) {
    Counter first;
    Counter second;
    Plain plain;
    Observer observer(&first, "_count");
    EXPECT_EQ(observer.Observables(), &first);
    EXPECT_EQ(observer.Observable(), first._count.get());
    observer.SetComponent(&second);
    EXPECT_EQ(observer.Observables(), &second);
    EXPECT_EQ(observer.Observable(), second._count.get());
    observer.SetComponent(&plain);
    EXPECT_EQ(observer.Observables(), nullptr);
    // Going back to a publisher must work too: the null found for Plain may not stick.
    observer.SetComponent(&first);
    EXPECT_EQ(observer.Observables(), &first);
}

TEST(ObserverLookupTest, AComponentDestroyedAfterALookupReadsAsNone) {
    auto counter = std::make_unique<Counter>();
    Observer observer(counter.get(), "_count");
    ASSERT_NE(observer.Observables(), nullptr);
    // The observer has already found this component once, so a pointer kept from that lookup would
    // now dangle.
    counter.reset();
    // A new object may take the same memory: the observer must not mistake it.
    auto reused = std::make_unique<Plain>();
    EXPECT_EQ(observer.Observables(), nullptr);
    EXPECT_EQ(observer.Observable(), nullptr);
}

}  // namespace
