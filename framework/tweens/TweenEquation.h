#pragma once
// The easing equations: each maps elapsed time `t` over duration `d` to the eased
// progress (0 at t = 0, 1 at t = d; back and elastic over- or undershoot between). The
// caller interpolates its own values with the result. Inputs outside 0..d are evaluated
// as they come, without clamping, since percentage-driven tweens feed arbitrary fractions.
#include <cstdint>

#include "framework/tweens/EquationEnum.h"

namespace Framework::Tweens {

struct TweenEquation {
    TweenEquation() = delete;

    static float Linear(float t, float d);
    // The curve of a custom tween is applied by its manager; on its own it is linear.
    static float Custom(float t, float d);

    static float QuadEaseIn(float t, float d);
    static float QuadEaseOut(float t, float d);
    static float QuadEaseInOut(float t, float d);
    static float CubicEaseIn(float t, float d);
    static float CubicEaseOut(float t, float d);
    static float CubicEaseInOut(float t, float d);
    static float QuartEaseIn(float t, float d);
    static float QuartEaseOut(float t, float d);
    static float QuartEaseInOut(float t, float d);
    static float QuintEaseIn(float t, float d);
    static float QuintEaseOut(float t, float d);
    static float QuintEaseInOut(float t, float d);

    static float SineEaseIn(float t, float d);
    static float SineEaseOut(float t, float d);
    static float SineEaseInOut(float t, float d);

    // Not a number where the square root's argument is negative (outside the usual range).
    static float CircEaseIn(float t, float d);
    static float CircEaseOut(float t, float d);
    static float CircEaseInOut(float t, float d);

    static float ExpoEaseIn(float t, float d);
    static float ExpoEaseOut(float t, float d);
    static float ExpoEaseInOut(float t, float d);

    static float BackEaseIn(float t, float d);
    static float BackEaseOut(float t, float d);
    static float BackEaseOut_Strong(float t, float d);
    static float BackEaseOut_Quick(float t, float d);
    static float BackEaseInOut(float t, float d);

    static float BounceEaseOut(float t, float d);
    static float BounceEaseIn(float t, float d);
    static float BounceEaseInOut(float t, float d);

    static float ElasticEaseIn(float t, float d);
    static float ElasticEaseOut(float t, float d);
    static float ElasticEaseInOut(float t, float d);

    // The equation selected by `equationEnum`, with exactly the named function's result;
    // 0 for a number that is not an equation.
    static float EvaluateEquation(EquationEnum equationEnum, float timeElapsed, float durationInSeconds);
};

}  // namespace Framework::Tweens
