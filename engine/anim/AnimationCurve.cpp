/*
 * Stores keys in strictly increasing time order and evaluates a cubic between neighbours. Each way
 * of adding or changing keys rejects not-a-number times and refuses duplicates, and Evaluate
 * relies on this: its search needs the order, and its division needs a gap between keys. A time
 * outside the keys is first folded or held by the wrap mode, then the surrounding pair is found
 * and blended.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Error.h"

namespace Engine {

namespace {

// Shared by the sort and the insertion searches, which must agree on the order.
bool TimeBefore(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// `offset` folded into 0 ≤ r < length (length > 0).
float Repeat(float offset, float length) {
    // Rounding down rather than towards zero makes negative offsets work: -0.5 with length 2 gives
    // -0.5 + 2 = 1.5.
    float r = offset - std::floor(offset / length) * length;
    // Rounding can land exactly on `length` for offsets just below a multiple of it.
    return r >= length ? 0.0f : r;
}

float WrapOffset(float offset, float length, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return Repeat(offset, length);
        case WrapMode::PingPong: {
            // Folds over there and back, then mirrors the second half: with length 2, offset 3
            // becomes 1.
            float r = Repeat(offset, 2 * length);
            return r > length ? 2 * length - r : r;
        }
        case WrapMode::Clamp:
        case WrapMode::Once:
            break;
    }
    // Called only for offsets outside the keyed range, so anything not negative lies past the last
    // key.
    return offset < 0 ? 0 : length;
}

void SortAndCheck(std::vector<Keyframe>& keys) {
    // Must come before the sort: not-a-number compares false with everything and would break the
    // ordering the sort depends on.
    for (const Keyframe& key : keys) {
        if (std::isnan(key.time)) throw ArgumentError("AnimationCurve: a key time is not a number");
    }
    std::stable_sort(keys.begin(), keys.end(), TimeBefore);
    auto duplicate = std::adjacent_find(
        keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    if (duplicate != keys.end()) {
        throw ArgumentError("AnimationCurve: two keys at time " + std::to_string(duplicate->time));
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // Two keys at one time would be rejected, so an empty range becomes a single key.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // A ramp of no length has already arrived: it holds the end value.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueEnd)});
    // Equal tangents on both facing sides make the cubic a straight line: from (0, 0) to (2, 4)
    // the slope is 2 and time 1 gives 2.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueEnd)});
    // The default tangents of 0 flatten both ends: from 0 to 1 over one second, time 0.25 gives
    // about 0.156.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::WrapTime(float time) const {
    float first = _keys.front().time;
    float last = _keys.back().time;
    if (time >= first && time <= last) return time;
    // An infinite time has no place inside a repeating cycle; it is held at its end.
    if (std::isinf(time)) return time < 0 ? first : last;
    WrapMode mode = time < first ? _preWrapMode : _postWrapMode;
    // Wrapping works on the distance from the first key. With keys from 1 to 3 looping, time 6 is
    // offset 5, which folds to 1 and gives time 2.
    return first + WrapOffset(time - first, last - first, mode);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    if (_keys.size() == 1) return _keys.front().value;

    float t = WrapTime(time);
    // With both ends answered here, t lies strictly inside the keys, so the search below always
    // finds a later key with another before it.
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;

    auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                 [](float value, const Keyframe& key) { return value < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Must precede the cubic, where an infinite tangent would make the result infinite or
    // not-a-number.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float span = k1.time - k0.time;
    float s = (t - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, so each is scaled by the span.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length()) {
        throw IndexOutOfRangeError("AnimationCurve: key index " + std::to_string(index) + " out of range (" +
                                   std::to_string(Length()) + " keys)");
    }
}

const Keyframe& AnimationCurve::Key(int index) const {
    CheckIndex(index);
    return _keys[static_cast<size_t>(index)];
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Checks the local copy first, so a rejected set leaves the curve as it was.
    SortAndCheck(keys);
    _keys = std::move(keys);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (std::isnan(key.time)) throw ArgumentError("AnimationCurve: a key time is not a number");
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, TimeBefore);
    if (at != _keys.end() && at->time == key.time) return -1;
    return InsertAt(at, key);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    CheckIndex(index);
    if (std::isnan(key.time)) throw ArgumentError("AnimationCurve: a key time is not a number");
    // All checks come before the erase, so a refused move changes nothing. The key's own time is
    // allowed, which lets a caller change only its value.
    for (int other = 0; other < Length(); ++other) {
        if (other != index && _keys[static_cast<size_t>(other)].time == key.time) return -1;
    }
    _keys.erase(_keys.begin() + index);
    // Searched after the erase, so the index is the final one: moving key 0 of times 0, 1, 2 to
    // 1.5 returns 1.
    return InsertAt(std::lower_bound(_keys.begin(), _keys.end(), key, TimeBefore), key);
}

int AnimationCurve::InsertAt(std::vector<Keyframe>::iterator at, Keyframe key) {
    // The index is taken first: inserting may move the storage.
    auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

}  // namespace Engine
