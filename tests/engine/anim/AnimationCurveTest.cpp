/*
 * Checks curve evaluation between keys, the wrapping of times outside them, and key editing with
 * its refusals and errors. Expected values are worked out from the cubics or lines themselves, so
 * they do not depend on the class's own arithmetic. Several tests start from the same two-segment
 * curve, built afresh for each use, so an edit in one cannot reach another. Wrapping runs as a
 * parameterised suite over a straight line, where the value tells directly which time inside the
 * range was sampled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Error.h"

namespace Engine {
namespace {

// Serves both as a time far outside the keys and as a tangent that marks a stepped segment.
constexpr float INF = std::numeric_limits<float>::infinity();

// Two cubic segments whose polynomials were worked out by hand from the key values and
// slopes at both ends of each segment:
//   [0, 2]: f(t) = -0.75 t³ + 1.5 t² + 2 t + 1      (f(0)=1, f'(0)=2, f(2)=5, f'(2)=-1)
//   [2, 4]: g(x) = 2 x³ - 7 x² + 4 x + 5, x = t - 2  (g(0)=5, g'(0)=4, g(2)=1, g'(2)=0)
AnimationCurve TwoSegmentCurve() {
    // The arguments are time, value, incoming slope and outgoing slope. The middle key comes in at
    // -1 and leaves at 4, so swapping the two slopes would change the results on both sides of t =
    // 2. The first key's incoming slope and the last key's outgoing slope belong to no segment.
    return AnimationCurve({Keyframe(0, 1, 0, 2), Keyframe(2, 5, -1, 4), Keyframe(4, 1, 0, 0)});
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheirCubics) {
    AnimationCurve curve = TwoSegmentCurve();
    struct Case {
        float time, expected;
    } cases[] = {
        {0.0f, 1.0f}, {0.5f, 2.28125f}, {1.0f, 3.75f}, {1.5f, 4.84375f}, {2.0f, 5.0f},
        {2.5f, 5.5f}, {3.0f, 4.0f},     {3.5f, 2.0f},  {4.0f, 1.0f},
    };
    // For t = 2.5 the second cubic applies with x = 0.5: 0.25 - 1.75 + 2 + 5 = 5.5. The times 0, 2
    // and 4 check that the keys themselves are hit.
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "t = " << c.time;
}

// Equality with the ordered curve shows that each key keeps its own value and slopes when it is
// moved. At t = 3, x = 1 gives 2 - 7 + 4 + 5 = 4.
TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSortedByTime) {
    AnimationCurve curve({Keyframe(4, 1, 0, 0), Keyframe(0, 1, 0, 2), Keyframe(2, 5, -1, 4)});
    EXPECT_EQ(curve, TwoSegmentCurve());
    EXPECT_NEAR(curve.Evaluate(3.0f), 4.0f, 1e-5f);
}

TEST(AnimationCurveTest, HelpersBuildConstantLineAndEase) {
    AnimationCurve constant = AnimationCurve::Constant(0, 1, 7);
    // The slope is (6 - 2) / (3 - 1) = 2 and the line passes through (1, 2), so it is simply 2t
    // over its range.
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    ASSERT_EQ(line.Length(), 2);
    EXPECT_EQ(line[1].inTangent, 2.0f);
    for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(constant.Evaluate(t), 7.0f);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f) << t;
    // Zero tangents make a smoothstep: 3s² − 2s³.
    for (float s : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(ease.Evaluate(s), 3 * s * s - 2 * s * s * s, 1e-6f) << s;
    EXPECT_EQ(ease[0].outTangent, 0.0f);
}

// Start and end share time 1, which leaves no interval to take a slope over and would put two keys
// at one time. The helper keeps a single key with the end value 6, which then holds at every time
// sampled here.
TEST(AnimationCurveTest, HelpersWithNoLengthHoldTheEndValue) {
    AnimationCurve line = AnimationCurve::Linear(1, 2, 1, 6);
    ASSERT_EQ(line.Length(), 1);
    EXPECT_EQ(line.Evaluate(0), 6.0f);
    EXPECT_EQ(line.Evaluate(5), 6.0f);
}

// One row of the table: pre governs times before the first key, post those after the last, so a
// row tests the mode on the side where its time lies.
struct WrapCase {
    WrapMode pre, post;
    float time, expected;
};

class AnimationCurveWrapTest : public testing::TestWithParam<WrapCase> {};

// The curve is the line 2t over [0, 2] (values 0..4).
TEST_P(AnimationCurveWrapTest, WrapsTimeOutsideTheKeys) {
    const WrapCase& c = GetParam();
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    curve.SetPreWrapMode(c.pre);
    curve.SetPostWrapMode(c.post);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationCurveWrapTest,
                         testing::Values(WrapCase{WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::Clamp, 3.0f, 4.0f},
                                         WrapCase{WrapMode::Once, WrapMode::Once, -5.0f, 0.0f},
                                         WrapCase{WrapMode::Once, WrapMode::Once, 2.5f, 4.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::Loop, 2.5f, 1.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::Loop, 5.0f, 2.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::Loop, 4.0f, 0.0f},
                                         WrapCase{WrapMode::Loop, WrapMode::Clamp, -0.5f, 3.0f},
                                         WrapCase{WrapMode::Loop, WrapMode::Clamp, -4.5f, 3.0f},
                                         WrapCase{WrapMode::Loop, WrapMode::Clamp, 3.0f, 4.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::PingPong, 2.5f, 3.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::PingPong, 3.0f, 2.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::PingPong, 4.5f, 1.0f},
                                         WrapCase{WrapMode::Clamp, WrapMode::PingPong, 6.5f, 3.0f},
                                         WrapCase{WrapMode::PingPong, WrapMode::Clamp, -0.5f, 1.0f},
                                         WrapCase{WrapMode::PingPong, WrapMode::Clamp, -3.0f, 2.0f},
                                         WrapCase{WrapMode::PingPong, WrapMode::Loop, -1.5f, 3.0f},
                                         WrapCase{WrapMode::Loop, WrapMode::PingPong, INF, 4.0f},
                                         WrapCase{WrapMode::Loop, WrapMode::PingPong, -INF, 0.0f}));

// The period is the whole span of 4, not one segment: 4.5 becomes 0.5 in the first cubic and -1
// becomes 3 in the second.
TEST(AnimationCurveTest, LoopRepeatsACurvedSegmentNotJustALine) {
    AnimationCurve curve = TwoSegmentCurve();
    curve.SetPostWrapMode(WrapMode::Loop);
    curve.SetPreWrapMode(WrapMode::Loop);
    EXPECT_NEAR(curve.Evaluate(4.5f), 2.28125f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(-1.0f), 4.0f, 1e-5f);
}

// An infinite slope on either side of a segment is enough: the first segment has it on the
// outgoing side, the second on the incoming side, with a negative sign. At a key's exact time the
// new value already applies, so 0.999 gives 1 and 1.0 gives 3. The comparison is exact because
// nothing is interpolated.
TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierKeyUntilTheNext) {
    AnimationCurve curve({Keyframe(0, 1, 0, INF), Keyframe(1, 3, 0, 0), Keyframe(2, 0, -INF, 0)});
    struct Case {
        float time, expected;
    } cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 3.0f}, {1.5f, 3.0f}, {2.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(curve.Evaluate(c.time), c.expected) << "t = " << c.time;
}

TEST(AnimationCurveTest, EmptySingleKeyAndNotANumber) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve single({Keyframe(3, 9)});
    EXPECT_EQ(single.Evaluate(-10), 9.0f);
    EXPECT_EQ(single.Evaluate(10), 9.0f);
    // A time that is not a number passes through to the result instead of being clamped to an end.
    EXPECT_TRUE(std::isnan(TwoSegmentCurve().Evaluate(std::nanf(""))));
}

TEST(AnimationCurveTest, AddKeyInsertsInTimeOrderAndRefusesAnOccupiedTime) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    // AddKey returns the index the key ends up at, or -1 when its time is taken.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 5)), 0);
    EXPECT_EQ(curve.AddKey(3, 1), 4);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.Length(), 5);
    float times[] = {-1, 0, 1, 2, 3};
    for (int i = 0; i < curve.Length(); ++i) EXPECT_EQ(curve.Key(i).time, times[i]);
    // The key at time 1 moved from index 1 to 2 when the one at -1 went in front. It still holds
    // 10, so the refused key with 99 did not overwrite it.
    EXPECT_EQ(curve.Key(2).value, 10.0f);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
}

TEST(AnimationCurveTest, MoveKeyResortsAndRefusesAnOccupiedTime) {
    AnimationCurve curve = TwoSegmentCurve();
    // The times 0, 2, 4 become 2, 3, 4, so the moved key's index changes from 0 to 1. Callers must
    // go on with the returned index.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 7)), 1);
    EXPECT_EQ(curve.Key(0).time, 2.0f);
    EXPECT_EQ(curve.Key(1), Keyframe(3, 7));
    EXPECT_EQ(curve.Key(2).time, 4.0f);
    AnimationCurve before = curve;
    // Time 4 belongs to another key. The refusal leaves the moved key in place with its old value,
    // which the comparison with the saved copy confirms.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(4, 0)), -1);
    EXPECT_EQ(curve, before);
    // Moving a key onto its own time changes only its value.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(3, 8)), 1);
    EXPECT_EQ(curve.Key(1).value, 8.0f);
}

TEST(AnimationCurveTest, RemoveKeyAndIndexChecks) {
    AnimationCurve curve = TwoSegmentCurve();
    curve.RemoveKey(1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Key(1).time, 4.0f);
    EXPECT_THROW(curve.Key(2), IndexOutOfRangeError);
    EXPECT_THROW(curve.Key(-1), IndexOutOfRangeError);
    EXPECT_THROW(curve.RemoveKey(2), IndexOutOfRangeError);
    EXPECT_THROW(curve.MoveKey(5, Keyframe(1, 1)), IndexOutOfRangeError);
    // The failed calls must not have removed or changed the number of keys.
    EXPECT_EQ(curve.Length(), 2);
}

// A duplicate time is an error at construction, whereas AddKey and MoveKey answer it with -1. A
// time that is not a number cannot be ordered, so all three throw, and the curve being edited
// stays as it was.
TEST(AnimationCurveTest, KeysAtOneTimeOrNotANumberAreRejected) {
    EXPECT_THROW(AnimationCurve({Keyframe(1, 0), Keyframe(0, 0), Keyframe(1, 2)}), ArgumentError);
    EXPECT_THROW(AnimationCurve({Keyframe(std::nanf(""), 0)}), ArgumentError);
    AnimationCurve curve = TwoSegmentCurve();
    EXPECT_THROW(curve.AddKey(std::nanf(""), 1), ArgumentError);
    EXPECT_THROW(curve.MoveKey(0, Keyframe(std::nanf(""), 1)), ArgumentError);
    EXPECT_EQ(curve, TwoSegmentCurve());
}

TEST(AnimationCurveTest, CopyIsIndependentOfTheOriginal) {
    AnimationCurve original = TwoSegmentCurve();
    original.SetPostWrapMode(WrapMode::Loop);
    AnimationCurve copy = original;
    EXPECT_EQ(copy, original);
    // 4.5 wraps to 0.5 only if the wrap mode was copied along with the keys.
    EXPECT_NEAR(copy.Evaluate(4.5f), 2.28125f, 1e-5f);
    copy.RemoveKey(0);
    copy.SetPostWrapMode(WrapMode::Clamp);
    EXPECT_EQ(original.Length(), 3);
    EXPECT_EQ(original.PostWrapMode(), WrapMode::Loop);
    EXPECT_NE(copy, original);
}

}  // namespace
}  // namespace Engine
