/*
 * Compares the single-precision easing functions with reference formulas worked out in double
 * precision. One table ties each enumeration value to its named function and its reference, and
 * the parameterised tests run over that table for several durations and for times inside and
 * outside the run. The dispatcher that picks an equation by value must give the same result as the
 * named function. Further tests pin down single properties: exact ends, NaN handling, unknown
 * numbers, overshoot and the absence of clamping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "framework/tweens/TweenEquation.h"

namespace Framework::Tweens {
namespace {

// Reference equations, written again from the formulas in double precision. The
// constants are the formulas' own decimals; only the arithmetic is wider.
namespace Ref {

// Progress through the run: 0 at the start and 1 at t = d.
double P(double t, double d) {
    return t / d;
}
// Progress counted from the end, -1 to 0. The ease-out formulas use it because their curve
// flattens where it reaches 0.
double Q(double t, double d) {
    return t / d - 1;
}
// Progress in half runs, 0 to 2, so that 1 is the midpoint where an in-out equation changes
// halves.
double U(double t, double d) {
    return t / (d / 2);
}

// Four parabolas, with widths given in parts of 2.75. Since 7.5625 is 2.75 squared, neighbouring
// pieces both reach 1 where they meet: at p = 2 / 2.75 the second gives 0.25 + 0.75 and the third
// 0.0625 + 0.9375. It therefore does not matter which piece owns a boundary.
double Bounce(double t, double d) {
    double p = P(t, d);
    if (p < 1 / 2.75) return 7.5625 * p * p;
    if (p < 2 / 2.75) return 7.5625 * std::pow(p - 1.5 / 2.75, 2) + 0.75;
    if (p < 2.5 / 2.75) return 7.5625 * std::pow(p - 2.25 / 2.75, 2) + 0.9375;
    return 7.5625 * std::pow(p - 2.625 / 2.75, 2) + 0.984375;
}

// At q = -1 the bracket is -(s + 1) + s = -1, giving 0, and at q = 0 the result is 1. In between,
// a positive s carries the curve above 1, further the larger s is.
double BackOut(double t, double d, double s) {
    double q = Q(t, d);
    return q * q * ((s + 1) * q + s) + 1;
}

// Joins two halves at u = 1, which belongs to the second one. The halves are plain function
// pointers, so the lambdas passed in cannot capture anything and work from u alone.
double InOut(double t, double d, double (*in)(double), double (*out)(double)) {
    double u = U(t, d);
    return u < 1 ? in(u) : out(u);
}

double Linear(double t, double d) {
    return P(t, d);
}
double QuadIn(double t, double d) {
    return std::pow(P(t, d), 2);
}
// Equal to 1 - (p - 1)²: at half time -0.5 * -1.5 = 0.75.
double QuadOut(double t, double d) {
    return -P(t, d) * (P(t, d) - 2);
}
// Both halves give 0.5 at u = 1, the second as -(0 * -2 - 1) / 2.
double QuadInOut(double t, double d) {
    return InOut(
        t, d, [](double u) { return u * u / 2; }, [](double u) { return -((u - 1) * (u - 3) - 1) / 2; });
}
double CubicIn(double t, double d) {
    return std::pow(P(t, d), 3);
}
double CubicOut(double t, double d) {
    return std::pow(Q(t, d), 3) + 1;
}
double CubicInOut(double t, double d) {
    return InOut(
        t, d, [](double u) { return std::pow(u, 3) / 2; },
        [](double u) { return (std::pow(u - 2, 3) + 2) / 2; });
}
double QuartIn(double t, double d) {
    return std::pow(P(t, d), 4);
}
// An even power loses the sign of q, so it is subtracted from 1, where the cubic and quintic
// versions add 1 to an odd power.
double QuartOut(double t, double d) {
    return 1 - std::pow(Q(t, d), 4);
}
double QuartInOut(double t, double d) {
    return InOut(
        t, d, [](double u) { return std::pow(u, 4) / 2; },
        [](double u) { return (2 - std::pow(u - 2, 4)) / 2; });
}
double QuintIn(double t, double d) {
    return std::pow(P(t, d), 5);
}
double QuintOut(double t, double d) {
    return std::pow(Q(t, d), 5) + 1;
}
double QuintInOut(double t, double d) {
    return InOut(
        t, d, [](double u) { return std::pow(u, 5) / 2; },
        [](double u) { return (std::pow(u - 2, 5) + 2) / 2; });
}
double SineIn(double t, double d) {
    return 1 - std::cos(P(t, d) * 1.5707964);
}
double SineOut(double t, double d) {
    return std::sin(P(t, d) * 1.5707964);
}
double SineInOut(double t, double d) {
    return (1 - std::cos(3.1415927 * t / d)) / 2;
}
// The root is of a negative number once t / d leaves -1..1, and the result is then NaN. CircOut
// does the same outside 0..2 and CircInOut outside -0.5..1.5.
double CircIn(double t, double d) {
    return 1 - std::sqrt(1 - std::pow(P(t, d), 2));
}
double CircOut(double t, double d) {
    return std::sqrt(1 - std::pow(Q(t, d), 2));
}
double CircInOut(double t, double d) {
    return InOut(
        t, d, [](double u) { return (1 - std::sqrt(1 - u * u)) / 2; },
        [](double u) { return (std::sqrt(1 - std::pow(u - 2, 2)) + 1) / 2; });
}
// Without the test the start would be 2^-10, about 0.001, instead of 0. The end needs no test, as
// 2^0 is exactly 1.
double ExpoIn(double t, double d) {
    return t == 0 ? 0 : std::pow(2.0, 10 * Q(t, d));
}
// The mirror case: the formula reaches only 1 - 2^-10 at the end, so the end is the one tested.
double ExpoOut(double t, double d) {
    return t == d ? 1 : 1 - std::pow(2.0, -10 * t / d);
}
double ExpoInOut(double t, double d) {
    if (t == 0) return 0;
    if (t == d) return 1;
    return InOut(
        t, d, [](double u) { return std::pow(2.0, 10 * (u - 1)) / 2; },
        [](double u) { return (2 - std::pow(2.0, -10 * (u - 1))) / 2; });
}
// Back with s = 1.70158 and s + 1 = 2.70158. It dips below 0 first: at half time 0.25 * (1.35079 -
// 1.70158) is about -0.088.
double BackIn(double t, double d) {
    return std::pow(P(t, d), 2) * (2.70158 * P(t, d) - 1.70158);
}
double BackOutDefault(double t, double d) {
    return BackOut(t, d, 1.70158);
}
double BackOutStrong(double t, double d) {
    return BackOut(t, d, 6);
}
double BackOutQuick(double t, double d) {
    return BackOut(t, d, 0.6);
}
double BackInOut(double t, double d) {
    // A constant expression, so the lambdas can read it without a capture, which InOut's function
    // pointers would not accept.
    constexpr double s = 1.70158 * 1.525;
    return InOut(
        t, d, [](double u) { return u * u * ((s + 1) * u - s) / 2; },
        [](double u) { return (std::pow(u - 2, 2) * ((s + 1) * (u - 2) + s) + 2) / 2; });
}
// The bounce played backwards and upside down: at half time 1 - 0.765625 = 0.234375.
double BounceIn(double t, double d) {
    return 1 - Bounce(d - t, d);
}
// Each half runs a whole bounce at double speed and half height. The midpoint takes the second
// branch, where Bounce(0) / 2 + 0.5 gives 0.5.
double BounceInOut(double t, double d) {
    return t < d / 2 ? (1 - Bounce(d - 2 * t, d)) / 2 : Bounce(2 * t - d, d) / 2 + 0.5;
}
// A sine under a growing power of two. The quarter-period shift puts the sine at -1 when q is 0,
// so the curve arrives at 1. At the start the formula leaves about -0.0005, which is why the ends
// are returned directly.
double ElasticIn(double t, double d) {
    if (t == 0) return 0;
    if (t / d == 1) return 1;
    double period = 0.3 * d;
    double q = Q(t, d);
    return -std::pow(2.0, 10 * q) * std::sin((q * d - period / 4) * 6.2831855 / period);
}
// Here the quarter-period shift makes the start 1 * -1 + 1 = 0, while the end would be off by
// about 0.0005 without its own return.
double ElasticOut(double t, double d) {
    if (t == 0) return 0;
    if (t / d == 1) return 1;
    double period = 0.3 * d;
    double p = P(t, d);
    return std::pow(2.0, -10 * p) * std::sin((p * d - period / 4) * 6.2831855 / period) + 1;
}
// With w = u - 1 the power of two is largest at the midpoint, where it is 1, so outside the run it
// shrinks on both sides. That is why the table gives this equation no growth function. Both halves
// meet at 0.5.
double ElasticInOut(double t, double d) {
    if (t == 0) return 0;
    double u = U(t, d);
    if (u == 2) return 1;
    double period = 0.45 * d;
    double w = u - 1;
    double phase = (w * d - period / 4) * 6.2831855 / period;
    if (u < 1) return -std::pow(2.0, 10 * w) * std::sin(phase) / 2;
    return std::pow(2.0, -10 * w) * std::sin(phase) / 2 + 1;
}

}  // namespace Ref

// One row of the table: the enumeration value, the function under test and the formula to hold it
// against.
struct Equation {
    EquationEnum value;
    float (*named)(float, float);
    double (*reference)(double, double);
    // Equations whose end values come from exact-equality tests rather than arithmetic.
    bool exactEnds = false;
    // The elastic in and out factor 2^(±10·…), which grows above 1 outside 0..1 and
    // multiplies the single-precision rounding of the sine's phase by as much.
    double (*growth)(double, double) = nullptr;
};

// Half a run past the end, t / d = 1.5 gives 2^5 = 32, so the allowed difference is at least 32
// times as wide.
double ElasticInGrowth(double t, double d) {
    return std::pow(2.0, 10 * (t / d - 1));
}
double ElasticOutGrowth(double t, double d) {
    return std::pow(2.0, -10 * t / d);
}

// The list is built on the first call, so users do not depend on the order in which globals are
// initialised. A new enumeration value needs a row here, or the coverage test below fails.
const std::vector<Equation>& Equations() {
    using E = EquationEnum;
    using T = TweenEquation;
    // Custom is held against Linear, because no curve is supplied in these tests.
    static const std::vector<Equation> equations{
        {E::Linear, T::Linear, Ref::Linear},
        {E::BackEaseIn, T::BackEaseIn, Ref::BackIn},
        {E::BackEaseOut, T::BackEaseOut, Ref::BackOutDefault},
        {E::BackEaseInOut, T::BackEaseInOut, Ref::BackInOut},
        {E::BounceEaseIn, T::BounceEaseIn, Ref::BounceIn},
        {E::BounceEaseOut, T::BounceEaseOut, Ref::Bounce},
        {E::BounceEaseInOut, T::BounceEaseInOut, Ref::BounceInOut},
        {E::CircEaseIn, T::CircEaseIn, Ref::CircIn},
        {E::CircEaseOut, T::CircEaseOut, Ref::CircOut},
        {E::CircEaseInOut, T::CircEaseInOut, Ref::CircInOut},
        {E::CubicEaseIn, T::CubicEaseIn, Ref::CubicIn},
        {E::CubicEaseOut, T::CubicEaseOut, Ref::CubicOut},
        {E::CubicEaseInOut, T::CubicEaseInOut, Ref::CubicInOut},
        {E::ElasticEaseIn, T::ElasticEaseIn, Ref::ElasticIn, true, ElasticInGrowth},
        {E::ElasticEaseOut, T::ElasticEaseOut, Ref::ElasticOut, true, ElasticOutGrowth},
        {E::ElasticEaseInOut, T::ElasticEaseInOut, Ref::ElasticInOut, true},
        {E::ExpoEaseIn, T::ExpoEaseIn, Ref::ExpoIn, true},
        {E::ExpoEaseOut, T::ExpoEaseOut, Ref::ExpoOut, true},
        {E::ExpoEaseInOut, T::ExpoEaseInOut, Ref::ExpoInOut, true},
        {E::QuadEaseIn, T::QuadEaseIn, Ref::QuadIn},
        {E::QuadEaseOut, T::QuadEaseOut, Ref::QuadOut},
        {E::QuadEaseInOut, T::QuadEaseInOut, Ref::QuadInOut},
        {E::QuartEaseIn, T::QuartEaseIn, Ref::QuartIn},
        {E::QuartEaseOut, T::QuartEaseOut, Ref::QuartOut},
        {E::QuartEaseInOut, T::QuartEaseInOut, Ref::QuartInOut},
        {E::QuintEaseIn, T::QuintEaseIn, Ref::QuintIn},
        {E::QuintEaseOut, T::QuintEaseOut, Ref::QuintOut},
        {E::QuintEaseInOut, T::QuintEaseInOut, Ref::QuintInOut},
        {E::SineEaseIn, T::SineEaseIn, Ref::SineIn},
        {E::SineEaseOut, T::SineEaseOut, Ref::SineOut},
        {E::SineEaseInOut, T::SineEaseInOut, Ref::SineInOut},
        {E::Custom, T::Custom, Ref::Linear},
        {E::BackEaseOut_Strong, T::BackEaseOut_Strong, Ref::BackOutStrong},
        {E::BackEaseOut_Quick, T::BackEaseOut_Quick, Ref::BackOutQuick},
    };
    return equations;
}

// The test framework needs unique case names of letters, digits and underscores, which the
// equation names satisfy.
std::string NameOf(const testing::TestParamInfo<Equation>& info) {
    return std::string(EquationName(info.param.value));
}

// Fractions of the duration: 0, 0.1, ..., 1 and a few outside 0..1.
std::vector<double> Fractions() {
    // Eleven fractions inside the run and six outside, 17 in all. The outer ones reach -0.5 and
    // 1.5, where some circular equations have no real value.
    std::vector<double> fractions;
    for (int k = 0; k <= 10; ++k) fractions.push_back(k / 10.0);
    for (double outside : {-0.5, -0.25, -0.05, 1.05, 1.25, 1.5}) fractions.push_back(outside);
    return fractions;
}

// With a duration of 1 alone, a function that forgot to divide by d would still pass.
constexpr float DURATIONS[] = {1.0f, 2.5f};

// Fixture for the parameterised tests. The plain tests further down share its name but take no
// parameter.
class TweenEquationTest : public testing::TestWithParam<Equation> {};

TEST(TweenEquationTableTest, EveryEquationHasAReference) {
    std::set<EquationEnum> covered;
    for (const Equation& equation : Equations()) covered.insert(equation.value);
    // Equal sizes mean that no value is listed twice. The count and the loop then show that the
    // rows match the enumeration's name table.
    EXPECT_EQ(covered.size(), Equations().size());
    EXPECT_EQ(covered.size(), static_cast<size_t>(EQUATION_COUNT));
    for (const auto& [name, value] : EQUATION_NAMES) EXPECT_TRUE(covered.count(value)) << name;
}

TEST_P(TweenEquationTest, MatchesTheReferenceFormula) {
    const Equation& equation = GetParam();
    for (float d : DURATIONS) {
        for (double fraction : Fractions()) {
            // t is rounded to float first so that both sides see the same input.
            float t = static_cast<float>(fraction * d);
            double expected = equation.reference(t, d);
            float actual = equation.named(t, d);
            SCOPED_TRACE(testing::Message() << "t = " << t << ", d = " << d);
            // NaN fails a nearness check even against NaN, so it is matched separately. CircEaseIn
            // at 1.25 of the run is such a point.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(actual)) << actual;
                continue;
            }
            // The factor never drops below 1, so growth can only widen the tolerance.
            double growth = equation.growth ? std::max(1.0, equation.growth(t, d)) : 1.0;
            // Relative for results larger than 1 and absolute below that, so values near 0 are not
            // held to an unreachable precision.
            EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected)) * growth);
        }
    }
}

TEST_P(TweenEquationTest, DispatcherGivesExactlyTheNamedResult) {
    const Equation& equation = GetParam();
    for (float d : DURATIONS) {
        for (double fraction : Fractions()) {
            float t = static_cast<float>(fraction * d);
            float named = equation.named(t, d);
            float dispatched = TweenEquation::EvaluateEquation(equation.value, t, d);
            // NaN is unequal to itself, so the exact comparison below could not accept it.
            if (std::isnan(named)) {
                EXPECT_TRUE(std::isnan(dispatched));
            } else {
                EXPECT_EQ(dispatched, named) << "t = " << t << ", d = " << d;
            }
        }
    }
}

TEST_P(TweenEquationTest, StartsAtZeroAndEndsAtOne) {
    const Equation& equation = GetParam();
    for (float d : {1.0f, 2.5f, 0.3f, 7.0f}) {
        SCOPED_TRACE(testing::Message() << "d = " << d);
        // These functions test t against 0 and d, and the very same float is passed for both
        // arguments at the end, so no tolerance is needed.
        if (equation.exactEnds) {
            EXPECT_EQ(equation.named(0.0f, d), 0.0f);
            EXPECT_EQ(equation.named(d, d), 1.0f);
        } else {
            // Within single-precision rounding of the arithmetic.
            EXPECT_NEAR(equation.named(0.0f, d), 0.0f, 4e-7f);
            // Float steps just above 1 are about 1.2e-7, so this allows a little over three of
            // them.
            EXPECT_NEAR(equation.named(d, d), 1.0f, 4e-7f);
        }
    }
}

// Comparisons with NaN are false, so neither an end test nor a range test may turn it into an
// ordinary number.
TEST_P(TweenEquationTest, NotANumberTimePassesThrough) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(GetParam().named(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(TweenEquation::EvaluateEquation(GetParam().value, nan, 1.0f)));
}

INSTANTIATE_TEST_SUITE_P(AllEquations, TweenEquationTest, testing::ValuesIn(Equations()), NameOf);

TEST(TweenEquationTest, NumbersOutsideTheEnumerationYieldZero) {
    // The gaps around the stored numbers, and one far outside. The result is 0 even at t = d,
    // where the known equations reach 1, so an unknown number is not treated as linear.
    for (int32_t value : {32, 200, 203, -1, 1000}) {
        EXPECT_EQ(TweenEquation::EvaluateEquation(static_cast<EquationEnum>(value), 0.5f, 1.0f), 0.0f)
            << value;
        EXPECT_EQ(TweenEquation::EvaluateEquation(static_cast<EquationEnum>(value), 1.0f, 1.0f), 0.0f)
            << value;
    }
}

// Times before the start and after the end extend the line: 3 / 2 gives 1.5.
TEST(TweenEquationTest, LinearIsNotClamped) {
    EXPECT_EQ(TweenEquation::EvaluateEquation(EquationEnum::Linear, -0.8f, 1.0f), -0.8f);
    EXPECT_EQ(TweenEquation::EvaluateEquation(EquationEnum::Linear, 3.0f, 2.0f), 1.5f);
}

TEST(TweenEquationTest, CustomWithoutACurveIsLinear) {
    for (float t : {-1.0f, 0.0f, 0.3f, 0.77f, 1.0f, 4.0f}) {
        EXPECT_EQ(TweenEquation::Custom(t, 1.3f), TweenEquation::Linear(t, 1.3f)) << t;
    }
}

// q²((s + 1)q + s) + 1 peaks where q = −2s / (3(s + 1)), at 1 + 4s³ / (27(s + 1)²).
TEST(TweenEquationTest, BackOutVariantsOvershootByTheirStrength) {
    // Samples 10001 points over one run and keeps the highest. The curve is flat around its peak,
    // so the gap between samples costs far less than the tolerance.
    auto peak = [](float (*equation)(float, float)) {
        float best = -1;
        for (int k = 0; k <= 10000; ++k) best = std::max(best, equation(k / 10000.0f, 1.0f));
        return best;
    };
    EXPECT_NEAR(peak(TweenEquation::BackEaseOut), 1.10000f, 1e-4f);
    // For s = 6 the formula gives 4 * 216 / (27 * 49) = 32 / 49, about 0.65 above the end value.
    // For s = 0.6 it gives 0.864 / 69.12 = 0.0125.
    EXPECT_NEAR(peak(TweenEquation::BackEaseOut_Strong), 1.0f + 32.0f / 49.0f, 1e-4f);
    EXPECT_NEAR(peak(TweenEquation::BackEaseOut_Quick), 1.0125f, 1e-4f);
    // Near the peak, which lies at about t = 0.58: with q = -0.4 the result is 1 + 0.16 *
    // 0.620948, about 1.0994.
    EXPECT_GT(TweenEquation::BackEaseOut(0.6f, 1.0f), 1.09f);
}

TEST(TweenEquationTest, BounceOutAtHalfway) {
    // Halfway lies in the second parabola, 0.5 - 1.5 / 2.75 being -1 / 22: 7.5625 / 484 + 0.75 =
    // 0.765625.
    EXPECT_NEAR(TweenEquation::BounceEaseOut(0.5f, 1.0f), 0.765625f, 1e-6f);
}

TEST(TweenEquationTest, CircGivesNotANumberWhereTheRootIsOfANegative) {
    struct Case {
        float (*equation)(float, float);
        float t;
    } cases[] = {
        {TweenEquation::CircEaseIn, 1.5f},      {TweenEquation::CircEaseIn, -1.25f},
        {TweenEquation::CircEaseOut, -0.5f},    {TweenEquation::CircEaseOut, 2.5f},
        {TweenEquation::CircEaseInOut, -0.75f}, {TweenEquation::CircEaseInOut, 1.75f},
    };
    // At 1.5 CircEaseIn takes the root of 1 - 2.25. For CircEaseInOut, 1.75 gives u = 3.5 and the
    // same root, since u - 2 is 1.5.
    for (const Case& c : cases) EXPECT_TRUE(std::isnan(c.equation(c.t, 1.0f))) << c.t;
    EXPECT_TRUE(std::isnan(TweenEquation::EvaluateEquation(EquationEnum::CircEaseIn, 1.5f, 1.0f)));
    // Just inside, the same equations still give numbers.
    EXPECT_FALSE(std::isnan(TweenEquation::CircEaseInOut(-0.25f, 1.0f)));
    // Past the end of the run but within the circle: q = 0.5 leaves the root of 0.75.
    EXPECT_FALSE(std::isnan(TweenEquation::CircEaseOut(1.5f, 1.0f)));
}

}  // namespace
}  // namespace Framework::Tweens
