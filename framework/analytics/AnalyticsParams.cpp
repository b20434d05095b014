/*
 * Keeps parameters in a plain vector searched from the front, so a lookup takes linear time and
 * each key occurs once.
 */
#include "framework/analytics/AnalyticsParams.h"

namespace Framework::Analytics {

AnalyticsParams& AnalyticsParams::Set(std::string_view key, Engine::Variant value) {
    for (Entry& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    _entries.emplace_back(std::string(key), std::move(value));
    return *this;
}

// The pointer aims into the vector, so a later Set that adds a key can invalidate it.
const Engine::Variant* AnalyticsParams::Find(std::string_view key) const {
    for (const Entry& entry : _entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

}  // namespace Framework::Analytics
