/*
 * Flattens an event into a name and a list of key-value pairs and sends both as one custom event.
 * The key metric is merged into a copy of the parameters, so the event itself changes only in
 * LogProgression.
 */
#include "framework/analytics/EngineAnalyticsProvider.h"

#include <string>

#include "engine/platform/EngineAnalytics.h"
#include "framework/analytics/ProgressionEvent.h"

namespace Framework::Analytics {

namespace {

std::string EventName(const IAnalyticsEvent& event) {
    return LowerName(event.GetDomain()) + "." + event.GetName();
}

Engine::EngineAnalytics::Values Data(const IAnalyticsEvent& event) {
    Engine::EngineAnalytics::Values values(event.GetParams().begin(), event.GetParams().end());
    const IAnalyticsEvent::KeyMetric& keyMetric = event.GetKeyMetric();
    if (!keyMetric.first.empty()) {
        bool replaced = false;
        for (auto& [key, value] : values) {
            // A metric that shares a parameter's key overwrites that value instead of adding a
            // second pair: score "low" with metric score 5 sends only score 5.
            if (key == keyMetric.first) {
                value = Engine::Variant(keyMetric.second);
                replaced = true;
            }
        }
        if (!replaced) values.emplace_back(keyMetric.first, keyMetric.second);
    }
    return values;
}

}  // namespace

void EngineAnalyticsProvider::LogEvent(IAnalyticsEvent& event) {
    Engine::EngineAnalytics::CustomEvent(EventName(event), Data(event));
}

void EngineAnalyticsProvider::LogProgression(ProgressionEvent& event) {
    // Set before Data copies the parameters, or the sent event would lack them; logging the same
    // event again just replaces the three values.
    event.GetParams()
        .Set("status", LowerName(event.Status()))
        .Set("worldId", std::to_string(event.WorldId()))
        .Set("levelId", std::to_string(event.LevelId()));
    Engine::EngineAnalytics::CustomEvent(EventName(event), Data(event));
}

}  // namespace Framework::Analytics
