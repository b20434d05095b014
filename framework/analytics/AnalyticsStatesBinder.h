#pragma once
// Logs one analytics event each time its state applies: the case's domain and
// event name, its parameters in order (fixed texts or observed values), and,
// when a key-metric observer is set, the observed value under the observed
// observable's name.
#include <string>
#include <vector>

#include "engine/serialize/FieldTable.h"
#include "framework/analytics/AnalyticsEnums.h"
#include "framework/analytics/AnalyticsParam.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Analytics {

struct AnalyticsStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(AnalyticsStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<AnalyticsStatesBinderProperties>& fields) {
        fields.Add<&AnalyticsStatesBinderProperties::Domain>("Domain");
        fields.Add<&AnalyticsStatesBinderProperties::EventName>("EventName");
        fields.Add<&AnalyticsStatesBinderProperties::Params>("Params");
        fields.Add<&AnalyticsStatesBinderProperties::KeyMetric>("KeyMetric");
    }

    Analytics::Domain Domain = Analytics::Domain::GAME;
    std::string EventName;
    std::vector<AnalyticsParam> Params;
    Mvvm::Observer KeyMetric;
};

class AnalyticsStatesBinder : public Binders::StatesBinder<AnalyticsStatesBinderProperties> {
    ENGINE_TYPE(AnalyticsStatesBinder, Binders::StatesBinder<AnalyticsStatesBinderProperties>)

public:
    using Properties = AnalyticsStatesBinderProperties;

protected:
    void OnProperties(Properties& properties) override;
};

}  // namespace Framework::Analytics
