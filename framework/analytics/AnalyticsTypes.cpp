/*
 * Registers the parameter and properties records as serializable and the binder as a component,
 * with the records ahead of the binder that uses them.
 */
#include "framework/analytics/AnalyticsTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/analytics/AnalyticsParam.h"
#include "framework/analytics/AnalyticsStatesBinder.h"

namespace Framework::Analytics {

void RegisterAnalyticsTypes() {
    Engine::RegisterSerializable<AnalyticsParam>();
    Engine::RegisterSerializable<AnalyticsStatesBinderProperties>();
    Engine::RegisterComponent<AnalyticsStatesBinder>();
}

}  // namespace Framework::Analytics
