/*
 * Checks a generator whose draws are a pure function of seed, position and salt. Randomize
 * computes the noise value without touching any object, and the drawing methods turn the value at
 * the current position into an int, a float or a double and then move the position on by one. A
 * test can therefore predict a draw by calling Randomize with the same seed and position. Fixed
 * reference numbers pin the sequence itself, so a changed noise function or rounding shows up
 * here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Error.h"
#include "framework/core/NoiseRandom.h"

namespace Framework {
namespace {

TEST(NoiseRandomTest, RandomizeGivesTheKnownNoiseValues) {
    EXPECT_EQ(NoiseRandom::Randomize(0, 0, 0), 0x1A0A96C2u);
    EXPECT_EQ(NoiseRandom::Randomize(0, 1, 0), 0x2B427F45u);
    // Values of an independent reference computation of the same noise function.
    EXPECT_EQ(NoiseRandom::Randomize(12345, 0), 3220422020u);
    EXPECT_EQ(NoiseRandom::Randomize(12345, 3), 145620291u);
}

TEST(NoiseRandomTest, RandomizeChangesNoState) {
    NoiseRandom random(5, 9);
    (void)random.Randomize(1, 2, 3);
    EXPECT_EQ(random.Seed, 5u);
    EXPECT_EQ(random.Position, 9u);
}

TEST(NoiseRandomTest, SixIntDrawsFromSeedZeroGiveTheKnownSequence) {
    NoiseRandom random(77, 77);
    random.SetSeedAndPosition(0, 0);
    std::vector<int32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random.Int(0, 10));
    // The first two follow from the noise values at positions 0 and 1: 436901570 % 10 = 0 and
    // 725778245 % 10 = 5.
    EXPECT_EQ(draws, (std::vector<int32_t>{0, 5, 6, 2, 7, 5}));
    EXPECT_EQ(random.Position, 6u);
}

TEST(NoiseRandomTest, ConstructorTakesSeedThenPosition) {
    NoiseRandom random(3, 8);
    EXPECT_EQ(random.Seed, 3u);
    EXPECT_EQ(random.Position, 8u);
    EXPECT_EQ(random.NextUint(), NoiseRandom::Randomize(3, 8));
}

TEST(NoiseRandomTest, UnseededGeneratorStartsAtPositionOne) {
    NoiseRandom random;
    EXPECT_EQ(random.Position, 1u);
}

TEST(NoiseRandomTest, EveryDrawAdvancesThePositionByOne) {
    NoiseRandom random(1, 0);
    random.NextUint();
    EXPECT_EQ(random.Position, 1u);
    random.Int(0, 5);
    EXPECT_EQ(random.Position, 2u);
    random.Float(0.0f, 1.0f);
    EXPECT_EQ(random.Position, 3u);
    random.NextDouble();
    EXPECT_EQ(random.Position, 4u);
}

TEST(NoiseRandomTest, PositionWrapsAtTheEndOfTheWord) {
    NoiseRandom random(4, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(random.NextUint(), NoiseRandom::Randomize(4, std::numeric_limits<uint32_t>::max()));
    EXPECT_EQ(random.Position, 0u);
}

TEST(NoiseRandomTest, SameSeedAndPositionGiveTheSameMixedSequence) {
    NoiseRandom first(99, 4);
    NoiseRandom second(99, 4);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(first.Int(-7, 13), second.Int(-7, 13));
        EXPECT_EQ(first.Float(-1.0f, 2.0f), second.Float(-1.0f, 2.0f));
        EXPECT_EQ(first.NextDouble(), second.NextDouble());
    }
}

TEST(NoiseRandomTest, SaltActsAsAnOffsetOfTheSeed) {
    // The sum of seed and salt is taken modulo 2^32: seed 0xFFFFFFF0 with salt 123456 must act
    // like seed 123440.
    for (uint32_t seed : {0u, 1u, 1000u, 0xFFFFFFF0u}) {
        for (uint32_t salt : {1u, 7u, 123456u}) {
            NoiseRandom salted(seed, 0);
            NoiseRandom shifted(seed + salt, 0);
            EXPECT_EQ(salted.Int(0, 10, salt), shifted.Int(0, 10)) << seed << " " << salt;
        }
    }
}

TEST(NoiseRandomTest, FirstIntAfterReseedDependsOnlyOnTheSeed) {
    NoiseRandom used(42, 0);
    for (int i = 0; i < 17; ++i) used.NextUint();
    used.SetSeedAndPosition(42, 0);
    NoiseRandom fresh(42, 0);
    EXPECT_EQ(used.Int(0, 10), fresh.Int(0, 10));
}

TEST(NoiseRandomTest, IntIsLowerPlusNoiseModuloWidth) {
    NoiseRandom random(2024, 5);
    for (uint32_t position = 5; position < 25; ++position) {
        uint32_t noise = NoiseRandom::Randomize(2024, position);
        // The width is 17 - (-20) = 37, so the remainder is 0 to 36 and the results run from -20
        // to 16; the upper bound is excluded.
        EXPECT_EQ(random.Int(-20, 17), -20 + static_cast<int32_t>(noise % 37u));
    }
}

TEST(NoiseRandomTest, IntOfAOneWideRangeAlwaysYieldsTheLowerBoundAndAdvances) {
    NoiseRandom random(8, 0);
    // Any noise value modulo a width of 1 is 0, yet the draw still uses up a position, so later
    // draws do not depend on how wide the range was.
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(random.Int(3, 4), 3);
    EXPECT_EQ(random.Position, 20u);
}

TEST(NoiseRandomTest, IntStaysInsideItsRangeAndReachesBothEnds) {
    NoiseRandom random(5, 0);
    bool sawLower = false;
    bool sawLast = false;
    // Seed and position are fixed, so the 2000 draws are the same in each run and the test cannot
    // fail by chance.
    for (int i = 0; i < 2000; ++i) {
        int32_t value = random.Int(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        sawLower |= value == -3;
        sawLast |= value == 3;
    }
    EXPECT_TRUE(sawLower);
    EXPECT_TRUE(sawLast);
}

// The width does not fit an int32_t, so the expected value is formed in 64 bits: -2147483648 +
// 436901570 = -1710582078.
TEST(NoiseRandomTest, IntOverTheWholeIntegerRangeDoesNotOverflow) {
    NoiseRandom random(0, 0);
    int32_t low = std::numeric_limits<int32_t>::min();
    int32_t high = std::numeric_limits<int32_t>::max();
    // Width 2^32 - 1: the result is low + noise (the noise never reaches the width here).
    EXPECT_EQ(random.Int(low, high),
              static_cast<int32_t>(int64_t{low} + int64_t{NoiseRandom::Randomize(0, 0)}));
}

TEST(NoiseRandomTest, IntOfAnInvertedRangeIsRefused) {
    NoiseRandom random(0, 0);
    EXPECT_THROW(random.Int(5, 2), Engine::ArgumentError);
}

TEST(NoiseRandomTest, FloatFollowsTheSinglePrecisionSteps) {
    // Reference values computed independently with the same rounding steps.
    NoiseRandom random(7, 0);
    EXPECT_FLOAT_EQ(random.Float(-2.5f, 4.0f), 2.932408332824707f);
    EXPECT_FLOAT_EQ(random.Float(-2.5f, 4.0f), -1.4772746562957764f);
    EXPECT_FLOAT_EQ(random.Float(-2.5f, 4.0f), 0.266664981842041f);
    EXPECT_FLOAT_EQ(random.Float(-2.5f, 4.0f), 3.190189838409424f);
}

// The seed whose draw at position 0 (salt 0) is the given noise value: every
// step of the noise function can be undone when the position term is zero.
uint32_t SeedForNoise(uint32_t noise) {
    // Shifting by 8 four times clears a 32-bit word, so the inverse of m ^ (m >> 8) is the XOR of
    // m with its shifts by 8, 16 and 24.
    auto undoShiftRight = [](uint32_t m) { return m ^ (m >> 8) ^ (m >> 16) ^ (m >> 24); };
    auto undoShiftLeft = [](uint32_t m) { return m ^ (m << 8) ^ (m << 16) ^ (m << 24); };
    // The steps are undone last one first, so this order must mirror the noise function's own.
    uint32_t m = undoShiftRight(noise);
    m *= 0xAE4E5359u;  // the inverse of 0x1B56C4E9 modulo 2^32
    m = undoShiftLeft(m);
    m -= 0x68E31DA4u;
    return undoShiftRight(m);
}

TEST(NoiseRandomTest, FloatReachesBothBounds) {
    struct Case {
        uint32_t noise;
        float expected;
    };
    // Unlike Int, Float includes its upper bound: noise 0 gives the lower bound exactly and all
    // ones gives the upper.
    for (Case c : {Case{0u, -1.5f}, Case{0xFFFFFFFFu, 2.25f}}) {
        uint32_t seed = SeedForNoise(c.noise);
        // Confirms the inverse before the bounds are judged, so a changed noise function fails
        // here rather than as a wrong float.
        ASSERT_EQ(NoiseRandom::Randomize(seed, 0), c.noise);
        NoiseRandom random(seed, 0);
        EXPECT_EQ(random.Float(-1.5f, 2.25f), c.expected);
    }
}

TEST(NoiseRandomTest, FloatAtTheTopNeverPassesTheUpperBoundThroughRounding) {
    // The width 2^24 + 3 rounds up to 2^24 + 4 in single precision, and adding
    // the lower bound -1 rounds up again, one step past the upper bound.
    NoiseRandom random(SeedForNoise(0xFFFFFFFFu), 0);
    // Uncapped, the sum would be 16777220; the result is held at 16777218.
    EXPECT_EQ(random.Float(-1.0f, 16777218.0f), 16777218.0f);
}

TEST(NoiseRandomTest, NextDoubleIsTheNoiseOverTheLargestWord) {
    NoiseRandom random(7, 0);
    // The same noise as the first draw of FloatFollowsTheSinglePrecisionSteps: 0.83575514 * 6.5 -
    // 2.5 = 2.9324084.
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.8357551430435282);
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.15734236574669888);
}

}  // namespace
}  // namespace Framework
