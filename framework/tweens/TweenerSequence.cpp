/*
 * Describes a tween step's fields for serialization and resolves its timing. The two getters share
 * one rule, so changing how an observer overrides a literal means changing both.
 */
#include "framework/tweens/TweenerSequence.h"

#include "engine/anim/CurveValues.h"

namespace Framework::Tweens {

// The strings are separate from the member names, so renaming a member leaves its registered name
// as it is.
void TweenerSequence::DescribeFields(Engine::Fields<TweenerSequence>& fields) {
    fields.Add<&TweenerSequence::name>("name")
        .Add<&TweenerSequence::equation>("equation")
        .Add<&TweenerSequence::curve>("curve")
        .Add<&TweenerSequence::duration>("duration")
        .Add<&TweenerSequence::useDurationObserver>("useDurationObserver")
        .Add<&TweenerSequence::durationObserver>("durationObserver")
        .Add<&TweenerSequence::delay>("delay")
        .Add<&TweenerSequence::useDelayObserver>("useDelayObserver")
        .Add<&TweenerSequence::delayObserver>("delayObserver")
        .Add<&TweenerSequence::tweenTypeValues>("tweenTypeValues")
        .Add<&TweenerSequence::onCompleteAction>("onCompleteAction");
}

float TweenerSequence::GetDuration() const {
    // Needs both the flag and a bound observer; with the flag on but nothing bound, a literal of
    // 0.5 still applies.
    if (useDurationObserver && durationObserver.IsSet()) return durationObserver.GetValue<float>();
    return duration;
}

float TweenerSequence::GetDelay() const {
    if (useDelayObserver && delayObserver.IsSet()) return delayObserver.GetValue<float>();
    return delay;
}

}  // namespace Framework::Tweens
