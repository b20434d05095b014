#pragma once
// Visiting the entries of an array from the last to the first, skipping absent
// (null) entries. Going backwards lets the callback remove the entry it is
// given, or any later one, without an entry being skipped or visited twice.
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>

namespace Framework::Utils {

class EnumerableExtensions {
public:
    EnumerableExtensions() = delete;

    template <class Array, class Action>
    static void SafeArrayForEach(Array& array, Action&& action) {
        std::size_t i = std::size(array);
        while (i > 0) {
            --i;
            // The callback may have removed several entries at the end.
            if (i >= std::size(array)) {
                i = std::size(array);
                continue;
            }
            using Entry = std::remove_cvref_t<decltype(array[i])>;
            if constexpr (IsNullable<Entry>) {
                if (IsAbsent(array[i])) continue;
                if constexpr (std::is_copy_constructible_v<Entry>) {
                    // A copy of the handle stays valid if the callback removes the entry.
                    Entry entry = array[i];
                    action(entry);
                } else {
                    action(array[i]);
                }
            } else {
                action(array[i]);
            }
        }
    }

    // An absent array visits nothing.
    template <class Array, class Action>
    static void SafeArrayForEach(Array* array, Action&& action) {
        if (array) SafeArrayForEach(*array, std::forward<Action>(action));
    }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static constexpr bool IsNullable = IsOptional<T>::value || requires(const T& value) {
        static_cast<bool>(value == nullptr);
    };

    template <class T>
    static bool IsAbsent(const T& entry) {
        if constexpr (IsOptional<T>::value) {
            return !entry.has_value();
        } else {
            return entry == nullptr;
        }
    }
};

}  // namespace Framework::Utils
