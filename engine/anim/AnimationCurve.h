#pragma once
// A keyframe curve: a value over time, cubic Hermite between keys, held or repeated
// outside the keyed range. Authored with the content (percent binders, particle paths,
// text scaling) and evaluated every frame, so evaluation never allocates.
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// One key of a curve. The tangents are slopes (value per unit of time) leaving the key
// to the left (in) and to the right (out); an infinite tangent on either side of a
// segment makes that segment a step that holds the earlier key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// What a curve does before its first key (pre-wrap) and after its last (post-wrap).
// Once and Clamp both hold the end value.
enum class WrapMode : int32_t {
    Clamp = 0,
    Once = 1,
    Loop = 2,
    PingPong = 3,
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time; two keys at the same time are an ArgumentError.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The curve's value at `time`. An empty curve is 0 everywhere, a one-key curve is
    // that key's value everywhere; a not-a-number time gives not-a-number, and an
    // infinite time is held at the matching end whatever the wrap mode.
    float Evaluate(float time) const;

    // The number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }
    // The key at `index` in time order; IndexOutOfRangeError outside 0..Length()-1.
    const Keyframe& Key(int index) const;
    const Keyframe& operator[](int index) const { return Key(index); }
    std::span<const Keyframe> Keys() const { return _keys; }
    // Replaces every key (same rules as the constructor).
    void SetKeys(std::vector<Keyframe> keys);

    // Inserts `key` in time order and returns its index, or -1 (curve unchanged) when a
    // key already sits at that time. A not-a-number time is an ArgumentError.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index` with `key`, re-sorting it into place, and returns its
    // new index; returns -1 (curve unchanged) when another key already sits at the new time.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    WrapMode PreWrapMode() const { return _preWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    WrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float time) const;
    void CheckIndex(int index) const;
    int InsertAt(std::vector<Keyframe>::iterator at, Keyframe key);

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

}  // namespace Engine
