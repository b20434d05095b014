#pragma once
// The one generator every random choice of the game logic draws from. Because
// all choices come from this object, re-seeding it at the start of a recording
// and of its playback replays the same session. Main thread only.
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/TypeInfo.h"
#include "framework/core/NoiseRandom.h"

namespace Framework {

class RandomUtil {
public:
    RandomUtil() = delete;

    // The shared generator, created (tick-count seed, position 1) on first use.
    static NoiseRandom& Random();

    static int32_t Int(int32_t minInclusiveValue, int32_t maxExclusiveValue, uint32_t salt = 0) {
        return Random().Int(minInclusiveValue, maxExclusiveValue, salt);
    }
    static float Float(float min, float max, uint32_t salt = 0) { return Random().Float(min, max, salt); }
    static bool RandomBool() { return Random().Int(0, 2) == 1; }

    // One of the declared values of an enumeration described with ENGINE_ENUM.
    template <class E>
    requires std::is_enum_v<E>
    static E PickOne() {
        static_assert(Engine::EnumTraits<E>::described,
                      "PickOne needs the enumeration described with ENGINE_ENUM");
        const auto& entries = Engine::TypeOf<E>().EnumEntries();
        return static_cast<E>(entries[Index(entries.size())].value);
    }

    // An element of a list or array. An empty one still draws its index, so
    // that a replay stays in step, and then raises IndexOutOfRangeError.
    template <class T>
    static const T& PickOne(std::span<const T> items) {
        return items[Index(items.size())];
    }
    template <class T>
    static const T& PickOne(const std::vector<T>& items) {
        return PickOne(std::span<const T>(items));
    }
    template <class T, std::size_t N>
    static const T& PickOne(const std::array<T, N>& items) {
        return PickOne(std::span<const T>(items));
    }

private:
    static std::size_t Index(std::size_t count) {
        if (count > static_cast<std::size_t>(INT32_MAX)) {
            throw Engine::ArgumentError(fmt::format("RandomUtil.PickOne: {} elements are too many", count));
        }
        // An empty range draws the bare noise value, which may be negative as
        // an int32; either way it lies outside the list.
        int32_t index = Random().Int(0, static_cast<int32_t>(count));
        if (index < 0 || static_cast<std::size_t>(index) >= count) {
            throw Engine::IndexOutOfRangeError(
                fmt::format("RandomUtil.PickOne: index {} is out of range for {} elements", index, count));
        }
        return static_cast<std::size_t>(index);
    }
};

}  // namespace Framework
