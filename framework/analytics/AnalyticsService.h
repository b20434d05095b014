#pragma once
// The analytics service: hands every event to each provider in turn and then
// logs one "[Analytics]" info line. It catches nothing: a provider that throws
// stops the later providers for that event, and the failure reaches the caller.
//   analytics->AddProvider(engineProvider).AddProvider(attribution);
//   analytics->Initialize();
#include <memory>
#include <vector>

#include "engine/core/SharedObject.h"
#include "framework/analytics/IAnalyticsService.h"

namespace Framework::Analytics {

class AnalyticsService : public Engine::SharedObject, public IAnalyticsService {
    ENGINE_TYPE(AnalyticsService, Engine::SharedObject, IAnalyticsService)

public:
    using IAnalyticsService::LogError;
    using IAnalyticsService::LogEvent;
    using IAnalyticsService::LogProgression;

    void Initialize() override;
    void LogEvent(IAnalyticsEvent& event) override;
    void LogProgression(ProgressionEvent& event) override;
    void LogError(ErrorEvent& event) override;
    AnalyticsService& AddProvider(std::shared_ptr<IAnalyticsProvider> provider) override;

    const std::vector<std::shared_ptr<IAnalyticsProvider>>& Providers() const { return _providers; }

private:
    std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
};

}  // namespace Framework::Analytics
