#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Error.h"
#include "framework/core/RandomUtil.h"

namespace Framework {
namespace {

class RandomUtilEmptyListTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::Random().SetSeedAndPosition(0, 0); }
};

// The pick draws its index like any other pick (so a replay stays in step) and
// the index then lies outside the empty list.
TEST_F(RandomUtilEmptyListTest, PickOneOfAnEmptyListDrawsOnceThenRaisesIndexOutOfRange) {
    const std::vector<int> emptyList;
    EXPECT_THROW(RandomUtil::PickOne(emptyList), Engine::IndexOutOfRangeError);
    EXPECT_EQ(RandomUtil::Random().Position, 1u);

    const std::array<int, 0> emptyArray{};
    EXPECT_THROW(RandomUtil::PickOne(emptyArray), Engine::IndexOutOfRangeError);
    EXPECT_EQ(RandomUtil::Random().Position, 2u);
}

}  // namespace
}  // namespace Framework
