/*
 * Fills the common event record; parameters stay unique by key because they go through
 * AnalyticsParams::Set.
 */
#include "framework/analytics/BaseEvent.h"

namespace Framework::Analytics {

BaseEvent::BaseEvent(Domain domain, std::string name) : _domain(domain), _name(std::move(name)) {}

// Replaces any earlier metric; an empty key makes HasKeyMetric return false.
void BaseEvent::SetKeyMetric(std::string key, float metric) {
    _keyMetric = {std::move(key), metric};
}

BaseEvent& BaseEvent::AddParam(std::string_view key, Engine::Variant value) {
    _params.Set(key, std::move(value));
    return *this;
}

}  // namespace Framework::Analytics
