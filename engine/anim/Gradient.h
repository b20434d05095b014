#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each channel set evaluated on
// its own, blended or in fixed steps. Authored with the content (random tints, balloon
// colours) and evaluated without allocating.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

// Blend interpolates linearly between neighbouring keys. Fixed steps: each key's value
// covers the stretch that ends at that key (from the previous key's time, exclusive).
enum class GradientMode : int32_t {
    Blend = 0,
    Fixed = 1,
};

class Gradient {
public:
    static constexpr int MAX_KEYS = 8;

    // White and opaque from 0 to 1.
    Gradient();

    // Replaces both key sets. More than MAX_KEYS of either kind, or a key time that is not
    // a number, is an ArgumentError; times are clamped into 0..1 and the keys sorted by
    // time (equal times keep their given order). An empty colour set reads as white, an
    // empty alpha set as opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    std::span<const GradientColorKey> ColorKeys() const { return _colorKeys; }
    std::span<const GradientAlphaKey> AlphaKeys() const { return _alphaKeys; }

    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // The colour at `time`, clamped into 0..1 (not-a-number reads as 0, so that a picture's
    // channel is never fed one); the result's alpha comes from the alpha keys.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace Engine
