/*
 * Drives the static ticker by hand and checks which callbacks run in which tick. A tick first
 * calls the registered per-frame objects in order, then gives each timeout the delta, fires those
 * that are due and drops the finished or disposed ones. Both lists may change while they are being
 * walked, and several tests pin what the rest of that tick then does. Update takes its delta from
 * Engine::Time, whereas Tick is given one. The ticker's state is global, so the fixture clears it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "framework/core/TickerController.h"

namespace {

using namespace Framework;

class TickerControllerTest : public testing::Test {
protected:
    void SetUp() override { TickerController::Clear(); }
    void TearDown() override {
        // Registered objects and callbacks refer to locals of the test that just ended, so none
        // may stay behind.
        TickerController::Clear();
        Engine::Time::Reset();
    }
    // Ticks `count` times with `delta` seconds each.
    static void TickTimes(int count, float delta) {
        for (int i = 0; i < count; ++i) TickerController::Tick(delta);
    }
};

// Counts calls and records the tick at which each happened.
struct Firings {
    int tick = 0;
    std::vector<int> at;
    TickerTimeout::Callback Callback() {
        // The closure holds this, so the Firings object must stay in place while its timeout can
        // still fire.
        return [this] { at.push_back(tick); };
    }
    void Tick(float delta) {
        // Counted before the tick runs, so a callback in the first tick records 1.
        ++tick;
        TickerController::Tick(delta);
    }
};

struct TimingCase {
    const char* label;
    float delay;
    bool repeat;
    float frame;
    int ticks;
    std::vector<int> firedAt;  // 1-based tick numbers
    size_t liveAfter;
};

class TickerTimingTest : public TickerControllerTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(TickerTimingTest, FiresAtTheTicksWhereTheDelayHasPassed) {
    const TimingCase& c = GetParam();
    Firings firings;
    auto timeout = TickerTimeout::Create(c.delay, firings.Callback(), c.repeat);
    for (int i = 0; i < c.ticks; ++i) firings.Tick(c.frame);
    EXPECT_EQ(firings.at, c.firedAt);
    EXPECT_EQ(TickerController::TimeoutCount(), c.liveAfter);
}

// A timeout is due once its elapsed time reaches the delay: 0.25 + 0.25 = 0.5 fires in tick 2. A
// delay of zero or less is due in the first tick. A one-shot is dropped after firing, so 0 stay
// live, while a repeating one remains. The labels become test names and so may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Timeouts, TickerTimingTest,
    testing::Values(TimingCase{"OneShotHalfSecondAtQuarterFrames", 0.5f, false, 0.25f, 4, {2}, 0},
                    TimingCase{"RepeatingEverySecondAtQuarterFrames", 1.0f, true, 0.25f, 8, {4, 8}, 1},
                    TimingCase{"RepeatingWithZeroDelayFiresEveryTick", 0.0f, true, 0.1f, 3, {1, 2, 3}, 1},
                    TimingCase{"OneShotWithZeroDelayFiresAtTheNextTick", 0.0f, false, 0.1f, 3, {1}, 0},
                    TimingCase{"NegativeDelayFiresAtTheNextTick", -1.0f, false, 0.1f, 2, {1}, 0}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.label); });

TEST_F(TickerControllerTest, ALongFrameFiresARepeatingTimeoutOnceAndKeepsTheRemainder) {
    Firings firings;
    auto timeout = TickerTimeout::Create(1.0f, firings.Callback(), true);
    firings.Tick(2.5f);
    EXPECT_EQ(firings.at, std::vector<int>{1});
    // Of the 2.5 seconds the whole periods are dropped and 0.5 remains, so the missed second
    // firing is not made up later. Then 0.5 + 0.4 stays below 1 and the last 0.1 reaches it.
    EXPECT_FLOAT_EQ(timeout->elapsed, 0.5f);
    firings.Tick(0.4f);
    EXPECT_EQ(firings.at.size(), 1u);
    firings.Tick(0.1f);
    EXPECT_EQ(firings.at, (std::vector<int>{1, 3}));
}

TEST_F(TickerControllerTest, WithTimeScaleZeroOnlyTimeoutsWithoutDelayFire) {
    Engine::Time::SetTimeScale(0);
    Engine::Time::SetFixedStep(0.25f);
    Engine::Time::BeginFrame();
    Engine::Time::BeginFrame();
    ASSERT_EQ(Engine::Time::DeltaTime(), 0.0f);

    Firings waiting;
    Firings immediate;
    Firings everyTick;
    auto a = TickerTimeout::Create(0.5f, waiting.Callback());
    auto b = TickerTimeout::Create(0.0f, immediate.Callback());
    auto c = TickerTimeout::Create(0.0f, everyTick.Callback(), true);
    for (int i = 0; i < 5; ++i) TickerController::Update();
    EXPECT_TRUE(waiting.at.empty());
    EXPECT_EQ(a->elapsed, 0.0f);
    // Zero elapsed already meets a zero delay, so the one-shot fires in the first update and is
    // gone, while the repeating one fires in each of the five.
    EXPECT_EQ(immediate.at.size(), 1u);
    EXPECT_EQ(everyTick.at.size(), 5u);
}

TEST_F(TickerControllerTest, UpdateAdvancesByTheScaledDeltaTime) {
    Engine::Time::SetFixedStep(0.25f);
    Engine::Time::SetTimeScale(2);
    Engine::Time::BeginFrame();
    Firings firings;
    auto timeout = TickerTimeout::Create(0.5f, firings.Callback());
    // One step is 0.25 * 2 = 0.5 and just reaches the delay; the unscaled step would not.
    TickerController::Update();
    EXPECT_EQ(firings.at.size(), 1u);
}

TEST_F(TickerControllerTest, ADisposedTimeoutIsNeverCalledAndIsRemovedAtTheNextTick) {
    int calls = 0;
    auto timeout = TickerTimeout::Create(
        0.1f, [&] { ++calls; }, true);
    timeout->Dispose();
    EXPECT_TRUE(timeout->IsDisposed());
    // Dispose only marks the timeout; the list drops it in the next tick.
    EXPECT_EQ(TickerController::TimeoutCount(), 1u);
    TickTimes(3, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TickerController::TimeoutCount(), 0u);
}

TEST_F(TickerControllerTest, CallbackOnUpdateCallsEveryTickAndOnceMoreWhenDue) {
    int calls = 0;
    auto timeout = TickerTimeout::Create(1.0f, [&] { ++calls; });
    timeout->callbackOnUpdate = true;
    TickTimes(3, 0.25f);
    EXPECT_EQ(calls, 3);
    TickerController::Tick(0.25f);  // due: once for the tick, once for firing
    EXPECT_EQ(calls, 5);
    TickTimes(2, 0.25f);
    EXPECT_EQ(calls, 5);
}

TEST_F(TickerControllerTest, ACallbackThatDisposesItsOwnTimeoutIsNotCalledAgainAndIsRemovedInTheSameTick) {
    int calls = 0;
    std::shared_ptr<TickerTimeout> timeout;
    std::string captured = "a capture that must outlive the call";
    // timeout is captured by reference because it is still null at this point. captured is copied
    // into the closure, so the read after Dispose would touch a destroyed string if Dispose
    // released the callback.
    timeout = TickerTimeout::Create(0.0f, [&, captured] {
        ++calls;
        timeout->Dispose();
        EXPECT_EQ(captured.size(), 36u);  // the running closure is still alive
    });
    timeout->callbackOnUpdate = true;
    TickerController::Tick(0.1f);
    // With callbackOnUpdate and a zero delay there would be two calls in this tick; the Dispose in
    // the first cancels the second.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TickerController::TimeoutCount(), 0u);
}

TEST_F(TickerControllerTest, TimeoutsCreatedDuringATickRunInTheSameTickWithThatDelta) {
    std::vector<std::string> calls;
    std::shared_ptr<TickerTimeout> created;
    auto first = TickerTimeout::Create(0.0f, [&] {
        calls.push_back("first");
        // The new timeout joins the end of the list being walked and gets the full 0.25, which
        // passes its 0.2 delay at once.
        created = TickerTimeout::Create(0.2f, [&] { calls.push_back("created"); });
    });
    TickerController::Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "created"}));
    EXPECT_EQ(TickerController::TimeoutCount(), 0u);
}

TEST_F(TickerControllerTest, RemovalByIndexVisitsTheNextTimeoutInTheSameTick) {
    std::vector<std::string> calls;
    auto a = TickerTimeout::Create(0.1f, [&] { calls.push_back("a"); });
    auto b = TickerTimeout::Create(5.0f, [&] { calls.push_back("b"); });
    b->Dispose();
    auto c = TickerTimeout::Create(
        0.1f, [&] { calls.push_back("c"); }, true);
    // Here a fires and is dropped, then b is dropped as disposed. The list closes up each time,
    // and c must still get its turn and its delta.
    TickerController::Tick(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(TickerController::TimeoutCount(), 1u);
}

TEST_F(TickerControllerTest, ADroppedHandleKeepsTheTimeoutAliveUntilItFires) {
    int calls = 0;
    // The controller holds its own reference, so the timeout survives the discarded return value;
    // 0.3 + 0.3 passes 0.5 in the second tick.
    TickerTimeout::Create(0.5f, [&] { ++calls; });
    TickTimes(2, 0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TickerController::TimeoutCount(), 0u);
}

struct CountingUpdate : IUpdate {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> extra;
    CountingUpdate(std::vector<std::string>* log_, std::string name_) : log(log_), name(std::move(name_)) {}
    void Update() override {
        // The name is logged before extra runs, so the log shows the turn even if extra removes
        // this object.
        log->push_back(name);
        if (extra) extra();
    }
};

TEST_F(TickerControllerTest, PerFrameObjectsRunInOrderBeforeTheTimeouts) {
    std::vector<std::string> log;
    CountingUpdate a(&log, "a");
    CountingUpdate b(&log, "b");
    TickerController::AddUpdateable(&a);
    TickerController::AddUpdateable(&b);
    TickerController::AddUpdateable(&a);
    auto timeout = TickerTimeout::Create(0.0f, [&] { log.push_back("timeout"); });
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "timeout"}));

    log.clear();
    TickerController::RemoveUpdateable(&a);  // the first occurrence only
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TickerControllerTest, PerFrameObjectsAddedDuringATickRunInIt) {
    std::vector<std::string> log;
    CountingUpdate late(&log, "late");
    CountingUpdate first(&log, "first");
    first.extra = [&] {
        // The count is 1 only until late has been added, so it is added once.
        if (TickerController::UpdateableCount() == 1) TickerController::AddUpdateable(&late);
    };
    TickerController::AddUpdateable(&first);
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

// Removal during a tick, by whom and of whom: the members left keep their turn
// in that tick, and the removed ones have none from the next tick on.
struct RemovalCase {
    const char* name;
    int remover;  // index of the member that removes during its Update
    int removed;  // index of the member it removes
    std::vector<std::string> firstTick;
    std::vector<std::string> secondTick;
};

class TickerRemovalTest : public TickerControllerTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(TickerRemovalTest, RemovingDuringATickSkipsNoOtherMember) {
    const RemovalCase& c = GetParam();
    std::vector<std::string> log;
    std::vector<std::unique_ptr<CountingUpdate>> members;
    for (const char* name : {"a", "b", "c"}) members.push_back(std::make_unique<CountingUpdate>(&log, name));
    for (auto& member : members) TickerController::AddUpdateable(member.get());
    // A remover that is not itself removed runs again in the second tick and must not remove a
    // second time.
    bool removed = false;
    members[static_cast<size_t>(c.remover)]->extra = [&] {
        if (removed) return;
        removed = true;
        TickerController::RemoveUpdateable(members[static_cast<size_t>(c.removed)].get());
    };
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, c.firstTick);
    EXPECT_EQ(TickerController::UpdateableCount(), 2u);
    log.clear();
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, c.secondTick);
}

// Only TheNextOne shortens the first tick, because b is gone before its turn. In the other cases
// the removed member has already had or begun its turn, and those behind it must not be skipped as
// the list closes up.
INSTANTIATE_TEST_SUITE_P(Removals, TickerRemovalTest,
                         testing::Values(RemovalCase{"Itself", 0, 0, {"a", "b", "c"}, {"b", "c"}},
                                         RemovalCase{"ItselfInTheMiddle", 1, 1, {"a", "b", "c"}, {"a", "c"}},
                                         RemovalCase{"TheNextOne", 0, 1, {"a", "c"}, {"a", "c"}},
                                         RemovalCase{"AnEarlierOne", 2, 0, {"a", "b", "c"}, {"b", "c"}}),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TickerControllerTest, AMemberRemovedAndAddedAgainDuringATickRunsOnceMoreAtTheEnd) {
    std::vector<std::string> log;
    CountingUpdate a(&log, "a");
    CountingUpdate b(&log, "b");
    bool done = false;
    a.extra = [&] {
        // Without this stop a would put itself back at the end in each turn, and the tick would
        // not end.
        if (done) return;
        done = true;
        TickerController::RemoveUpdateable(&a);
        TickerController::AddUpdateable(&a);
    };
    TickerController::AddUpdateable(&a);
    TickerController::AddUpdateable(&b);
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    TickerController::Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TickerControllerTest, ATimeoutsHandleReadsAsGoneOnceItEndsAndNotForItsSlotsNextUser) {
    auto once = TickerTimeout::Create(0.5f, [] {});
    auto disposed = TickerTimeout::Create(1.0f, [] {});
    TickerHandle onceHandle = once->Handle();
    TickerHandle disposedHandle = disposed->Handle();
    EXPECT_EQ(TickerController::Find(onceHandle), once.get());
    disposed->Dispose();
    EXPECT_TRUE(disposedHandle.IsLive());  // until the next tick removes it
    // This tick fires once, whose delay is 0.5, and removes the disposed timeout, so both slots
    // come free.
    TickerController::Tick(0.5f);
    EXPECT_FALSE(onceHandle.IsLive());
    EXPECT_FALSE(disposedHandle.IsLive());

    auto next = TickerTimeout::Create(
        1.0f, [] {}, true);  // takes a freed slot
    EXPECT_TRUE(next->Handle().IsLive());
    // The old handles must not match the new timeout even though it sits in a slot that one of
    // them named.
    EXPECT_FALSE(onceHandle.IsLive());
    EXPECT_FALSE(disposedHandle.IsLive());
    EXPECT_EQ(TickerController::Find(onceHandle), nullptr);
    TickerController::Tick(2.0f);
    EXPECT_TRUE(next->Handle().IsLive());  // repeating
}

TEST_F(TickerControllerTest, DisposingAnotherTimeoutDuringATickRemovesItWithoutCallingIt) {
    std::vector<std::string> calls;
    std::shared_ptr<TickerTimeout> second;
    auto first = TickerTimeout::Create(0.0f, [&] {
        calls.push_back("first");
        second->Dispose();
    });
    second = TickerTimeout::Create(0.0f, [&] { calls.push_back("second"); });
    TickerController::Tick(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(TickerController::TimeoutCount(), 0u);
}

}  // namespace
