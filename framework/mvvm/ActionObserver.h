#pragma once
// An authored call of a published command: the command's observer, the
// parameter for bool, integer and enumeration commands (`_actionState`), and
// optionally an observer whose current value is sent as the parameter instead.
//   _onClick.Invoke();   // e.g. "_selectLevel" of a LevelVM with _actionState 3
#include <cstdint>
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Mvvm {

class ActionObserver {
    ENGINE_RECORD(ActionObserver, void)

public:
    static void DescribeFields(Engine::Fields<ActionObserver>& fields) {
        fields.Add<&ActionObserver::_action>("_action");
        fields.Add<&ActionObserver::_actionState>("_actionState");
        fields.Add<&ActionObserver::_objectToSend>("_objectToSend");
    }

    // The command observer is set and the command has a handler.
    bool HasAction();
    bool IsSet() { return _action.IsSet(); }
    bool HasComponent() const { return _action.HasComponent(); }
    const std::string& GetObservableName() const { return _action.ObservableName(); }
    // Sets the command's parameter as its handler type asks, then invokes it.
    void Invoke();
    void Dispose() {
        _action.Dispose();
        _objectToSend.Dispose();
    }

    Observer _action;
    int32_t _actionState = 0;
    Observer _objectToSend;
};

}  // namespace Framework::Mvvm
