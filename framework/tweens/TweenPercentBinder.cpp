/*
 * Sets up the inherited manager once and then pushes observed values through it; curve, equation
 * and tween types must be in place before the observer is connected, since the first value arrives
 * during that call.
 */
#include "framework/tweens/TweenPercentBinder.h"

#include "engine/anim/CurveValues.h"

namespace Framework::Tweens {

void TweenPercentBinder::DescribeFields(Engine::Fields<TweenPercentBinder>& fields) {
    fields.Add<&TweenPercentBinder::_percent>("_percent")
        .Add<&TweenPercentBinder::_invert>("_invert")
        .Add<&TweenPercentBinder::_equation>("_equation")
        .Add<&TweenPercentBinder::_curve>("_curve")
        .Add<&TweenPercentBinder::_tweenTypeValues>("_tweenTypeValues");
}

void TweenPercentBinder::Start() {
    Super::Start();
    if (_tweenTypeValues.empty()) return;
    TweenerManager& manager = GetTweenerManager();
    manager.SetAnimationCurve(_curve.Length() > 0 ? &_curve : nullptr);
    manager.SetEquation(_equation);
    manager.SetTweenTypes(_tweenTypeValues);
    // Connecting applies the current value at once.
    Connections() += _percent.Connect<float>(
        Engine::Delegate<void(const float&)>::Bind<&TweenPercentBinder::OnPercent>(this));
}

void TweenPercentBinder::OnPercent(const float& percent) {
    // Inverted, an observed 0.25 is applied as 0.75; values outside 0..1 are passed on unclamped.
    GetTweenerManager().AffectTweenWithPercentage(_invert ? 1 - percent : percent);
}

void TweenPercentBinder::OnDestroy() {
    // Ends the observing before the base class stops the manager.
    _percent.Dispose();
    Super::OnDestroy();
}

}  // namespace Framework::Tweens
