/*
 * Pins how Int treats equal bounds: the noise value is added whole to the bound, wrapping modulo
 * 2^32, and one position is still used up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/core/NoiseRandom.h"

namespace Framework {
namespace {

// Noise values at seed 0: position 0 gives 0x1A0A96C2 (436901570), position 1
// gives 0x2B427F45 (725778245).
TEST(NoiseRandomEmptyRangeTest, IntOfAnEmptyRangeIsTheLowerBoundPlusTheNoiseValue) {
    NoiseRandom random(0, 0);
    EXPECT_EQ(random.Int(5, 5), 436901575);
    EXPECT_EQ(random.Int(-10, -10), 725778235);
    EXPECT_EQ(random.Position, 2u);
}

TEST(NoiseRandomEmptyRangeTest, IntOfAnEmptyRangeWrapsAroundTheWord) {
    NoiseRandom random(0, 0);
    int32_t top = std::numeric_limits<int32_t>::max();
    // 2147483647 + 436901570 = 2584385217, and subtracting 2^32 gives -1710582079.
    EXPECT_EQ(random.Int(top, top), -1710582079);
    EXPECT_EQ(random.Position, 1u);
}

}  // namespace
}  // namespace Framework
