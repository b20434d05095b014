#pragma once
// Reports events to the engine's analytics service as custom events named
// "<domain>.<name>" ("popup.rate_us", "game.progression") with the event's
// parameters and key metric as data. Progression data is written into the
// event's own parameters, so providers after this one see it too.
#include "framework/analytics/IAnalyticsProvider.h"

namespace Framework::Analytics {

class EngineAnalyticsProvider : public IAnalyticsProvider {
public:
    void Initialize() override {}
    void LogEvent(IAnalyticsEvent& event) override;
    void LogProgression(ProgressionEvent& event) override;
    void LogError(ErrorEvent&) override {}
};

}  // namespace Framework::Analytics
