#pragma once
// The parameters of an analytics event: text keys to values, kept in the order
// keys were first added, since providers build identifiers from that order.
// Setting a key again replaces its value in place:
//   params.Set("worldId", "3").Set("levelId", "7");
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace Framework::Analytics {

class AnalyticsParams {
public:
    using Entry = std::pair<std::string, Engine::Variant>;

    AnalyticsParams& Set(std::string_view key, Engine::Variant value);
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Engine::Variant> &&
             std::is_constructible_v<Engine::Variant, T>) AnalyticsParams& Set(std::string_view key,
                                                                               T&& value) {
        return Set(key, Engine::Variant(std::forward<T>(value)));
    }
    // Null when the key is missing.
    const Engine::Variant* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Framework::Analytics
