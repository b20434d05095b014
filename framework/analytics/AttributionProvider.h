#pragma once
// Reports level achievements to the install-attribution service: a completed
// level sends "af_level_achieved" with "af_level" = world id × 1000 + level id.
// Every other event is of no interest to that service.
#include "framework/analytics/IAnalyticsProvider.h"

namespace Framework::Analytics {

class AttributionProvider : public IAnalyticsProvider {
public:
    static constexpr const char* LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr const char* LEVEL = "af_level";

    void Initialize() override {}
    void LogEvent(IAnalyticsEvent&) override {}
    void LogProgression(ProgressionEvent& event) override;
    void LogError(ErrorEvent&) override {}
};

}  // namespace Framework::Analytics
