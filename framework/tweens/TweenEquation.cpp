/*
 * Turns elapsed time t and duration d into an eased factor that goes from 0 at the start to 1 at
 * the end. EvaluateEquation picks the curve by its enum value, and the curves are plain functions
 * without shared state. Ease-in curves mostly work on the elapsed fraction p, ease-out curves on q
 * = p - 1, which runs from -1 to 0, and in-out curves on half-durations u, which run from 0 to 2.
 * Nothing here clamps t or checks d, so callers must keep d above zero and t within 0 to d.
 */
#include "framework/tweens/TweenEquation.h"

#include <cmath>

namespace Framework::Tweens {

// All arithmetic is single precision, so that the end-point equality tests below see
// exactly the values they test for and every caller gets the same rounding.
namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;

// Back overshoot s and its derived forms (s + 1, s × 1.525, s × 1.525 + 1).
constexpr float BACK_S = 1.70158f;
// These are written out and not computed, so a change of BACK_S means working out all three again.
// Each pair must differ by 1, since that difference is the curve's value at its end.
constexpr float BACK_S1 = 2.70158f;
constexpr float BACK_IN_OUT_S = 2.5949094f;
constexpr float BACK_IN_OUT_S1 = 3.5949094f;

// This is 2.75 squared, so the first bounce arc reaches 1 at p = 1 / 2.75.
constexpr float BOUNCE = 7.5625f;

float Pow2(float exponent) {
    return std::exp2(exponent);
}

// The fraction of the duration elapsed.
float Progress(float t, float d) {
    return t / d;
}
// Time in half-durations (u), used by the in-out equations.
float Halves(float t, float d) {
    // The two halves of an in-out curve meet at u = 1: for d = 4, t = 2 gives 1 and t = 4 gives 2.
    return t / (d * 0.5f);
}

}  // namespace

float TweenEquation::Linear(float t, float d) {
    return t / d;
}

float TweenEquation::Custom(float t, float d) {
    // Custom has no curve of its own here and gives the same progress as Linear.
    return t / d;
}

float TweenEquation::QuadEaseIn(float t, float d) {
    float p = Progress(t, d);
    return p * p;
}

float TweenEquation::QuadEaseOut(float t, float d) {
    float p = Progress(t, d);
    return -p * (p - 2.0f);
}

float TweenEquation::QuadEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return 0.5f * u * u;
    float w = u - 1.0f;
    // Continues the first half without a step: u = 1 gives w = 0 and 0.5, u = 2 gives w = 1 and 1.
    return -0.5f * (w * (w - 2.0f) - 1.0f);
}

float TweenEquation::CubicEaseIn(float t, float d) {
    float p = Progress(t, d);
    return p * p * p;
}

float TweenEquation::CubicEaseOut(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    // An odd power keeps the sign of q, so adding 1 is enough: halfway, q = -0.5 gives -0.125 + 1
    // = 0.875.
    return q * q * q + 1.0f;
}

float TweenEquation::CubicEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return 0.5f * u * u * u;
    float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float TweenEquation::QuartEaseIn(float t, float d) {
    float p = Progress(t, d);
    return p * p * p * p;
}

float TweenEquation::QuartEaseOut(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    // An even power loses the sign of q, hence the outer minus: q = -1 gives 0 and q = -0.5 gives
    // 0.9375.
    return -(q * q * q * q - 1.0f);
}

float TweenEquation::QuartEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return 0.5f * u * u * u * u;
    float v = u - 2.0f;
    // Here v runs from -1 to 0, and the even power again needs the minus: v = -1 gives 0.5, v = 0
    // gives 1.
    return -0.5f * (v * v * v * v - 2.0f);
}

float TweenEquation::QuintEaseIn(float t, float d) {
    float p = Progress(t, d);
    return p * p * p * p * p;
}

float TweenEquation::QuintEaseOut(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    return q * q * q * q * q + 1.0f;
}

float TweenEquation::QuintEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

float TweenEquation::SineEaseIn(float t, float d) {
    return 1.0f - std::cos(Progress(t, d) * HALF_PI);
}

float TweenEquation::SineEaseOut(float t, float d) {
    return std::sin(Progress(t, d) * HALF_PI);
}

float TweenEquation::SineEaseInOut(float t, float d) {
    // The cosine falls from 1 to -1 over the duration, which the shift and the factor -0.5 turn
    // into 0 to 1.
    return -0.5f * (std::cos(PI * t / d) - 1.0f);
}

float TweenEquation::CircEaseIn(float t, float d) {
    float p = Progress(t, d);
    // Follows a quarter circle, so p = 0.6 gives 1 - 0.8 = 0.2. A p above 1 would put a negative
    // number under the root and give NaN.
    return -(std::sqrt(1.0f - p * p) - 1.0f);
}

