/*
 * Steps a tween manager by hand, one Update per simulated frame, and checks the numbers it writes,
 * the callbacks it runs and the state it is left in. A typical test fills a slot through NumberTo
 * or MoveXTo, picks an equation and callbacks on the manager these return, calls Tween with a
 * duration and a delay, then steps it with UpdateTimes. The frame interval lives in the static
 * Engine::Time, so the fixture sets it before a test and resets it after, and expected values are
 * worked out from that step. Later tests stop, restart or rebind the manager from inside its own
 * callbacks and destroy the node it moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/tweens/TweenEquation.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerManager.h"

namespace Framework::Tweens {
namespace {

using Testing::Journal;
using Testing::MoveXTo;
using Testing::NumberTo;
using Testing::SetFrameInterval;
using Testing::UpdateTimes;

// GoogleTest builds a new fixture object per test, so slots, callbacks and the target number start
// fresh each time; only the clock is shared and needs SetUp and TearDown.
class TweenerManagerTest : public ::testing::Test {
protected:
    // 0.125 is a power of two, so sums of whole frames are exact in float: eight updates make
    // exactly one second.
    void SetUp() override { SetFrameInterval(0.125f); }
    // Without the reset, an interval or time scale set by one test would leak into the next one
    // run in the same process.
    void TearDown() override { Engine::Time::Reset(); }

    TweenerManager manager;
    float value = 0;
    Journal journal;
};

// Tests that leave out SetEquation start on CubicEaseOut, which is why they look at end values,
// times or callback counts instead of midway values.
TEST_F(TweenerManagerTest, StartsIdleWithCubicEaseOutAndSpeedOne) {
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_EQ(manager.Equation(), EquationEnum::CubicEaseOut);
    EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 1);
    EXPECT_EQ(manager.AnimationCurve(), nullptr);
    EXPECT_TRUE(manager.TweenerActions().empty());
}

TEST_F(TweenerManagerTest, DelayCountsDownBeforeTimeMovesAndItsOvershootIsDropped) {
    // The 0.5 delay takes four frames of 0.125; the fifth is the first to move time, giving 8 x
    // 0.125 = 1.
    NumberTo(manager, &value, 8).SetEquation(EquationEnum::Linear).Tween(1, 0.5f);
    UpdateTimes(manager, 4);
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0);
    EXPECT_FLOAT_EQ(value, 0) << "the delay applies no step";
    manager.Update();
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0.125f);
    EXPECT_FLOAT_EQ(value, 1);

    // 0.3 of delay at 0.125 a frame: three frames of delay, the last one's overshoot lost.
    manager.Tween(1, 0.3f);
    // 0.3 falls to 0.175, then 0.05, then below zero. Carrying the surplus over would leave 0.075
    // on the elapsed time here instead of 0.
    UpdateTimes(manager, 3);
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0);
    manager.Update();
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0.125f);
}

TEST_F(TweenerManagerTest, UsesTheChosenEquationAndEndsExactlyAtOne) {
    NumberTo(manager, &value, 10).SetEquation(EquationEnum::QuadEaseIn).Tween(0.5f, 0);
    manager.Update();
    // The equation takes elapsed time and duration and returns a fraction, which the slot
    // multiplies by its range of 10.
    EXPECT_FLOAT_EQ(value, 10 * TweenEquation::QuadEaseIn(0.125f, 0.5f));
    UpdateTimes(manager, 3);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0.5f) << "time is clamped to the duration";
}

TEST_F(TweenerManagerTest, NumberThatIsNoEquationStepsAtZeroAndStillEndsAtOne) {
    // Two numbers in a small range and one far outside it: 99 and -7 read back as given, 1 << 20
    // reads back as -1, and all three must step alike.
    for (int32_t number : {99, -7, 1 << 20}) {
        SCOPED_TRACE(number);
        // Has to come before NumberTo, which captures the current value as the slot's begin.
        // Starting at 4 tells a step at fraction 0 apart from a jump to 0 or to 10.
        value = 4;
        manager.StopTween(false);
        NumberTo(manager, &value, 10).SetEquation(static_cast<EquationEnum>(number)).Tween(0.5f, 0);
        EXPECT_EQ(static_cast<int32_t>(manager.Equation()), number == (1 << 20) ? -1 : number);
        manager.Update();
        EXPECT_FLOAT_EQ(value, 4) << "a step before the end is at fraction 0";
        UpdateTimes(manager, 3);
        EXPECT_FLOAT_EQ(value, 10);
    }
}

// The action calls NumberTo on each step, so the first pass adds a slot while the slots are being
// run and the second pass reconfigures that slot before it runs.
TEST_F(TweenerManagerTest, SlotAddedByAnActionRunsInTheSamePass) {
    float added = 0;
    auto& slot = manager.GetTweenerActionFloat(TweenerManager::NameHashCode("Test/Adder"), 0, 1);
    struct Adder {
        float* target;
        void Apply(TweenerManager& owner, const TweenerManager::TweenerAction&) {
            NumberTo(owner, target, 8, "Test/Added");
        }
    } adder{&added};
    // Binds the member function to this instance by pointer; adder is a local of the test and
    // outlives both updates.
    slot.action = TweenerManager::SlotAction::Bind<&Adder::Apply>(&adder);
    manager.SetEquation(EquationEnum::Linear).Tween(1, 0);
    manager.Update();
    EXPECT_FLOAT_EQ(added, 1) << "the new slot already wrote 0 + 8 x 0.125 in the pass that made it";
    ASSERT_EQ(manager.TweenerActions().size(), 2u);
    manager.Update();
    // The second pass captures begin 1 and a range of 7, then applies a quarter: 1 + 7 x 0.25 =
    // 2.75. Keeping the old begin of 0 would give 2.
    EXPECT_FLOAT_EQ(added, 2.75f) << "reconfigured from 1 towards 8, at a quarter";
}

// One scenario for a single update: a tween of the given duration and delay meets one frame of the
// given length, and advances says whether that frame may count.
struct HitchCase {
    const char* name;
    float interval;  // wall-clock
    float duration;
    float delay;
    bool advances;
    // At 1 the test leaves the clock's scale alone; other values are applied after the interval is
    // set.
    float timeScale = 1;
};

class HitchGuardTest : public TweenerManagerTest, public ::testing::WithParamInterface<HitchCase> {};

TEST_P(HitchGuardTest, SkipsLongFramesOfTweensThatAreNotTiny) {
    const HitchCase& hitch = GetParam();
    NumberTo(manager, &value, 1).SetEquation(EquationEnum::Linear).Tween(hitch.duration, hitch.delay);
    SetFrameInterval(hitch.interval);
    if (hitch.timeScale != 1) {
        // The scale is set before a new frame begins, so the frame that Update reads is already a
        // scaled one.
        Engine::Time::SetTimeScale(hitch.timeScale);
        Engine::Time::BeginFrame();
    }
    manager.Update();
    if (hitch.advances) {
        // With a delay pending, progress shows as a smaller delay while elapsed time is still 0,
        // so either sign of movement will do.
        EXPECT_TRUE(manager.TimeElapsed() > 0 || manager.DelayInSeconds() < hitch.delay);
    } else {
        EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0);
        EXPECT_FLOAT_EQ(manager.DelayInSeconds(), hitch.delay) << "the delay does not count down either";
        EXPECT_FLOAT_EQ(value, 0);
        // A skipped frame only postpones the tween; it stays running and can go on with the next
        // short frame.
        EXPECT_TRUE(manager.IsTweening());
    }
}

// The scaled cases separate the two clocks. 0.025 x 10 = 0.25 and 20 / 60 = 0.33 reach the limit
// once scaled, yet must advance; 0.3 x 0.5 = 0.15 falls below it, yet must be skipped. The last
// argument turns each case's name into its test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HitchGuardTest,
                         ::testing::Values(HitchCase{"LongFrameOnLongTween", 0.3f, 2, 0, false},
                                           HitchCase{"ExactlyQuarterSecond", 0.25f, 2, 0, false},
                                           HitchCase{"LongFrameDuringDelay", 0.3f, 2, 1, false},
                                           HitchCase{"JustBelowQuarterSecond", 0.2499f, 2, 0, true},
                                           HitchCase{"TinyTween", 0.3f, 0.00005f, 0, true},
                                           // A speed-up makes the scaled interval long; the
                                           // wall clock says the frame was short.
                                           HitchCase{"TimeScale10At40Fps", 0.025f, 2, 0, true, 10},
                                           HitchCase{"TimeScale20At60Fps", 1.0f / 60, 2, 0, true, 20},
                                           HitchCase{"TimeScale20DuringDelay", 1.0f / 60, 2, 1, true, 20},
                                           HitchCase{"SlowedLongFrame", 0.3f, 2, 0, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 0.3 s frame that a 2 s tween would skip is accepted here, and the single update both writes
// the end value and completes.
TEST_F(TweenerManagerTest, LongFrameStillCompletesATinyTween) {
    NumberTo(manager, &value, 4).SetCompleteDelegate(journal.CompletedCallback()).Tween(0.00005f, 0);
    SetFrameInterval(0.3f);
    manager.Update();
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_EQ(journal.Count("complete"), 1);
}

// Tween only arms the run, even with no duration to wait for. The first Update writes 7 and
// completes; the three after it find an idle manager and must not complete again.
TEST_F(TweenerManagerTest, ZeroDurationAppliesEndValuesAndCompletesOnceInFirstUpdate) {
    NumberTo(manager, &value, 7).SetCompleteDelegate(journal.CompletedCallback()).Tween(0, 0);
    EXPECT_FLOAT_EQ(value, 0) << "nothing moves before the first update";
    manager.Update();
    EXPECT_FLOAT_EQ(value, 7);
    UpdateTimes(manager, 3);
    EXPECT_EQ(journal.Count("complete"), 1);
}

TEST_F(TweenerManagerTest, UpdateCallbacksRunBeforeSlotsOnEveryAppliedStepAndCompletionAfter) {
    std::vector<std::string> order;
    float* target = &value;
    auto& slot = manager.GetTweenerActionFloat(1, 0, 1);
    // Records the call instead of writing a number, so slots and callbacks land in one list and
    // their relative order can be compared.
    slot.action = [&order](TweenerManager&, const TweenerManager::TweenerAction&) {
        order.push_back("slot");
    };
    manager.SetUpdateDelegate([&order] { order.push_back("update"); })
        .SetCompleteDelegate(
            [&order, this] { order.push_back(manager.IsTweening() ? "complete-running" : "complete"); })
        .Tween(0.25f, 0.125f);
    // The first frame is used up by the 0.125 delay and records nothing, the next two are steps at
    // 0.125 and 0.25, and the fourth finds the manager idle.
    UpdateTimes(manager, 4);
    (void)target;
    EXPECT_EQ(order, (std::vector<std::string>{"update", "slot", "update", "slot", "complete"}));
}

TEST_F(TweenerManagerTest, StopWithoutCompletionLeavesValuesMidwayAndCallsNothing) {
    NumberTo(manager, &value, 8)
        .SetEquation(EquationEnum::Linear)
        .SetCompleteDelegate(journal.CompletedCallback())
        .SetUpdateDelegate(journal.UpdatedCallback())
        .Tween(1, 0);
    // Four frames of a one-second linear tween reach half of 8.
    UpdateTimes(manager, 4);
    // Drops the entries of the four update callbacks, so anything found below was caused by the
    // stop itself.
    journal.entries.clear();
    manager.StopTween(false);
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(journal.entries.empty());
    // Eight frames would be enough to finish the tween if the stop had only paused it.
    UpdateTimes(manager, 8);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TweenerManagerTest, StopWithCompletionRunsCallbacksOnceButLeavesValuesMidway) {
    NumberTo(manager, &value, 8)
        .SetEquation(EquationEnum::Linear)
        .SetCompleteDelegate(journal.CompletedCallback());
    manager.Tween(1, 0);
    // Two frames give 8 x 0.25 = 2, and that value must survive the stop: completion here means
    // callbacks, not the end value.
    UpdateTimes(manager, 2);
    manager.StopTween(true);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(journal.Count("complete"), 1);
    // A stop with completion pushes the elapsed time past the duration, where a tween that ran out
    // by itself is clamped to exactly the duration.
    EXPECT_GT(manager.TimeElapsed(), manager.DurationInSeconds());
    manager.StopTween(true);
    EXPECT_EQ(journal.Count("complete"), 1) << "an idle manager runs no callback";
}

TEST_F(TweenerManagerTest, FastForwardLandsOnTheEndAndCompletesOnce) {
    NumberTo(manager, &value, 8)
        .SetEquation(EquationEnum::BackEaseOut)
        .SetCompleteDelegate(journal.CompletedCallback());
    manager.Tween(1, 0.5f);
    // Uses 0.125 of the 0.5 delay, so the fast-forward has to skip the rest of the delay as well
    // as the whole duration.
    manager.Update();
    manager.FastForward();
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_EQ(journal.Count("complete"), 1);
    manager.FastForward();
    EXPECT_EQ(journal.Count("complete"), 1) << "fast-forwarding an idle manager does nothing";
}

TEST_F(TweenerManagerTest, StopOnIdleManagerDisablesSlotsAndEmptiesBothListsKeepingStorage) {
    NumberTo(manager, &value, 8)
        .SetCompleteDelegate(journal.CompletedCallback())
        .SetUpdateDelegate(journal.UpdatedCallback());
    // Tween was not called, so the manager is idle and runs no callback even though completion is
    // asked for. The clean-up still takes place: the slot stays in the list but disabled, and both
    // callback lists are emptied.
    manager.StopTween(true);
    EXPECT_TRUE(journal.entries.empty());
    ASSERT_EQ(manager.TweenerActions().size(), 1u);
    EXPECT_FALSE(manager.TweenerActions()[0].enabled);
    EXPECT_EQ(manager.OnUpdateDelegate().Count(), 0u);
    EXPECT_EQ(manager.OnCompleteDelegate().Count(), 0u);
    // The count drops to 0 while the capacity stays at 3, so callbacks added after a stop can
    // reuse the storage.
    EXPECT_EQ(manager.OnUpdateDelegate().Capacity(), 3u);
    EXPECT_EQ(manager.OnCompleteDelegate().Capacity(), 3u);
}

TEST_F(TweenerManagerTest, SlotNotConfiguredAgainStaysDisabledAfterAStop) {
    float other = 0;
    NumberTo(manager, &value, 8).SetEquation(EquationEnum::Linear);
    // The separate name gives the second number a slot of its own, and the Tween call then starts
    // both slots together.
    NumberTo(manager, &other, 8, "Test/Other").Tween(1, 0);
    // Both numbers move to 8 x 0.125 = 1, which is the value the second one must still hold at the
    // end.
    manager.Update();
    // Disables both slots without removing them; configuring a slot again is what enables it.
    manager.StopTween(false);
    NumberTo(manager, &value, 0).Tween(1, 0);  // only the first slot again
    UpdateTimes(manager, 8);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(other, 1) << "the disabled slot kept its last written value";
    EXPECT_EQ(manager.TweenerActions().size(), 2u);
}

TEST_F(TweenerManagerTest, ReconfiguringASlotReusesItAndCapturesTheNewBegin) {
    NumberTo(manager, &value, 8);
    // The address is compared later to show that the same slot was refilled, not replaced by
    // another one.
    const TweenerManager::TweenerAction* first = &manager.TweenerActions()[0];
    value = 3;
    NumberTo(manager, &value, 5);
    ASSERT_EQ(manager.TweenerActions().size(), 1u);
    EXPECT_EQ(&manager.TweenerActions()[0], first);
    // Begin is read again at configuration time, so the range becomes 5 - 3 = 2; a begin left at 0
    // would give 5.
    EXPECT_FLOAT_EQ(first->begin, 3);
    EXPECT_FLOAT_EQ(first->diff, 2);
}

// The two callbacks compare equal, so the completion list keeps one of them. The update list in
// the next test makes no such check.
TEST_F(TweenerManagerTest, SameCompletionCallbackTwiceRunsOnce) {
    NumberTo(manager, &value, 1)
        .SetCompleteDelegate(journal.CompletedCallback())
        .SetCompleteDelegate(journal.CompletedCallback())
        .Tween(0.25f, 0);
    UpdateTimes(manager, 2);
    EXPECT_EQ(journal.Count("complete"), 1);
}

// Unlike completion callbacks, equal update callbacks are both kept, and one step calls each of
// them.
TEST_F(TweenerManagerTest, SameUpdateCallbackTwiceRunsTwicePerStep) {
    manager.SetUpdateDelegate(journal.UpdatedCallback())
        .SetUpdateDelegate(journal.UpdatedCallback())
        .Tween(1, 0);
    manager.Update();
    EXPECT_EQ(journal.Count("update"), 2);
}

// Restarts the manager from its own completion callback, as chained animations do.
struct Restarter {
    TweenerManager* manager = nullptr;
    float* value = nullptr;
    int completions = 0;
    void Complete() {
        ++completions;
        // Completing the second tween must not start a third, or the test would run on without
        // end.
        if (completions > 1) return;
        // The manager is already idle while its completion callback runs, so this calls nothing
        // and cannot recurse. It disables the old slot and empties both callback lists before the
        // new setup.
        manager->StopTween(true);
        NumberTo(*manager, value, 0).SetEquation(EquationEnum::Linear).Tween(0.5f, 0);
        // Must follow StopTween, which would otherwise clear it. The entry joins the list while
        // that list is being run, and the pass in progress must not pick it up.
        manager->SetCompleteDelegate(TweenerManager::Callback::Bind<&Restarter::Complete>(this));
    }
};

TEST_F(TweenerManagerTest, CompletionCallbackThatRestartsStartsTheNextTweenCleanly) {
    Restarter restarter{&manager, &value};
    NumberTo(manager, &value, 4).SetEquation(EquationEnum::Linear);
    manager.SetCompleteDelegate(TweenerManager::Callback::Bind<&Restarter::Complete>(&restarter))
        .Tween(0.25f, 0);
    // Two frames finish the first tween, and the restart happens inside the second of them.
    UpdateTimes(manager, 2);
    EXPECT_EQ(restarter.completions, 1) << "not called again in the same pass";
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(manager.IsTweening());
    manager.Update();
    // The new slot captured begin 4 inside the callback, so a quarter of the way gives 4 - 4 x
    // 0.25 = 3.
    EXPECT_FLOAT_EQ(value, 3) << "the second tween runs from 4 back to 0";
    UpdateTimes(manager, 3);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(restarter.completions, 2);
}

// The string is captured by value and so lives inside the callable. Reading it after StopTween
// would touch freed memory if emptying the list destroyed the callable while it was still running.
TEST_F(TweenerManagerTest, LambdaCallbackMayStopTheManagerThatIsCallingIt) {
    int calls = 0;
    std::string captured = "kept alive while it runs";
    std::string seen;
    manager.SetUpdateDelegate([this, &calls, &seen, captured] {
        ++calls;
        manager.StopTween(false);  // empties the slot holding this very lambda
        seen = captured;
    });
    manager.Tween(1, 0);
    // The first update stops the manager, so the other two must not reach the callback.
    UpdateTimes(manager, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, captured);
}

TEST_F(TweenerManagerTest, CustomWithoutCurveRunsLinearly) {
    NumberTo(manager, &value, 1).SetEquation(EquationEnum::Custom).Tween(1, 0);
    // Three frames of a one-second tween, 3 x 0.125 = 0.375, come through unchanged.
    UpdateTimes(manager, 3);
    EXPECT_FLOAT_EQ(value, 0.375f);
}

TEST_F(TweenerManagerTest, CustomCurveIsAppliedOnceFromStartToEnd) {
    // The curve doubles the fraction and starts at 0.5: applied twice, the quarter
    // mark would read 2 × (0.5 + 1.5 × 0.25) instead of 0.5 + 1.5 × 0.25.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0.5f, 1, 2);
    manager.SetAnimationCurve(curve);
    NumberTo(manager, &value, 1).SetEquation(EquationEnum::Custom).Tween(1, 0);
    EXPECT_FLOAT_EQ(manager.Percentage(), 0.5f) << "Tween starts at the curve's value at 0";
    // Two frames reach a quarter, where the curve gives 0.5 + 1.5 x 0.25 = 0.875 for both the
    // percentage and the value.
    UpdateTimes(manager, 2);
    EXPECT_FLOAT_EQ(manager.Percentage(), curve.Evaluate(0.25f));
    EXPECT_FLOAT_EQ(value, curve.Evaluate(0.25f));
    UpdateTimes(manager, 6);
    // The curve ends at 2, so the number finishes at 2 although NumberTo asked for 1: the end is
    // the curve's value there, not a clamp to the target.
    EXPECT_FLOAT_EQ(value, curve.Evaluate(1));
    EXPECT_FALSE(manager.IsTweening());
}

// A curve may be set ahead of time without changing anything. Linear at a quarter stays 0.25, and
// only after the switch to Custom does the curve turn 0.5 into 1.
TEST_F(TweenerManagerTest, CurveIsIgnoredUnlessTheEquationIsCustom) {
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    manager.SetAnimationCurve(curve);
    NumberTo(manager, &value, 1).SetEquation(EquationEnum::Linear).Tween(1, 0);
    UpdateTimes(manager, 2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    manager.SetPercentage(0.5f);
    EXPECT_FLOAT_EQ(manager.Percentage(), 0.5f);
    manager.SetEquation(EquationEnum::Custom);
    manager.SetPercentage(0.5f);
    EXPECT_FLOAT_EQ(manager.Percentage(), 1) << "the setter passes outside values through the curve";
}

TEST_F(TweenerManagerTest, SettingTheCurveCopiesItAndNullRemovesIt) {
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    manager.SetAnimationCurve(curve);
    // Changes only the caller's curve; the manager's copy still has its two keys.
    curve.AddKey(0.5f, 10);
    ASSERT_NE(manager.AnimationCurve(), nullptr);
    EXPECT_EQ(manager.AnimationCurve()->Length(), 2);
    manager.SetAnimationCurve(nullptr);
    EXPECT_EQ(manager.AnimationCurve(), nullptr);
}

TEST_F(TweenerManagerTest, SpeedMultiplierShortensDelayAndDurationAlike) {
    NumberTo(manager, &value, 1).SetCompleteDelegate(journal.CompletedCallback()).Tween(1, 0.5f);
    // Set after Tween on purpose: the multiplier applies as frames are counted, so a run already
    // started speeds up too.
    manager.SetSpeedMultiplier(2);
    // At speed 2 a frame counts as 0.25, so two of them use up the delay, the third moves time to
    // 0.25 and three more reach 1.
    UpdateTimes(manager, 2);
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0) << "0.5 s of delay took 0.25 s";
    manager.Update();
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0.25f);
    UpdateTimes(manager, 3);
    EXPECT_EQ(journal.Count("complete"), 1) << "1 s of tween took 0.5 s";
}

TEST_F(TweenerManagerTest, FollowsTheTimeScaleThroughTheSmoothedInterval) {
    // Drops the fixture's interval so that only the fixed step and the scale decide the result:
    // 0.0625 x 2 = 0.125.
    Engine::Time::Reset();
    Engine::Time::SetFixedStep(0.0625f);
    Engine::Time::SetTimeScale(2);
    Engine::Time::BeginFrame();
    NumberTo(manager, &value, 1).SetEquation(EquationEnum::Linear).Tween(1, 0);
    manager.Update();
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0.125f);
}

// The fraction is eased as elapsed time over a duration of 1 and written straight to the slots.
// Neither the running flag nor the elapsed time changes, so reaching 1 is no completion.
TEST_F(TweenerManagerTest, AffectTweenWithPercentageMovesToTheEasedValueWithoutTheClock) {
    NumberTo(manager, &value, 10)
        .SetEquation(EquationEnum::QuadEaseOut)
        .SetCompleteDelegate(journal.CompletedCallback());
    manager.AffectTweenWithPercentage(0.5f);
    EXPECT_FLOAT_EQ(value, 10 * TweenEquation::QuadEaseOut(0.5f, 1));
    EXPECT_FALSE(manager.IsTweening());
    EXPECT_FLOAT_EQ(manager.TimeElapsed(), 0);
    manager.AffectTweenWithPercentage(1);
    EXPECT_TRUE(journal.entries.empty()) << "never completes";
}

// Fractions are not clamped: -0.8 of 10 is -8. The slot still begins at 0, although the number now
// holds -8, so the curve's 0.5 x 3 = 1.5 gives 15.
TEST_F(TweenerManagerTest, AffectTweenWithPercentageTakesFractionsOutsideTheRangeAndTheCurve) {
    NumberTo(manager, &value, 10).SetEquation(EquationEnum::Linear);
    manager.AffectTweenWithPercentage(-0.8f);
    EXPECT_FLOAT_EQ(value, -8);
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 3);
    manager.SetAnimationCurve(curve);
    manager.SetEquation(EquationEnum::Custom);
    manager.AffectTweenWithPercentage(0.5f);
    EXPECT_FLOAT_EQ(value, 15);
}

// Members are initialised in order of declaration, so the scene must come before the two nodes
// made from it. The counter goes to MoveXTo and shows whether a slot still wrote to the node.
class TweenerManagerNodeTest : public TweenerManagerTest {
protected:
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Panel");
    Engine::Node* node = scene.CreateNode("Star", parent);
    int writes = 0;
};

TEST_F(TweenerManagerNodeTest, MovesTheBoundNode) {
    TweenerManager bound(node);
    EXPECT_EQ(bound.Transform(), node);
    MoveXTo(bound, 2, &writes).SetEquation(EquationEnum::Linear).Tween(0.5f, 0);
    UpdateTimes(bound, 2);
    // Two frames are half of the 0.5 s duration, so x is half of 2.
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 1);
}

TEST_F(TweenerManagerNodeTest, DestroyedNodeStopsTheTweenAndIsNotTouched) {
    TweenerManager bound(node);
    MoveXTo(bound, 2, &writes)
        .SetCompleteDelegate(journal.CompletedCallback())
        .SetUpdateDelegate(journal.UpdatedCallback());
    bound.Tween(1, 0);
    bound.Update();
    ASSERT_EQ(writes, 1);
    Engine::DestroyImmediate(node);
    // Forgets the update callback of the first step, so the list can show that the next one calls
    // nothing.
    journal.entries.clear();
    bound.Update();
    EXPECT_FALSE(bound.IsTweening());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(journal.entries.empty()) << "neither update nor completion callbacks run";
    // Driving the slots by hand and fast-forwarding must refuse a lost node just as Update does.
    bound.AffectTweenWithPercentage(0.5f);
    bound.FastForward();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(bound.Transform(), nullptr);
}

TEST_F(TweenerManagerNodeTest, NodeDestroyedByAnUpdateCallbackIsNotTouchedInTheSameStep) {
    TweenerManager bound(node);
    MoveXTo(bound, 2, &writes).SetCompleteDelegate(journal.CompletedCallback());
    // With no duration, a single update is both first and last step. Its callback runs before the
    // slots, so checking the node only at the start of the step would let the slot write to a
    // destroyed one.
    bound.SetUpdateDelegate([this] { Engine::DestroyImmediate(node); }).Tween(0, 0);
    bound.Update();
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(bound.IsTweening());
    EXPECT_TRUE(journal.entries.empty());
}

// Slots configured for one node must not act on another, so a change of node clears them, while
// setting the same node again changes nothing.
TEST_F(TweenerManagerNodeTest, BindingAnotherNodeDropsTheSlotsAndTheSameNodeKeepsThem) {
    TweenerManager bound(node);
    MoveXTo(bound, 2, &writes);
    bound.SetTransform(node);
    EXPECT_EQ(bound.TweenerActions().size(), 1u);
    bound.SetTransform(parent);
    EXPECT_TRUE(bound.TweenerActions().empty());
    EXPECT_EQ(bound.Transform(), parent);
}

// An action that rebinds its manager drops every slot, its own among them, while it
// runs; it still finishes with its own state and slot intact.
struct Rebinder {
    Engine::Node* other = nullptr;
    std::string captured = "alive";
    std::string seen;
    float beginSeen = 0;
    void Apply(TweenerManager& owner, const TweenerManager::TweenerAction& self) {
        // Comes first on purpose: the reads below then happen after the manager has let go of its
        // slots.
        owner.SetTransform(other);
        seen = captured;
        // The reference points at a slot that has already left the list, so reading it works only
        // if the slot is kept until the action returns.
        beginSeen = self.begin;
    }
};

TEST_F(TweenerManagerNodeTest, SlotActionThatRebindsTheManagerFinishesSafely) {
    // Runs the rebinding slot first as the only one, then as the second behind a slot that is
    // given no action, since the list empties at a different point of the pass.
    for (int slotIndex : {0, 1}) {
        SCOPED_TRACE(slotIndex);
        TweenerManager bound(node);
        Rebinder rebinder;
        rebinder.other = parent;
        if (slotIndex == 1) bound.GetTweenerActionFloat(4, 0, 1);
        auto& slot = bound.GetTweenerActionFloat(5, 7, 8);
        slot.action = TweenerManager::SlotAction::Bind<&Rebinder::Apply>(&rebinder);
        bound.Tween(1, 0);
        bound.Update();
        EXPECT_EQ(rebinder.seen, "alive");
        EXPECT_FLOAT_EQ(rebinder.beginSeen, 7) << "the running action's slot was still readable";
        EXPECT_TRUE(bound.TweenerActions().empty());
        EXPECT_EQ(bound.Transform(), parent);
    }
}

TEST_F(TweenerManagerNodeTest, UnknownTweenTypeWarnsWithParentAndNodeNames) {
    std::vector<std::string> warnings;
    // The handler writes to the vector by reference; the subscription is declared after it and is
    // therefore destroyed first.
    auto subscription = Engine::Log::Subscribe([&warnings](const Engine::LogEntry& entry) {
        if (entry.kind == Engine::LogKind::Warning) warnings.push_back(entry.text);
    });
    TweenerManager bound(node);
    TweenTypeValue value;
    value.typeName = "Move/Nowhere";
    bound.SetTweenType(value);
    // This node was created without a parent, which leaves the part before the slash empty in the
    // second message.
    TweenerManager top(parent);
    top.SetTweenType(value);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "TweenType Name Error: Move/Nowhere on Panel/Star");
    EXPECT_EQ(warnings[1], "TweenType Name Error: Move/Nowhere on /Panel");
    EXPECT_TRUE(bound.TweenerActions().empty());
}

TEST_F(TweenerManagerTest, UpdateEnumeratorUpdatesEachFrameUntilTheTweenEnds) {
    Engine::Scene scene;
    // Scene frames drive the clock here, so the hand-set interval gives way to a fixed step of the
    // same length.
    Engine::Time::Reset();
    Engine::Time::SetFixedStep(0.125f);
    Engine::Node* host = scene.CreateNode("Host");
    auto* component = host->AddComponent<Engine::Component>();
    NumberTo(manager, &value, 1)
        .SetEquation(EquationEnum::Linear)
        .SetCompleteDelegate(journal.CompletedCallback());
    manager.Tween(0.5f, 0);
    // One frame runs before the routine starts, so that its first update already has the fixed
    // step to read.
    scene.Frame();
    Engine::RoutineHandle routine = component->StartRoutine(manager.UpdateEnumerator());
    EXPECT_FLOAT_EQ(value, 0.25f) << "the routine updates at once";
    // The start took the tween to a quarter, and three frames of 0.125 cover the rest of the 0.5
    // s.
    for (int i = 0; i < 3; ++i) scene.Frame();
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(journal.Count("complete"), 1);
    // The routine may need one more turn to see that the tween is over and return, so it is
    // checked only after this frame.
    scene.Frame();
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace Framework::Tweens
