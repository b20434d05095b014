#pragma once
// Usage reporting: every event goes to each provider in the order they were
// added, then one "[Analytics]" line is logged. Registered at start-up:
//   Locator::Get<IAnalyticsService>()->LogEvent(BaseEvent(Domain::BUTTON, "toggle_music"));
#include <memory>

#include "engine/core/TypeInfo.h"

namespace Framework::Analytics {

class IAnalyticsEvent;
class IAnalyticsProvider;
class ProgressionEvent;
class ErrorEvent;

class IAnalyticsService {
    ENGINE_INTERFACE(IAnalyticsService)
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void LogEvent(IAnalyticsEvent& event) = 0;
    virtual void LogProgression(ProgressionEvent& event) = 0;
    virtual void LogError(ErrorEvent& event) = 0;
    virtual IAnalyticsService& AddProvider(std::shared_ptr<IAnalyticsProvider> provider) = 0;

    // Temporaries are fine: events are built, logged and dropped.
    void LogEvent(IAnalyticsEvent&& event) { LogEvent(event); }
    void LogProgression(ProgressionEvent&& event) { LogProgression(event); }
    void LogError(ErrorEvent&& event) { LogError(event); }
};

}  // namespace Framework::Analytics
