/*
 * Draws integers by advancing four state words and scaling the newest one to the requested range.
 */
#include "framework/core/FastRandom.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace Framework {

FastRandom::FastRandom()
    : X(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count())) {}

int32_t FastRandom::Next(int32_t lowerBound, int32_t upperBound, uint32_t salt) {
    uint32_t t = X + salt * SEED_MULTIPLIER;
    t ^= t << 11;
    X = Y;
    Y = Z;
    Z = W;
    W = W ^ (W >> 19) ^ t ^ (t >> 8);
    // The width in double precision: int subtraction could overflow for wide ranges.
    double width = static_cast<double>(upperBound) - static_cast<double>(lowerBound);
    // The 31 bits make a fraction below 1, so upperBound is excluded: 0.5 over [-3, 7) gives
    // offset 5 and result 2.
    double offset = std::trunc(static_cast<double>(W & 0x7FFFFFFFu) * 0x1p-31 * width);
    // For wide ranges the offset can exceed int32_t, so the sum is done in 64 bits.
    return static_cast<int32_t>(static_cast<int64_t>(lowerBound) + static_cast<int64_t>(offset));
}

std::string FastRandom::ToString() const {
    return fmt::format("FastRandom X:{}, Y:{}, Z:{}, W:{}", X, Y, Z, W);
}

}  // namespace Framework
