/*
 * Checks the chain that turns a text into a console colour: the text is hashed, the hash becomes a
 * hue, and the hue becomes a category or tag colour. The tests follow that order, so the first one
 * to fail points at the step that changed. The colours of whole log lines do not use the hash;
 * they are fixed per log kind and checked last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/devtools/ConsoleColors.h"

namespace {

using Framework::Devtools::ConsoleColors;

// Red, green and blue may differ by 1e-4 because the expected values below carry at most four
// decimals; alpha must match exactly.
void ExpectColor(Engine::Color actual, Engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}

// Worked by hand, with x * 16777619 = (x << 24) + x * 403 (mod 2^32):
//   "a":  0x811C9DC5 ^ 0x61 = 0x811C9DA4;  0xA4000000 + 0x400C292C = 0xE40C292C
//   "ab": 0xE40C292C ^ 0x62 = 0xE40C294E;  0x4E000000 + 0xFF2505CA = 0x4D2505CA (mod 2^32)
TEST(ConsoleColorsTest, TextHashIsFnv1aOfTheUtf8Bytes) {
    EXPECT_EQ(ConsoleColors::TextHash(""), 0x811C9DC5u);
    EXPECT_EQ(ConsoleColors::TextHash("a"), 0xE40C292Cu);
    EXPECT_EQ(ConsoleColors::TextHash("ab"), 0x4D2505CAu);
    EXPECT_EQ(ConsoleColors::TextHash("foobar"), 0xBF9CF968u);
    EXPECT_NE(ConsoleColors::TextHash("Assets"), ConsoleColors::TextHash("assets"));
}

TEST(ConsoleColorsTest, HueIsTheHashAsAFractionOfATurn) {
    EXPECT_NEAR(ConsoleColors::HueOf("a"), 0xE40C292Cu / 4294967296.0, 1e-7);
    EXPECT_NEAR(ConsoleColors::HueOf("ab"), 0x4D2505CAu / 4294967296.0, 1e-7);
    EXPECT_LT(ConsoleColors::HueOf("a"), 1.0f);
}

TEST(ConsoleColorsTest, HsvConvertsAroundTheWheel) {
    struct Case {
        float h, s, v;
        Engine::Color rgb;
    } cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0, 1}},
        {2.0f / 6, 1, 1, {0, 1, 0, 1}},
        {3.0f / 6, 1, 1, {0, 1, 1, 1}},
        {4.0f / 6, 1, 1, {0, 0, 1, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1, 1}},
        {0.25f, 1, 0.5f, {0.25f, 0.5f, 0, 1}},
        {0.5f, 0, 0.75f, {0.75f, 0.75f, 0.75f, 1}},
        {1, 1, 1, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) ExpectColor(ConsoleColors::HsvToRgb(c.h, c.s, c.v), c.rgb, "hsv");
}

TEST(ConsoleColorsTest, CategoryAndTagColoursFollowTheHashedHue) {
    // "a": hue 0.89081 lies in the magenta-to-red sixth: red full, blue falls.
    ExpectColor(ConsoleColors::CategoryColor("a"), {0.75f, 0, 0.4914f, 1}, "category a");
    // "ab": hue 0.30135, yellow-to-green: green full, red falls.
    ExpectColor(ConsoleColors::CategoryColor("ab"), {0.1439f, 0.75f, 0, 1}, "category ab");
    // Equals the hue at full value plus 0.5 per channel, capped at 1: 0.1919 + 0.5 = 0.6919, 1.5
    // becomes 1, and 0 becomes 0.5.
    ExpectColor(ConsoleColors::TagColor("ab"), {0.6919f, 1, 0.5f, 1}, "tag ab: lightened and capped");
    // Channels round to the nearest step: 0.6919 * 255 = 176.4 gives B0, 127.5 gives 80.
    EXPECT_EQ(ConsoleColors::ToHexRgb(ConsoleColors::TagColor("ab")), "B0FF80");
    EXPECT_EQ(ConsoleColors::ToHexRgb(ConsoleColors::TagColor("Console")), "80FFB8");
}

TEST(ConsoleColorsTest, LineColoursByKind) {
    EXPECT_EQ(ConsoleColors::ForLogKind(Engine::LogKind::Error), ConsoleColors::ERROR_COLOR);
    EXPECT_EQ(ConsoleColors::ForLogKind(Engine::LogKind::Exception), ConsoleColors::ERROR_COLOR);
    EXPECT_EQ(ConsoleColors::ForLogKind(Engine::LogKind::Warning), ConsoleColors::WARNING_COLOR);
    EXPECT_EQ(ConsoleColors::ForLogKind(Engine::LogKind::Log), ConsoleColors::INFO_COLOR);
    EXPECT_EQ(ConsoleColors::ForLogKind(Engine::LogKind::Assert), ConsoleColors::INFO_COLOR);
}

}  // namespace
