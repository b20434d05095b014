#include "framework/core/NoiseRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Error.h"

namespace Framework {

namespace {
uint32_t MillisecondTicks() {
    auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}  // namespace

NoiseRandom::NoiseRandom() : NoiseRandom(MillisecondTicks(), 1) {}

void NoiseRandom::ThrowInvertedRange(int32_t lowerBoundInclusive, int32_t upperBoundExclusive) {
    throw Engine::ArgumentError(fmt::format("NoiseRandom.Int: the upper bound {} is below the lower bound {}",
                                            upperBoundExclusive, lowerBoundInclusive));
}

float NoiseRandom::Float(float lowerBoundInclusive, float upperBoundInclusive, uint32_t salt) {
    double unit = static_cast<double>(NextUint(salt)) / 4294967295.0;
    float width = upperBoundInclusive - lowerBoundInclusive;
    float product = static_cast<float>(unit * static_cast<double>(width));
    float result = product + lowerBoundInclusive;
    // Rounding of the width and of the sum can step one unit past a bound when
    // the bounds differ greatly in magnitude; the promise is the closed range.
    float low = std::min(lowerBoundInclusive, upperBoundInclusive);
    float high = std::max(lowerBoundInclusive, upperBoundInclusive);
    return std::clamp(result, low, high);
}

}  // namespace Framework
