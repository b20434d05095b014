#pragma once
// A small xorshift128 generator with its state in four public words. Faster
// than NoiseRandom but sequential: a draw depends on every draw before it.
#include <cstdint>
#include <string>

namespace Framework {

class FastRandom {
public:
    uint32_t X;
    uint32_t Y = 842502087u;
    uint32_t Z = 3579807591u;
    uint32_t W = 273326509u;

    // X from the system's millisecond tick count.
    FastRandom();
    explicit FastRandom(uint32_t seed) : X(seed * SEED_MULTIPLIER) {}
    FastRandom(uint32_t x, uint32_t y, uint32_t z, uint32_t w) : X(x), Y(y), Z(z), W(w) {}

    // An integer in [lowerBound, upperBound).
    int32_t Next(int32_t lowerBound, int32_t upperBound, uint32_t salt = 0);

    // "FastRandom X:{0}, Y:{1}, Z:{2}, W:{3}" in decimal.
    std::string ToString() const;

private:
    static constexpr uint32_t SEED_MULTIPLIER = 0x3FFEFFFFu;
};

}  // namespace Framework
