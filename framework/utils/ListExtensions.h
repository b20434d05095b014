#pragma once
// Helpers on lists used across the game logic: shuffling and random picks that
// draw from the shared RandomUtil generator (so a recorded session replays the
// same choices), and small edits (Pop, Move, AddUnique) that check their indexes.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "framework/core/RandomUtil.h"

namespace Framework::Utils {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Fisher–Yates from the last position down, in place; returns the list.
    // A list of 0 or 1 elements draws nothing.
    template <class List>
    requires std::ranges::random_access_range<List> && std::ranges::sized_range<List>
    static List& Shuffle(List& list) {
        auto first = std::ranges::begin(list);
        for (std::size_t i = std::ranges::size(list); i-- > 1;) {
            auto j = static_cast<std::size_t>(RandomUtil::Random().Int(0, DrawBound(i + 1)));
            using std::swap;
            swap(first[static_cast<std::ptrdiff_t>(j)], first[static_cast<std::ptrdiff_t>(i)]);
        }
        return list;
    }

    // The element at a drawn index; the default value (0, none) for an empty
    // or absent list, without drawing.
    template <class T, class Allocator>
    static T GetRandomElement(const std::vector<T, Allocator>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(RandomUtil::Random().Int(0, DrawBound(list.size())))];
    }
    template <class T, class Allocator>
    static T GetRandomElement(const std::vector<T, Allocator>* list) {
        return list ? GetRandomElement(*list) : T{};
    }

    // Removes the element at `index` and returns it.
    template <class T, class Allocator>
    static T Pop(std::vector<T, Allocator>& list, std::size_t index) {
        CheckIndex("Pop", index, list.size());
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    // Moves the element at `oldIndex` so that it ends up at `newIndex`; the
    // elements between shift by one to make room.
    template <class T, class Allocator>
    static void Move(std::vector<T, Allocator>& list, std::size_t oldIndex, std::size_t newIndex) {
        CheckIndex("Move", oldIndex, list.size());
        CheckIndex("Move", newIndex, list.size());
        auto from = list.begin() + static_cast<std::ptrdiff_t>(oldIndex);
        auto to = list.begin() + static_cast<std::ptrdiff_t>(newIndex);
        if (oldIndex < newIndex) {
            std::rotate(from, from + 1, to + 1);
        } else if (newIndex < oldIndex) {
            std::rotate(to, from, from + 1);
        }
    }

    // Appends `item` unless an equal element is already in the list; true when added.
    template <class T, class Allocator, class U>
    static bool AddUnique(std::vector<T, Allocator>& list, U&& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(std::forward<U>(item));
        return true;
    }

private:
    static int32_t DrawBound(std::size_t count) {
        if (count > static_cast<std::size_t>(INT32_MAX)) ThrowTooManyToDraw(count);
        return static_cast<int32_t>(count);
    }

    static void CheckIndex(const char* operation, std::size_t index, std::size_t count) {
        if (index >= count) ThrowIndexOutOfRange(operation, index, count);
    }

    [[noreturn]] static void ThrowTooManyToDraw(std::size_t count);
    [[noreturn]] static void ThrowIndexOutOfRange(const char* operation, std::size_t index,
                                                  std::size_t count);
};

}  // namespace Framework::Utils
