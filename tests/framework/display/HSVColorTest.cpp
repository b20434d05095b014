/*
 * Checks the conversion between RGB and HSV colours and the blending of two HSV colours. Tables of
 * known pairs are run through both directions, so an error in one cannot hide behind the other.
 * Hue is a fraction of a full turn, which makes 0 and 1 the same red; the wrapping and short-way
 * cases rest on that.
 */
#include <gtest/gtest.h>

#include "framework/display/HSVColor.h"

namespace {

using Engine::Color;
using Framework::Display::HSVColor;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(HSVColorTest, ConvertsTheStandardColoursBothWays) {
    // Green at 120 of 360 degrees has hue 1/3. For (0.5, 0.25, 0.25) the value is the largest
    // part, 0.5, and the saturation (0.5 - 0.25) / 0.5 = 0.5. Greys and black have no hue and must
    // report 0.
    struct Case {
        Color color;
        HSVColor hsv;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0, 1, 0, 0.5f}, {1.0f / 3, 1, 1, 0.5f}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 1, 1}},
        {{1, 1, 0, 1}, {1.0f / 6, 1, 1, 1}},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1, 1}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f, 1}},
        {{0.2f, 0.2f, 0.2f, 1}, {0, 0, 0.2f, 1}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hsv.ToString());
        HSVColor hsv(c.color);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        EXPECT_FLOAT_EQ(hsv.a, c.hsv.a);
        ExpectColor(HSVColor::ToColor(c.hsv), c.color);
        ExpectColor(hsv.ToColor(), c.color);
    }
}

TEST(HSVColorTest, ToColorClampsAndWrapsTheHue) {
    ExpectColor(HSVColor(1, 1, 1).ToColor(), {1, 0, 0, 1});
    // Hue 1.5 wraps to 0.5, which is cyan, while a value or alpha above 1 is cut to 1.
    ExpectColor(HSVColor(1.5f, 1, 1).ToColor(), {0, 1, 1, 1});
    ExpectColor(HSVColor(0, 0, 2, 3).ToColor(), {1, 1, 1, 1});
    EXPECT_EQ(HSVColor(0.5f, 1, 1).ToString(), "HSVA: (0.5, 1, 1, 1)");
}

TEST(HSVColorTest, LerpTakesTheShortWayRoundAndKeepsMeaningfulHues) {
    // From 0.9 to 0.1 the short way is +0.2, so a quarter gives 0.95 and a half gives 1, which is
    // not folded back to 0. Black has neither hue nor saturation worth mixing and takes both from
    // the other colour; grey takes just the hue.
    struct Case {
        const char* name;
        HSVColor from, to;
        float t;
        HSVColor expected;
    } cases[] = {
        {"AcrossRed", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.5f, {1, 1, 1}},
        {"AcrossRedQuarter", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.25f, {0.95f, 1, 1}},
        {"AcrossRedBackwards", {0.1f, 1, 1}, {0.9f, 1, 1}, 0.75f, {0.95f, 1, 1}},
        {"Direct", {0.2f, 1, 1, 0}, {0.4f, 0.5f, 0.5f, 1}, 0.5f, {0.3f, 0.75f, 0.75f, 0.5f}},
        {"FromBlack", {0.5f, 0.2f, 0}, {0.1f, 0.8f, 1}, 0.5f, {0.1f, 0.8f, 0.5f}},
        {"ToBlack", {0.3f, 0.6f, 1}, {0.8f, 0.1f, 0}, 0.5f, {0.3f, 0.6f, 0.5f}},
        {"FromGrey", {0.7f, 0, 1}, {0.2f, 1, 1}, 0.5f, {0.2f, 0.5f, 1}},
        {"ToGrey", {0.2f, 1, 1}, {0.7f, 0, 1}, 0.25f, {0.2f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HSVColor result = HSVColor::Lerp(c.from, c.to, c.t);
        EXPECT_NEAR(result.h, c.expected.h, 1e-5f);
        EXPECT_NEAR(result.s, c.expected.s, 1e-5f);
        EXPECT_NEAR(result.v, c.expected.v, 1e-5f);
        EXPECT_NEAR(result.a, c.expected.a, 1e-5f);
    }
}

}  // namespace
