#include "framework/tweens/TweenerSequence.h"

#include "engine/anim/CurveValues.h"

namespace Framework::Tweens {

void TweenerSequence::DescribeFields(Engine::Fields<TweenerSequence>& fields) {
    fields.Add("name", &TweenerSequence::name)
        .Add("equation", &TweenerSequence::equation)
        .Add("curve", &TweenerSequence::curve)
        .Add("duration", &TweenerSequence::duration)
        .Add("useDurationObserver", &TweenerSequence::useDurationObserver)
        .Add("durationObserver", &TweenerSequence::durationObserver)
        .Add("delay", &TweenerSequence::delay)
        .Add("useDelayObserver", &TweenerSequence::useDelayObserver)
        .Add("delayObserver", &TweenerSequence::delayObserver)
        .Add("tweenTypeValues", &TweenerSequence::tweenTypeValues)
        .Add("onCompleteAction", &TweenerSequence::onCompleteAction);
}

float TweenerSequence::GetDuration() const {
    if (useDurationObserver && durationObserver.IsSet()) return durationObserver.GetValue<float>();
    return duration;
}

float TweenerSequence::GetDelay() const {
    if (useDelayObserver && delayObserver.IsSet()) return delayObserver.GetValue<float>();
    return delay;
}

}  // namespace Framework::Tweens
