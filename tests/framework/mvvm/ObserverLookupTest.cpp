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

TEST(ObserverHasListenerTest, TellsWhetherTheObserverHoldsItsListener) {
    Counter counter;
    Observer observer(&counter, "_count");
    EXPECT_FALSE(observer.HasListener());
    observer.AddListener<float>(Engine::Delegate<void(const float&)>([](const float&) {}));
    EXPECT_FALSE(observer.HasListener());  // not an int observer: nothing attached
    observer.AddListener<int>(Engine::Delegate<void(const int&)>([](const int&) {}));
    EXPECT_TRUE(observer.HasListener());
    EXPECT_EQ(observer.HasListener(), observer.ListenerIsSet());
    observer.Dispose();
    EXPECT_FALSE(observer.HasListener());
    EXPECT_EQ(counter._count->ListenerCount(), 0u);
}

}  // namespace
