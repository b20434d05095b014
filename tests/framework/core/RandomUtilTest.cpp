/*
 * Checks that the static helpers draw from one shared generator and map a noise value to a number,
 * a bool, an enumerator or a list element. Several tests predict the result with
 * NoiseRandom::Randomize, which works because the fixture first puts the shared generator at seed
 * 0, position 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "framework/core/RandomUtil.h"

namespace RandomUtilTestTypes {
// The values differ from the indexes 0 to 2, so a pick that returned the drawn index instead of
// the declared value would fail.
enum class Fruit { Apple = 10, Pear = 20, Plum = 30 };
}
ENGINE_ENUM(RandomUtilTestTypes::Fruit, Apple, Pear, Plum)

namespace Framework {
namespace {

using RandomUtilTestTypes::Fruit;

class RandomUtilTest : public ::testing::Test {
protected:
    // The generator outlives each test, so without this reset the expected values would depend on
    // the tests run before.
    void SetUp() override { RandomUtil::Random().SetSeedAndPosition(0, 0); }
};

TEST_F(RandomUtilTest, RandomIsOneSharedGenerator) {
    EXPECT_EQ(&RandomUtil::Random(), &RandomUtil::Random());
}

TEST_F(RandomUtilTest, IntDrawsFromTheSharedGenerator) {
    std::vector<int32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(RandomUtil::Int(0, 10));
    EXPECT_EQ(draws, (std::vector<int32_t>{0, 5, 6, 2, 7, 5}));
    EXPECT_EQ(RandomUtil::Random().Position, 6u);
}

TEST_F(RandomUtilTest, FloatDrawsFromTheSharedGenerator) {
    RandomUtil::Random().SetSeedAndPosition(7, 0);
    EXPECT_FLOAT_EQ(RandomUtil::Float(-2.5f, 4.0f), 2.932408332824707f);
    EXPECT_EQ(RandomUtil::Random().Position, 1u);
}

TEST_F(RandomUtilTest, RandomBoolIsTrueExactlyWhenTheDrawIsOneAndAdvancesByOne) {
    for (uint32_t position = 0; position < 40; ++position) {
        bool expected = NoiseRandom::Randomize(0, position) % 2u == 1u;
        EXPECT_EQ(RandomUtil::RandomBool(), expected);
        EXPECT_EQ(RandomUtil::Random().Position, position + 1);
    }
}

TEST_F(RandomUtilTest, PickOneOfAnEnumerationUsesTheDeclaredValueAtTheDrawnIndex) {
    const std::array<Fruit, 3> declared{Fruit::Apple, Fruit::Pear, Fruit::Plum};
    for (uint32_t position = 0; position < 20; ++position) {
        // At position 0, 436901570 % 3 = 2 selects Plum.
        Fruit expected = declared[NoiseRandom::Randomize(0, position) % 3u];
        EXPECT_EQ(RandomUtil::PickOne<Fruit>(), expected);
    }
}

TEST_F(RandomUtilTest, PickOneOfAListUsesTheElementAtTheDrawnIndex) {
    const std::vector<std::string> words{"a", "b", "c", "d", "e"};
    const std::array<int, 4> numbers{4, 3, 2, 1};
    // Two picks per round use two positions, hence the step of 2.
    for (uint32_t position = 0; position < 20; position += 2) {
        EXPECT_EQ(RandomUtil::PickOne(words), words[NoiseRandom::Randomize(0, position) % 5u]);
        EXPECT_EQ(RandomUtil::PickOne(numbers), numbers[NoiseRandom::Randomize(0, position + 1) % 4u]);
    }
}

}  // namespace
}  // namespace Framework
