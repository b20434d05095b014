/*
 * Runs a timer and publishes its progress as a percentage. OnProperties and StartTimer both set
 * the playing flag and then go through Restart, which picks the direction, resets the clock and
 * takes a first step; after that Update moves the clock each frame until Complete stops it. The
 * delay is not a separate phase: it widens the range of the clock, and clamping holds the
 * percentage still meanwhile.
 */
#include "framework/tweens/TimeToPercentStatesBinder.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace Framework::Tweens {

void TimeToPercentProperties::DescribeFields(Engine::Fields<TimeToPercentProperties>& fields) {
    fields.Add<&TimeToPercentProperties::Duration>("Duration")
        .Add<&TimeToPercentProperties::Delay>("Delay")
        .Add<&TimeToPercentProperties::Invert>("Invert")
        .Add<&TimeToPercentProperties::OnCompleteAction>("OnCompleteAction");
}

void TimeToPercentStatesBinder::DescribeFields(Engine::Fields<TimeToPercentStatesBinder>& fields) {
    fields.Add<&TimeToPercentStatesBinder::_playing>("_playing")
        .Add<&TimeToPercentStatesBinder::_forward>("_forward")
        .Add<&TimeToPercentStatesBinder::_duration>("_duration")
        .Add<&TimeToPercentStatesBinder::_delay>("_delay")
        .Add<&TimeToPercentStatesBinder::_onCompleteAction>("_onCompleteAction");
}

void TimeToPercentStatesBinder::DescribeMethods(Engine::Methods<TimeToPercentStatesBinder>& methods) {
    methods.Add<&TimeToPercentStatesBinder::StartTimer>("StartTimer");
}

TimeToPercentStatesBinder::TimeToPercentStatesBinder() {
    Mvvm::IHasObservablesExtension::Publish(*this, "_percent", _percent,
                                            [] { return std::make_shared<Mvvm::Observable<float>>(0.0f); });
}

void TimeToPercentStatesBinder::OnProperties(Properties& properties) {
    if (IsExposed("Duration")) _duration = properties.Duration;
    if (IsExposed("Delay")) _delay = properties.Delay;
    if (IsExposed("OnCompleteAction")) _onCompleteAction = properties.OnCompleteAction;
    // Set before Restart, whose immediate Update would otherwise return without a step.
    _playing = true;
    Restart(IsExposed("Invert") && properties.Invert);
}

void TimeToPercentStatesBinder::StartTimer(bool play, bool invert) {
    _playing = play;
    Restart(invert);
}

void TimeToPercentStatesBinder::Restart(bool invert) {
    _forward = !invert;
    // Inverted time starts at the duration and counts down past zero to minus the delay, so both
    // directions last duration plus delay.
    _timeElapsed = invert ? _duration : 0;
    Update();
}

void TimeToPercentStatesBinder::Update() {
    if (!_playing || Engine::Time::UnscaledDeltaTime() >= HITCH_INTERVAL) return;
    const float interval = Engine::Time::SmoothDeltaTime();
    // Percentages of a timer without duration jump to their end.
    auto fraction = [this](float elapsed) {
        // Without a duration there is nothing to divide by, so the result is 0 before time zero
        // and 1 from there on.
        return _duration > 0 ? std::clamp(elapsed / _duration, 0.0f, 1.0f) : (elapsed >= 0 ? 1.0f : 0.0f);
    };
    if (_forward) {
        _timeElapsed += interval;
        if (_timeElapsed >= _duration + _delay) {
            _timeElapsed = _duration + _delay;
            _percent->Set(1);
            Complete();
        } else {
            // With a duration of 2 and a delay of 1, the value stays 0 until the clock passes 1,
            // is 0.5 at 2 and completes at 3.
            _percent->Set(fraction(_timeElapsed - _delay));
        }
    } else {
        _timeElapsed -= interval;
        if (_timeElapsed <= -_delay) {
            _timeElapsed = -_delay;
            _percent->Set(0);
            Complete();
        } else {
            // With the same numbers the clock starts at 2, where 3 / 2 is clamped to 1; the value
            // begins to fall below 1 and reaches 0 at -1.
            _percent->Set(fraction(_timeElapsed + _delay));
        }
    }
}

void TimeToPercentStatesBinder::Complete() {
    if (_onCompleteAction.IsSet()) _onCompleteAction.Invoke();
    _playing = false;
}

void TimeToPercentStatesBinder::OnDestroy() {
    _onCompleteAction.Dispose();
    Super::OnDestroy();
}

}  // namespace Framework::Tweens
