#pragma once
// Calls commands when its case applies: the case's `ActionObserver`, then each
// of `MultiActionsObserver` in order; with "Delay" exposed and above 0, after
// that many seconds of scaled time. Content uses it to ask for the next step
// when a state is reached ("_isLoaded" in Wait asks for "_nextTransitionState").
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/ActionObserver.h"

namespace Framework::Binders {

struct ActionStatesBinderProperties : StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(ActionStatesBinderProperties, StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<ActionStatesBinderProperties>& fields) {
        fields.Add<&ActionStatesBinderProperties::ActionObserver>("ActionObserver")
            .Add<&ActionStatesBinderProperties::MultiActionsObserver>("MultiActionsObserver")
            .Add<&ActionStatesBinderProperties::Delay>("Delay");
    }

    Mvvm::ActionObserver ActionObserver;
    std::vector<Mvvm::ActionObserver> MultiActionsObserver;
    float Delay = 0;
};

class ActionStatesBinder : public StatesBinder<ActionStatesBinderProperties> {
    ENGINE_TYPE(ActionStatesBinder, StatesBinder<ActionStatesBinderProperties>)

public:
    using Properties = ActionStatesBinderProperties;

    // A binder newly added in the authoring tool exposes its command.
    ActionStatesBinder() { ExposedProperties = {"ActionObserver"}; }

protected:
    void OnProperties(Properties& properties) override;

private:
    static void InvokeActions(Properties& properties);
    // Works on its own copy of the case, so later edits of the cases do not reach a waiting call.
    Engine::Routine InvokeAfterDelay(Properties properties);
};

}  // namespace Framework::Binders
