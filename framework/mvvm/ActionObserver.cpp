/*
 * Hands a bound command its authored argument, chosen by the parameter type its handler takes, and
 * then runs it.
 */
#include "framework/mvvm/ActionObserver.h"

#include "engine/core/TypeInfo.h"

namespace Framework::Mvvm {

bool ActionObserver::HasAction() {
    if (!_action.IsSet()) return false;
    return !_action.Observable()->GetValueObject().IsNull();
}

void ActionObserver::Invoke() {
    if (!_action.IsSet()) return;
    IObservable* command = _action.Observable();
    // A null descriptor or a command that is no IObservableAction skips the argument, but the
    // command still runs below.
    const Engine::TypeInfo* parameter = ValueTypes::CallbackParameter(command->GetValueType());
    auto* action = dynamic_cast<IObservableAction*>(command);
    if (action && parameter) {
        if (parameter == &Engine::TypeOf<bool>()) {
            // Just state 1 sends true; 0, 2 and -1 all send false.
            action->SetParamValue(Engine::Variant(_actionState == 1));
        } else if (parameter == &ValueTypes::Enum() ||
                   (parameter == &Engine::TypeOf<int32_t>() && !_objectToSend.IsSet())) {
            action->SetParamValue(Engine::Variant(_actionState));
        } else if (_objectToSend.IsSet()) {
            // The value is read at each call, so the command gets the current one.
            action->SetParamValue(_objectToSend.Observable()->GetValueObject());
        }
    }
    _action.Invoke();
}

}  // namespace Framework::Mvvm