float TweenEquation::CircEaseOut(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    return std::sqrt(1.0f - q * q);
}

float TweenEquation::CircEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float TweenEquation::ExpoEaseIn(float t, float d) {
    // The power never reaches zero: at t = 0 it would still be 2^-10, about 0.001, so the start is
    // returned explicitly.
    if (t == 0.0f) return 0.0f;
    return Pow2(10.0f * (Progress(t, d) - 1.0f));
}

float TweenEquation::ExpoEaseOut(float t, float d) {
    // Likewise the formula would stop about 0.001 short of 1 at the end.
    if (t == d) return 1.0f;
    return 1.0f - Pow2(-10.0f * t / d);
}

float TweenEquation::ExpoEaseInOut(float t, float d) {
    if (t == 0.0f) return 0.0f;
    if (t == d) return 1.0f;
    float u = Halves(t, d);
    float w = u - 1.0f;
    // Both branches approach 0.5 at u = 1, where w is 0 and the power is 1.
    if (u < 1.0f) return 0.5f * Pow2(10.0f * w);
    return 0.5f * (2.0f - Pow2(-10.0f * w));
}

float TweenEquation::BackEaseIn(float t, float d) {
    float p = Progress(t, d);
    // The bracket is negative while p is small, so the curve first dips below 0: p = 0.5 gives
    // about -0.088.
    return p * p * (BACK_S1 * p - BACK_S);
}

float TweenEquation::BackEaseOut(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    // Mirrors the ease-in, so it overshoots before settling: halfway it is already at about 1.088.
    return q * q * (BACK_S1 * q + BACK_S) + 1.0f;
}

float TweenEquation::BackEaseOut_Strong(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    // The factors 7 and 6 differ by 1, which makes q = -1 give exactly 0. The larger pair
    // overshoots further, to about 1.65.
    return q * q * (7.0f * q + 6.0f) + 1.0f;
}

float TweenEquation::BackEaseOut_Quick(float t, float d) {
    float q = Progress(t, d) - 1.0f;
    // Same form with 1.6 and 0.6: the overshoot is slight, peaking at 1.0125 when p = 0.75.
    return q * q * (1.6f * q + 0.6f) + 1.0f;
}

float TweenEquation::BackEaseInOut(float t, float d) {
    float u = Halves(t, d);
    if (u < 1.0f) return 0.5f * u * u * (BACK_IN_OUT_S1 * u - BACK_IN_OUT_S);
    float v = u - 2.0f;
    return 0.5f * (v * v * (BACK_IN_OUT_S1 * v + BACK_IN_OUT_S) + 2.0f);
}

float TweenEquation::BounceEaseOut(float t, float d) {
    float p = Progress(t, d);
    // Four arcs of one parabola, split at 1, 2 and 2.5 parts of 2.75. Each later arc is centred by
    // r and lifted so that it touches 1 at both edges: in the second, r is about 0.1818 there, and
    // 0.25 + 0.75 = 1. Changing one limit, centre or lift alone would break the joins.
    if (p < 0.36363637f) return BOUNCE * p * p;
    if (p < 0.72727275f) {
        float r = p - 0.54545456f;
        return BOUNCE * r * r + 0.75f;
    }
    if (p < 0.90909094f) {
        float r = p - 0.8181818f;
        return BOUNCE * r * r + 0.9375f;
    }
    float r = p - 0.95454544f;
    return BOUNCE * r * r + 0.984375f;
}

float TweenEquation::BounceEaseIn(float t, float d) {
    // Plays the ease-out backwards in time and upside down, so t = 0 gives 1 - 1 = 0.
    return 1.0f - BounceEaseOut(d - t, d);
}

float TweenEquation::BounceEaseInOut(float t, float d) {
    // Each half squeezes a full bounce into half the time and half the height: t = d / 4 evaluates
    // the ease-out at d / 2 and gives about 0.117.
    if (t < d * 0.5f) return 0.5f * (1.0f - BounceEaseOut(d - 2.0f * t, d));
    return 0.5f * BounceEaseOut(2.0f * t - d, d) + 0.5f;
}

float TweenEquation::ElasticEaseIn(float t, float d) {
    // At t = 0 the damped wave is small but not zero, so the start is returned explicitly; the
    // test at p = 1 does the same for the end.
    if (t == 0.0f) return 0.0f;
    float p = Progress(t, d);
    if (p == 1.0f) return 1.0f;
    float period = 0.3f * d;
    // A quarter period puts the sine at -1 when q = 0, so the wave arrives at 1. As period and
    // shift both scale with d, the shape does not depend on the duration.
    float shift = period / 4.0f;
    float q = p - 1.0f;
    return -(Pow2(10.0f * q) * std::sin((q * d - shift) * TWO_PI / period));
}

