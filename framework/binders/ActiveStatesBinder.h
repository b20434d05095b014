#pragma once
// Shows the targets of the case that applies and hides those of the others:
// a node target is switched by its active state, a component target by its
// Enabled flag, each only when it differs. A target shared by the applied
// case and another one stays on throughout. With no case, every target is off.
//   cases: completed → {Trophy}, else → {}: the trophy shows once the world is completed.
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/MultiTarget.h"

namespace Framework::Binders {

struct ActiveStatesBinderProperties : StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(ActiveStatesBinderProperties, StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<ActiveStatesBinderProperties>& fields) {
        fields.Add<&ActiveStatesBinderProperties::Component>("Component");
    }

    Mvvm::MultiTargetComponent Component;
};

class ActiveStatesBinder : public StatesBinder<ActiveStatesBinderProperties> {
    ENGINE_TYPE(ActiveStatesBinder, StatesBinder<ActiveStatesBinderProperties>)

public:
    using Properties = ActiveStatesBinderProperties;

    // Switches one target. Throws Engine::TypeError for a target that is
    // neither a node nor a component (an authoring error).
    static void SetTargetActive(Engine::Object& target, bool active);

protected:
    void OnProperties(Properties& properties) override;
    void OnPropertiesNull() override;
};

}  // namespace Framework::Binders
