/*
 * Checks the list helpers: shuffling, random choice, pop, move and unique append. The random ones
 * draw from one shared generator, so their fixture resets its seed and position before each test
 * and reads the position afterwards to count draws. This pins both the results and how many
 * numbers are consumed, on which later draws from the same generator depend. The index-based
 * helpers are checked at both ends of the list and just past it, where they throw and leave the
 * list unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "framework/utils/ListExtensions.h"

namespace Framework::Utils {
namespace {

// Tests that draw random numbers must use this fixture; without the reset, their results would
// depend on which tests ran before.
class ListExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::Random().SetSeedAndPosition(0, 0); }
    static uint32_t Position() { return RandomUtil::Random().Position; }
};

TEST_F(ListExtensionsTest, ShuffleIsFisherYatesFromTheEndWithTheSharedGenerator) {
    // Expected orders from an independent reference run of the same draws.
    std::vector<int> numbers{0, 1, 2, 3, 4, 5};
    std::vector<int>& returned = ListExtensions::Shuffle(numbers);
    EXPECT_EQ(&returned, &numbers);
    // Working down from index 5, the draws 2, 0, 0, 2, 1 give this order: 5 swaps with 2, 4 with
    // 0, 3 with 0, and the last two stay in place. Index 0 needs no draw, hence five for six
    // elements.
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 5, 4, 0, 2}));
    EXPECT_EQ(Position(), 5u);

    RandomUtil::Random().SetSeedAndPosition(3, 10);
    std::array<char, 8> letters{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    ListExtensions::Shuffle(letters);
    EXPECT_EQ(std::string(letters.begin(), letters.end()), "ehgcabfd");
    // Starting at position 10, eight elements take seven draws.
    EXPECT_EQ(Position(), 17u);
}

TEST_F(ListExtensionsTest, ShuffleOfTwoElementsDrawsOnceAndSwapsOnlyWhenTheDrawIsZero) {
    // At seed 0 the draw Int(0, 2) is 0 at position 0 and 1 at position 1.
    std::vector<std::string> pair{"first", "second"};
    ListExtensions::Shuffle(pair);
    EXPECT_EQ(pair, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Position(), 1u);
    // The draw is now 1, the index of the last element itself, so the pair stays as the first
    // shuffle left it.
    ListExtensions::Shuffle(pair);
    EXPECT_EQ(pair, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Position(), 2u);
}

TEST_F(ListExtensionsTest, ShuffleOfZeroOrOneElementsDrawsNothing) {
    std::vector<int> empty;
    std::vector<int> single{7};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{7});
    EXPECT_EQ(Position(), 0u);
}

TEST_F(ListExtensionsTest, GetRandomElementTakesTheElementAtTheDrawnIndex) {
    // Draws Int(0, 4) at seed 0: 2, 1, 0.
    const std::vector<std::string> words{"w", "x", "y", "z"};
    EXPECT_EQ(ListExtensions::GetRandomElement(words), "y");
    EXPECT_EQ(ListExtensions::GetRandomElement(words), "x");
    // The pointer form continues the same sequence: the third draw is 0, which selects "w".
    EXPECT_EQ(ListExtensions::GetRandomElement(&words), "w");
    EXPECT_EQ(Position(), 3u);
}

// The default is a value-initialised element: 0 for int, null for a shared_ptr. The position must
// stay at 0 so that an empty list does not shift later random results.
TEST_F(ListExtensionsTest, GetRandomElementOfAnEmptyOrAbsentListIsTheDefaultWithoutDrawing) {
    const std::vector<int> numbers;
    const std::vector<std::shared_ptr<int>> handles;
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(ListExtensions::GetRandomElement(numbers), 0);
    EXPECT_EQ(ListExtensions::GetRandomElement(handles), nullptr);
    EXPECT_EQ(ListExtensions::GetRandomElement(absent), 0);
    EXPECT_EQ(Position(), 0u);
}

TEST(ListExtensionsPopTest, PopRemovesAndReturnsTheElementAtTheIndex) {
    struct Case {
        std::size_t index;
        char popped;
        std::string rest;
    };
    for (const Case& c : {Case{0, 'a', "bcd"}, Case{2, 'c', "abd"}, Case{3, 'd', "abc"}}) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        EXPECT_EQ(ListExtensions::Pop(list, c.index), c.popped) << c.index;
        EXPECT_EQ(std::string(list.begin(), list.end()), c.rest) << c.index;
    }
}

TEST(ListExtensionsPopTest, PopOutOfRangeIsRefusedAndLeavesTheList) {
    std::vector<int> list{1, 2};
    // An index equal to the size is the first one refused; for the empty list that is already
    // index 0.
    EXPECT_THROW(ListExtensions::Pop(list, 2), Engine::IndexOutOfRangeError);
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::Pop(empty, 0), Engine::IndexOutOfRangeError);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

// unique_ptr cannot be copied, so this compiles only if Pop moves the element out and returns it
// by value.
TEST(ListExtensionsPopTest, PopMovesTheElementOut) {
    std::vector<std::unique_ptr<int>> list;
    list.push_back(std::make_unique<int>(4));
    list.push_back(std::make_unique<int>(5));
    std::unique_ptr<int> popped = ListExtensions::Pop(list, 0);
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(*popped, 4);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0], 5);
}

// newIndex is the position in the finished list, after the element has been taken out. Moving 1 to
// 3 in abcde takes out b, leaving acde, and puts it back at index 3: acdbe.
struct MoveCase {
    std::size_t oldIndex;
    std::size_t newIndex;
    std::string expected;
};

class ListExtensionsMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ListExtensionsMoveTest, MovedElementEndsAtTheNewIndexAndTheOthersKeepTheirOrder) {
    std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    ListExtensions::Move(list, GetParam().oldIndex, GetParam().newIndex);
    EXPECT_EQ(std::string(list.begin(), list.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, ListExtensionsMoveTest,
                         ::testing::Values(MoveCase{0, 4, "bcdea"}, MoveCase{4, 0, "eabcd"},
                                           MoveCase{1, 3, "acdbe"}, MoveCase{3, 1, "adbce"},
                                           MoveCase{2, 2, "abcde"}, MoveCase{3, 4, "abced"},
                                           MoveCase{1, 0, "bacde"}));

TEST(ListExtensionsMoveRangeTest, MoveWithAnIndexOutOfRangeIsRefusedAndLeavesTheList) {
    std::vector<int> list{1, 2, 3};
    EXPECT_THROW(ListExtensions::Move(list, 3, 0), Engine::IndexOutOfRangeError);
    // The target must also be an existing index: 3 is refused for three elements and does not mean
    // "append".
    EXPECT_THROW(ListExtensions::Move(list, 0, 3), Engine::IndexOutOfRangeError);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(ListExtensionsAddUniqueTest, AddUniqueAppendsOnlyWhatIsNotThereYet) {
    std::vector<std::string> list{"a", "b"};
    EXPECT_TRUE(ListExtensions::AddUnique(list, "c"));
    EXPECT_FALSE(ListExtensions::AddUnique(list, "a"));
    // The "c" added two lines earlier counts as present, so the second attempt returns false and
    // the list does not grow.
    EXPECT_FALSE(ListExtensions::AddUnique(list, std::string("c")));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace Framework::Utils