float TweenEquation::ElasticEaseOut(float t, float d) {
    if (t == 0.0f) return 0.0f;
    float p = Progress(t, d);
    if (p == 1.0f) return 1.0f;
    float period = 0.3f * d;
    float shift = period / 4.0f;
    // The wave starts at -1, which the added 1 brings to 0, and then fades around 1, passing above
    // and below it.
    return Pow2(-10.0f * p) * std::sin((p * d - shift) * TWO_PI / period) + 1.0f;
}

float TweenEquation::ElasticEaseInOut(float t, float d) {
    if (t == 0.0f) return 0.0f;
    float u = Halves(t, d);
    if (u == 2.0f) return 1.0f;
    float period = 0.45f * d;
    float shift = period / 4.0f;
    float w = u - 1.0f;
    float phase = (w * d - shift) * TWO_PI / period;
    // At u = 1 the sine is -1 in both branches, so this one approaches 0.5 and the next starts
    // from -0.5 + 1 = 0.5.
    if (u < 1.0f) return -0.5f * Pow2(10.0f * w) * std::sin(phase);
    return 0.5f * Pow2(-10.0f * w) * std::sin(phase) + 1.0f;
}

float TweenEquation::EvaluateEquation(EquationEnum equationEnum, float timeElapsed, float durationInSeconds) {
    float t = timeElapsed;
    float d = durationInSeconds;
    // Every enumerator has a case and there is no default, which lets compilers that check enum
    // switches report a newly added equation left out here.
    switch (equationEnum) {
        case EquationEnum::Linear:
            return Linear(t, d);
        case EquationEnum::BackEaseIn:
            return BackEaseIn(t, d);
        case EquationEnum::BackEaseOut:
            return BackEaseOut(t, d);
        case EquationEnum::BackEaseInOut:
            return BackEaseInOut(t, d);
        case EquationEnum::BounceEaseIn:
            return BounceEaseIn(t, d);
        case EquationEnum::BounceEaseOut:
            return BounceEaseOut(t, d);
        case EquationEnum::BounceEaseInOut:
            return BounceEaseInOut(t, d);
        case EquationEnum::CircEaseIn:
            return CircEaseIn(t, d);
        case EquationEnum::CircEaseOut:
            return CircEaseOut(t, d);
        case EquationEnum::CircEaseInOut:
            return CircEaseInOut(t, d);
        case EquationEnum::CubicEaseIn:
            return CubicEaseIn(t, d);
        case EquationEnum::CubicEaseOut:
            return CubicEaseOut(t, d);
        case EquationEnum::CubicEaseInOut:
            return CubicEaseInOut(t, d);
        case EquationEnum::ElasticEaseIn:
            return ElasticEaseIn(t, d);
        case EquationEnum::ElasticEaseOut:
            return ElasticEaseOut(t, d);
        case EquationEnum::ElasticEaseInOut:
            return ElasticEaseInOut(t, d);
        case EquationEnum::ExpoEaseIn:
            return ExpoEaseIn(t, d);
        case EquationEnum::ExpoEaseOut:
            return ExpoEaseOut(t, d);
        case EquationEnum::ExpoEaseInOut:
            return ExpoEaseInOut(t, d);
        case EquationEnum::QuadEaseIn:
            return QuadEaseIn(t, d);
        case EquationEnum::QuadEaseOut:
            return QuadEaseOut(t, d);
        case EquationEnum::QuadEaseInOut:
            return QuadEaseInOut(t, d);
        case EquationEnum::QuartEaseIn:
            return QuartEaseIn(t, d);
        case EquationEnum::QuartEaseOut:
            return QuartEaseOut(t, d);
        case EquationEnum::QuartEaseInOut:
            return QuartEaseInOut(t, d);
        case EquationEnum::QuintEaseIn:
            return QuintEaseIn(t, d);
        case EquationEnum::QuintEaseOut:
            return QuintEaseOut(t, d);
        case EquationEnum::QuintEaseInOut:
            return QuintEaseInOut(t, d);
        case EquationEnum::SineEaseIn:
            return SineEaseIn(t, d);
        case EquationEnum::SineEaseOut:
            return SineEaseOut(t, d);
        case EquationEnum::SineEaseInOut:
            return SineEaseInOut(t, d);
        case EquationEnum::Custom:
            return Custom(t, d);
        case EquationEnum::BackEaseOut_Strong:
            return BackEaseOut_Strong(t, d);
        case EquationEnum::BackEaseOut_Quick:
            return BackEaseOut_Quick(t, d);
    }
    // Reached only by a number cast to the enum that names no equation, such as 32; the factor
    // then stays at the start value.
    return 0.0f;
}

}  // namespace Framework::Tweens
