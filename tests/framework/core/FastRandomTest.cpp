/*
 * Pins the generator's exact behaviour: the state after construction, the sequence of draws, the
 * effect of a salt, the range of results and the text form. Callers that depend on a seed giving
 * the same values would notice a change in any of these numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/FastRandom.h"

namespace Framework {
namespace {

TEST(FastRandomTest, SeededConstructorMultipliesTheSeedAndSetsTheFixedWords) {
    FastRandom random(5);
    // The product already exceeds 32 bits with this small seed: 5368381435 wraps to 1073414139.
    EXPECT_EQ(random.X, 5u * 0x3FFEFFFFu);
    EXPECT_EQ(random.Y, 842502087u);
    EXPECT_EQ(random.Z, 3579807591u);
    EXPECT_EQ(random.W, 273326509u);
}

TEST(FastRandomTest, SeedMultiplicationWraps) {
    FastRandom random(0x80000001u);
    EXPECT_EQ(random.X, 0x3FFEFFFFu * 0x80000001u);  // unsigned arithmetic wraps the same way
    EXPECT_EQ(random.X, 0xBFFEFFFFu);
}

TEST(FastRandomTest, UnseededConstructorSetsTheFixedWords) {
    FastRandom random;
    // The first word is not checked here, so this test promises nothing about its value.
    EXPECT_EQ(random.Y, 842502087u);
    EXPECT_EQ(random.Z, 3579807591u);
    EXPECT_EQ(random.W, 273326509u);
}

TEST(FastRandomTest, NextGivesTheXorshiftSequence) {
    // Reference values from an independent computation of xorshift128.
    FastRandom random(5);
    std::vector<int32_t> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(random.Next(0, 100));
    EXPECT_EQ(draws, (std::vector<int32_t>{94, 92, 74, 20, 73}));
    // The four words are those behind draws 2 to 5. A draw scales the low 31 bits: 1986027548 /
    // 2^31 is 0.924, giving 92, and 3729252085 loses its top bit first, giving 0.736 and 73.
    EXPECT_EQ(random.ToString(), "FastRandom X:1986027548, Y:1596830984, Z:439300233, W:3729252085");
}

TEST(FastRandomTest, SaltIsMixedIntoTheFirstWord) {
    FastRandom plain(1, 2, 3, 4);
    FastRandom salted(1, 2, 3, 4);
    std::vector<int32_t> plainDraws;
    std::vector<int32_t> saltedDraws;
    for (int i = 0; i < 3; ++i) {
        plainDraws.push_back(plain.Next(-50, 50));
        saltedDraws.push_back(salted.Next(-50, 50, 3));
    }
    // Tiny words give offsets just above 0. The offset is cut before the lower bound is added,
    // hence -50; cutting the sum toward zero would give -49.
    EXPECT_EQ(plainDraws, (std::vector<int32_t>{-50, -50, -50}));
    EXPECT_EQ(saltedDraws, (std::vector<int32_t>{19, -50, 18}));
    EXPECT_EQ(salted.ToString(), "FastRandom X:4, Y:1482362101, Z:774, W:1470823942");
}

TEST(FastRandomTest, NextStaysInsideItsRangeAndTruncatesTowardTheLowerBound) {
    FastRandom random(77);
    bool sawLower = false;
    bool sawLast = false;
    // The seed is fixed, so the 2000 draws are the same in each run and the test can't fail by
    // chance. The upper bound is exclusive, which makes 3 the last possible value.
    for (int i = 0; i < 2000; ++i) {
        int32_t value = random.Next(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        sawLower |= value == -3;
        sawLast |= value == 3;
    }
    EXPECT_TRUE(sawLower);
    EXPECT_TRUE(sawLast);
}

TEST(FastRandomTest, ToStringListsTheFourWordsInDecimal) {
    FastRandom random(1, 2, 3, 4294967295u);
    EXPECT_EQ(random.ToString(), "FastRandom X:1, Y:2, Z:3, W:4294967295");
}

}  // namespace
}  // namespace Framework
