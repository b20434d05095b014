/*
 * Checks how a gradient is built from separate colour and alpha key sets, then read back at a
 * given time. A shared helper builds one gradient from unsorted keys, and a table of times runs it
 * through both modes. The other tests cover what SetKeys accepts, clamps or refuses, and what
 * Evaluate returns for empty sets and for a time that is not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Error.h"

namespace Engine {
namespace {

void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// Red at 0, green at 0.5, blue at 1 (colour keys carry alpha 0.3, which must not show);
// alpha 0 at 0.2 and 1 at 0.6.
Gradient ThreeColours(GradientMode mode) {
    Gradient gradient;
    // Both lists are given out of time order, so the expected values hold only if the gradient
    // orders its keys by time.
    gradient.SetKeys(
        {{Color(0, 0, 1, 0.3f), 1.0f}, {Color(1, 0, 0, 0.3f), 0.0f}, {Color(0, 1, 0, 0.3f), 0.5f}},
        {{1.0f, 0.6f}, {0.0f, 0.2f}});
    gradient.SetMode(mode);
    return gradient;
}

struct GradientCase {
    GradientMode mode;
    float time;
    Color expected;
};

class GradientEvaluateTest : public testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluateTest, EvaluatesColourAndAlphaKeysSeparately) {
    const GradientCase& c = GetParam();
    ExpectColorNear(ThreeColours(c.mode).Evaluate(c.time), c.expected);
}

// Blend at 0.25 is halfway from red to green, while alpha is (0.25 - 0.2) / (0.6 - 0.2) = 0.125.
// Fixed takes the first key at or after the time: 0.1 is already green, 0.2 still has alpha 0, and
// 0.25 has alpha 1. Times beyond either end take the end key.
INSTANTIATE_TEST_SUITE_P(Modes, GradientEvaluateTest,
                         testing::Values(GradientCase{GradientMode::Blend, 0.0f, Color(1, 0, 0, 0)},
                                         GradientCase{GradientMode::Blend, 0.25f,
                                                      Color(0.5f, 0.5f, 0, 0.125f)},
                                         GradientCase{GradientMode::Blend, 0.5f, Color(0, 1, 0, 0.75f)},
                                         GradientCase{GradientMode::Blend, 0.75f, Color(0, 0.5f, 0.5f, 1)},
                                         GradientCase{GradientMode::Blend, 1.0f, Color(0, 0, 1, 1)},
                                         GradientCase{GradientMode::Blend, -1.0f, Color(1, 0, 0, 0)},
                                         GradientCase{GradientMode::Blend, 2.0f, Color(0, 0, 1, 1)},
                                         GradientCase{GradientMode::Fixed, 0.0f, Color(1, 0, 0, 0)},
                                         GradientCase{GradientMode::Fixed, 0.1f, Color(0, 1, 0, 0)},
                                         GradientCase{GradientMode::Fixed, 0.2f, Color(0, 1, 0, 0)},
                                         GradientCase{GradientMode::Fixed, 0.25f, Color(0, 1, 0, 1)},
                                         GradientCase{GradientMode::Fixed, 0.5f, Color(0, 1, 0, 1)},
                                         GradientCase{GradientMode::Fixed, 0.51f, Color(0, 0, 1, 1)},
                                         GradientCase{GradientMode::Fixed, 1.0f, Color(0, 0, 1, 1)},
                                         GradientCase{GradientMode::Fixed, 5.0f, Color(0, 0, 1, 1)}));

TEST(GradientTest, DefaultIsOpaqueWhite) {
    Gradient gradient;
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(gradient.Evaluate(t), Color::White());
    EXPECT_EQ(gradient.Mode(), GradientMode::Blend);
}

TEST(GradientTest, EmptyKeySetsReadAsWhiteAndOpaque) {
    Gradient gradient;
    gradient.SetKeys({}, {{0.25f, 0.0f}});
    EXPECT_EQ(gradient.Evaluate(0.7f), Color(1, 1, 1, 0.25f));
    // SetKeys replaces both sets, so the alpha of 0.25 set above must not survive; the empty alpha
    // list reads as 1.
    gradient.SetKeys({{Color(0, 0, 1), 0.0f}}, {});
    EXPECT_EQ(gradient.Evaluate(0.7f), Color(0, 0, 1, 1));
}

TEST(GradientTest, AtMostEightKeysOfEachKind) {
    // Eight keys at one time also show that equal times are kept rather than merged.
    std::vector<GradientColorKey> colors(8, GradientColorKey{Color::Black(), 0.5f});
    std::vector<GradientAlphaKey> alphas(8, GradientAlphaKey{0.5f, 0.5f});
    Gradient gradient;
    EXPECT_NO_THROW(gradient.SetKeys(colors, alphas));
    EXPECT_EQ(gradient.ColorKeys().size(), 8u);
    Gradient before = gradient;
    colors.push_back({Color::White(), 1.0f});
    EXPECT_THROW(gradient.SetKeys(colors, alphas), ArgumentError);
    // Back to eight colours, so that the alpha list alone is over the limit in the next call.
    colors.pop_back();
    alphas.push_back({1.0f, 1.0f});
    EXPECT_THROW(gradient.SetKeys(colors, alphas), ArgumentError);
    // A refused SetKeys leaves the gradient as it was, even when one of the two lists was
    // acceptable.
    EXPECT_EQ(gradient, before);
}

TEST(GradientTest, KeyTimesAreClampedAndNotANumberIsRejected) {
    Gradient gradient;
    gradient.SetKeys({{Color(1, 0, 0), -0.5f}, {Color(0, 0, 1), 1.5f}}, {{1.0f, 0.0f}});
    // The stored times must be checked directly: unclamped keys at -0.5 and 1.5 would give the
    // same midpoint colour at 0.5.
    EXPECT_EQ(gradient.ColorKeys()[0].time, 0.0f);
    EXPECT_EQ(gradient.ColorKeys()[1].time, 1.0f);
    ExpectColorNear(gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
    EXPECT_THROW(gradient.SetKeys({{Color(1, 0, 0), std::nanf("")}}, {}), ArgumentError);
}

TEST(GradientTest, NotANumberTimeReadsAsTheStart) {
    for (GradientMode mode : {GradientMode::Blend, GradientMode::Fixed}) {
        EXPECT_EQ(ThreeColours(mode).Evaluate(std::nanf("")), Color(1, 0, 0, 0));
    }
}

}  // namespace
}  // namespace Engine
