/*
 * Passes one mutable event object along the provider list, so parameters written by an earlier
 * provider reach the later ones and the order of AddProvider calls matters. Initialize covers only
 * the providers present when it runs, so they have to be added before it.
 */
#include "framework/analytics/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "framework/analytics/ErrorEvent.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/ProgressionEvent.h"

namespace Framework::Analytics {

void AnalyticsService::Initialize() {
    for (const auto& provider : _providers) provider->Initialize();
}

void AnalyticsService::LogEvent(IAnalyticsEvent& event) {
    for (const auto& provider : _providers) provider->LogEvent(event);
    // Read after the providers have run, so a metric one of them set shows here; a BaseEvent
    // without a metric logs an empty key and zero.
    const IAnalyticsEvent::KeyMetric& keyMetric = event.GetKeyMetric();
    Engine::Log::Info("[Analytics] Event: " + event.GetName() + ", KeyMetrics: [" + keyMetric.first + ", " +
                      Engine::Text::GeneralNumber(keyMetric.second) + "]");
}

void AnalyticsService::LogProgression(ProgressionEvent& event) {
    for (const auto& provider : _providers) provider->LogProgression(event);
    Engine::Log::Info("[Analytics] Progression: " + std::string(Engine::EnumName(event.Status())) +
                      ", Name: " + event.GetName());
}

void AnalyticsService::LogError(ErrorEvent& event) {
    for (const auto& provider : _providers) provider->LogError(event);
    Engine::Log::Info("[Analytics] Error: " + event.Message() + ", " +
                      std::string(Engine::EnumName(event.Severity())));
}

// The service shares ownership of the provider; adding the same one twice sends it each event
// twice.
AnalyticsService& AnalyticsService::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) {
    _providers.push_back(std::move(provider));
    return *this;
}

}  // namespace Framework::Analytics
