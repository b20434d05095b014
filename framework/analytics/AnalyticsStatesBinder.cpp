/*
 * Builds a fresh event from the state's properties each time they apply, and hands it to the
 * analytics service found through the locator.
 */
#include "framework/analytics/AnalyticsStatesBinder.h"

#include "framework/analytics/BaseEvent.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/core/Locator.h"

namespace Framework::Analytics {

void AnalyticsStatesBinder::OnProperties(Properties& properties) {
    BaseEvent event(properties.Domain, properties.EventName);
    // Observed values are read now, not when the state was set up; a key listed twice keeps its
    // first position and takes the last value.
    for (AnalyticsParam& param : properties.Params) event.AddParam(param.Key, param.GetStringValue());
    if (properties.KeyMetric.IsSet()) {
        Engine::Variant value = properties.KeyMetric.GetValue<Engine::Variant>();
        event.SetKeyMetric(properties.KeyMetric.ObservableName(), value.As<float>());
    }
    Locator::Get<IAnalyticsService>()->LogEvent(event);
}

}  // namespace Framework::Analytics
