/*
 * Stores colour and alpha keys and turns a time into a colour. `SetKeys` validates, clamps and
 * sorts through `PrepareKeys`, and `Evaluate` relies on that order for its binary searches, so new
 * code that stores keys must prepare them too.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Error.h"

namespace Engine {

namespace {

template <typename Key>
void PrepareKeys(std::vector<Key>& keys, const char* kind) {
    if (keys.size() > static_cast<size_t>(Gradient::MAX_KEYS)) {
        throw ArgumentError(std::string("Gradient: ") + std::to_string(keys.size()) + " " + kind +
                            " keys, at most " + std::to_string(Gradient::MAX_KEYS) + " allowed");
    }
    for (Key& key : keys) {
        // This must come before the sort: comparisons with NaN break the ordering a sort requires.
        if (std::isnan(key.time))
            throw ArgumentError(std::string("Gradient: a ") + kind + " key time is not a number");
        key.time = Mathf::Clamp01(key.time);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates one key set (non-empty, sorted) at `time` in 0..1; `valueOf` reads a key's value.
template <typename Key, typename ValueOf>
auto EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, ValueOf valueOf) {
    if (mode == GradientMode::Fixed) {
        // Takes the first key at or after `time`: with keys at 0.25 and 0.75, time 0.25 gives the
        // first, 0.3 the second, and 0.9 keeps the last.
        auto at = std::lower_bound(keys.begin(), keys.end(), time,
                                   [](const Key& key, float value) { return key.time < value; });
        return valueOf(at == keys.end() ? keys.back() : *at);
    }
    if (time <= keys.front().time) return valueOf(keys.front());
    if (time >= keys.back().time) return valueOf(keys.back());
    // The returns above leave a time strictly between the first and last keys, so `next` has a key
    // on either side of the gap. It is later than `time`, so the divisor is positive even among
    // equal key times. Keys at 0.2 and 0.6 give 0.25 for time 0.3.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float value, const Key& key) { return value < key.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    float fraction = (time - k0.time) / (k1.time - k0.time);
    return valueOf(k0) + (valueOf(k1) - valueOf(k0)) * fraction;
}

}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Both sets are prepared before either is stored, so a throw leaves the gradient unchanged.
    PrepareKeys(colorKeys, "colour");
    PrepareKeys(alphaKeys, "alpha");
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    Color color = _colorKeys.empty() ? Color::White()
                                     : EvaluateKeys(_colorKeys, t, _mode,
                                                    [](const GradientColorKey& key) { return key.color; });
    // Replaces whatever alpha the colour keys carried.
    color.a = _alphaKeys.empty()
                  ? 1.0f
                  : EvaluateKeys(_alphaKeys, t, _mode, [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

}  // namespace Engine
