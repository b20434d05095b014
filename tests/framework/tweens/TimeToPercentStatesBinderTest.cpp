/*
 * Drives a percentage timer with a fixed step and checks its delay, duration, direction,
 * completion action and handling of long frames. A source component publishes an integer state,
 * and the timer observes it and picks the case whose evaluator matches. Some tests start the timer
 * through that state, others call StartTimer directly or by name. Starting takes one step at once,
 * so the expected values are one step ahead of the frames run afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TimeToPercentStatesBinder.h"

namespace Framework::Tweens {
namespace {

using Binders::StatesBinderBase;

// Publishes the state the timer observes and counts the completions.
class TimerSource : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TimerSource, Mvvm::ObservableBehaviour)
public:
    TimerSource() {
        // The initial 0 matches neither of the fixture's cases, which wait for 1 and 2, so setting
        // one of those is a real change.
        AddObservable("_state", _state, 0);
        AddObservable("_done", _done);
        _done->Set([this] { ++completions; });
    }
    std::shared_ptr<Mvvm::Observable<int>> _state;
    std::shared_ptr<Mvvm::ObservableAction<>> _done;
    int completions = 0;
};

class TimeToPercentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        // 0.125 s is a power of two, so sums of steps are exact in floating point and the delay
        // and the end fall on whole frames.
        Engine::Time::SetFixedStep(0.25f / 2);
        // The source comes first because the timer's observer and the completion actions in Case
        // point at it.
        source = scene.CreateNode("Source")->AddComponent<TimerSource>();
        // The node is built outside the scene so that the observer and the cases are in place
        // before the component goes live.
        auto node = std::make_unique<Engine::Node>("Timer");
        timer = node->AddComponent<TimeToPercentStatesBinder>();
        timer->_observers.emplace_back(source, "_state");
        timer->ExposedProperties = {"Duration", "Delay", "Invert", "OnCompleteAction"};
        timer->_casesProperties = {Case(1, false), Case(2, true)};
        scene.Attach(std::move(node));
        scene.Frame();
    }
    void TearDown() override { Engine::Time::Reset(); }

    // Matches one state exactly and sets a delay of 1 s and a run of 2 s, so a full pass takes 3 s
    // or 24 steps.
    TimeToPercentProperties Case(int state, bool invert) {
        TimeToPercentProperties properties;
        StatesBinderBase::Evaluator when;
        when.Comparer = StatesBinderBase::Comparer::Equal;
        when.States = {state};
        properties.Evaluators = {when};
        properties.Duration = 2;
        properties.Delay = 1;
        properties.Invert = invert;
        properties.OnCompleteAction._action = Mvvm::Observer(source, "_done");
        return properties;
    }
    // The percentage after `seconds` more of frames (the first step was taken at the start).
    float After(float seconds) {
        // The added half rounds to the nearest frame count instead of cutting down: 0.75 s gives
        // 6.5, hence 6 frames.
        int frames = static_cast<int>(seconds / 0.125f + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Frame();
        return timer->Percent().Value();
    }

    Engine::Scene scene;
    TimerSource* source = nullptr;
    TimeToPercentStatesBinder* timer = nullptr;
};

struct TimerCase {
    const char* name;
    int state;  // 1 forwards, 2 inverted
    // The percentage after 0.875 s, 1.875 s, 2.875 s and 3 s of timer time (the
    // first step is taken when the case is applied).
    float at1, at2, at3, atEnd;
};

class TimerRunTest : public TimeToPercentTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerRunTest, WaitsTheDelayThenCoversTheDurationAndCompletesOnce) {
    const TimerCase& c = GetParam();
    // Applies the case and takes the first 0.125 s step, so six more frames reach 0.875 s, still
    // inside the delay.
    source->_state->Set(c.state);
    EXPECT_TRUE(timer->Playing());
    EXPECT_NEAR(After(0.75f), c.at1, 1e-4f) << "still in the delay";
    EXPECT_NEAR(After(1), c.at2, 1e-4f);
    EXPECT_NEAR(After(1), c.at3, 1e-4f);
    // At 2.875 s one step is left, so the action must not have fired yet.
    EXPECT_EQ(source->completions, 0);
    EXPECT_NEAR(After(0.125f), c.atEnd, 1e-4f);
    EXPECT_EQ(source->completions, 1);
    EXPECT_FALSE(timer->Playing());
    After(1);
    EXPECT_EQ(source->completions, 1) << "once";
}

// With the 1 s delay taken off, 1.875 s gives 0.875 / 2 = 0.4375 and 2.875 s gives 1.875 / 2 =
// 0.9375. The inverted case is one minus these, and stands at 1 during the delay.
INSTANTIATE_TEST_SUITE_P(Cases, TimerRunTest,
                         ::testing::Values(TimerCase{"Forwards", 1, 0, 0.4375f, 0.9375f, 1},
                                           TimerCase{"Inverted", 2, 1, 0.5625f, 0.0625f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeToPercentTest, StartTimerFromContentRunsWithTheBindersOwnDuration) {
    // The call below names its method as a string, so the method table has to be registered first.
    Engine::MethodTable::Register(Engine::MethodTableOf<TimeToPercentStatesBinder>());
    timer->_duration = 0.5f;
    timer->_delay = 0;
    Engine::ContentCall call{
        timer, "StartTimer", Engine::Variant(), {Engine::Variant(true), Engine::Variant(true)}};
    call.Invoke();
    EXPECT_TRUE(timer->Playing());
    // One step is 0.125 / 0.5 = 0.25 of the run, which leaves 0.75 when counting down. Three more
    // frames finish it.
    EXPECT_NEAR(timer->Percent().Value(), 0.75f, 1e-4f) << "inverted: from the end, one step taken at once";
    EXPECT_NEAR(After(0.375f), 0, 1e-4f);
    EXPECT_FALSE(timer->Playing());

    // The first argument selects start or stop, the second the direction.
    Engine::ContentCall stop{
        timer, "StartTimer", Engine::Variant(), {Engine::Variant(false), Engine::Variant(false)}};
    stop.Invoke();
    EXPECT_FALSE(timer->Playing());
    EXPECT_NEAR(After(0.5f), 0, 1e-4f) << "a stopped timer does not move";
}

struct HitchCase {
    const char* name;
    float interval;  // wall-clock
    float timeScale;
    bool advances;
};

class TimerHitchTest : public TimeToPercentTest, public ::testing::WithParamInterface<HitchCase> {};

TEST_P(TimerHitchTest, ALongWallClockFramePausesTheTimer) {
    // Ten seconds is far longer than the steps taken here, so the timer cannot stop by finishing.
    timer->_duration = 10;
    timer->_delay = 0;
    timer->StartTimer(true, false);
    // Taken after the step made by StartTimer, so the comparison sees only the frame under test.
    const float before = timer->TimeElapsed();
    Engine::Time::SetFixedStep(GetParam().interval);
    Engine::Time::SetTimeScale(GetParam().timeScale);
    scene.Frame();
    EXPECT_EQ(timer->TimeElapsed() > before, GetParam().advances);
}

// A frame of exactly 0.25 s already counts as long. At time scale 20 a 1/60 s frame is a third of
// a second of scaled time, more than the 0.3 s case, yet the timer advances: the decision rests on
// unscaled time.
INSTANTIATE_TEST_SUITE_P(Cases, TimerHitchTest,
                         ::testing::Values(HitchCase{"LongFrame", 0.3f, 1, false},
                                           HitchCase{"QuarterSecond", 0.25f, 1, false},
                                           HitchCase{"TimeScale20At60Fps", 1.0f / 60, 20, true},
                                           HitchCase{"ShortFrame", 1.0f / 60, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeToPercentTest, PublishesItsPercentageByName) {
    ASSERT_TRUE(timer->Observables());
    auto found = timer->Observables()->find("_percent");
    ASSERT_NE(found, timer->Observables()->end());
    // Compares addresses, so a separate observable with the same value would not pass.
    EXPECT_EQ(found->second.get(), &timer->Percent());
}

}  // namespace
}  // namespace Framework::Tweens
