#pragma once
// A seedable random generator without hidden state: the n-th draw is a pure
// function of (seed, position, salt), and every draw moves the position on by
// one. Re-seeding with the same seed and position replays the same choices.
#include <cstdint>

namespace Framework {

class NoiseRandom {
public:
    // Index of the next draw; advanced (wrapping) by every draw.
    uint32_t Position = 1;
    uint32_t Seed = 0;

    NoiseRandom(uint32_t seed, uint32_t position) : Position(position), Seed(seed) {}
    // Seeded from the system's millisecond tick count, starting at position 1.
    NoiseRandom();

    void SetSeedAndPosition(uint32_t seed, uint32_t position) {
        Seed = seed;
        Position = position;
    }

    // The noise value at a position; changes nothing.
    static constexpr uint32_t Randomize(uint32_t seed, uint32_t position, uint32_t salt = 0) {
        uint32_t mangled = position * 0xB5297A4Du + seed + salt;
        mangled ^= mangled >> 8;
        mangled += 0x68E31DA4u;
        mangled ^= mangled << 8;
        mangled *= 0x1B56C4E9u;
        mangled ^= mangled >> 8;
        return mangled;
    }

    uint32_t NextUint(uint32_t salt = 0) { return Randomize(Seed, Position++, salt); }

    // An integer in [lowerBoundInclusive, upperBoundExclusive). An empty range
    // yields the lower bound plus the bare noise value (wrapping); callers never
    // ask for one. An inverted range is refused (ArgumentError).
    // Inline: the game draws from here for every random choice.
    int32_t Int(int32_t lowerBoundInclusive, int32_t upperBoundExclusive, uint32_t salt = 0) {
        // The width is taken in 64 bits so that ranges wider than INT32_MAX
        // (from a negative lower bound) neither overflow nor change sign; it
        // always fits in 32 unsigned bits.
        int64_t width = int64_t{upperBoundExclusive} - int64_t{lowerBoundInclusive};
        if (width < 0) ThrowInvertedRange(lowerBoundInclusive, upperBoundExclusive);
        uint32_t value = NextUint(salt);
        if (width == 0) return static_cast<int32_t>(static_cast<uint32_t>(lowerBoundInclusive) + value);
        return static_cast<int32_t>(int64_t{lowerBoundInclusive} +
                                    int64_t{value % static_cast<uint32_t>(width)});
    }

    // A float in [lowerBoundInclusive, upperBoundInclusive]; both bounds can come out.
    float Float(float lowerBoundInclusive, float upperBoundInclusive, uint32_t salt = 0);

    // A double in [0, 1].
    double NextDouble(uint32_t salt = 0) { return static_cast<double>(NextUint(salt)) / 4294967295.0; }

private:
    [[noreturn]] static void ThrowInvertedRange(int32_t lowerBoundInclusive, int32_t upperBoundExclusive);
};

}  // namespace Framework
