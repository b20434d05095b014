/*
 * Relays a yes/no answer through a shared model to the triggers of its binders. SetCondition
 * raises one flag and calls RaiseChange, and OnModelChange reads the flags to pick the trigger.
 * The flags mean something just during that call.
 */
#include "framework/mvvm/ConditionVMBinder.h"

#include <variant>

namespace Framework::Mvvm {

ConditionVMBinder::ConditionVMBinder() {
    AddObservable("_negativeTrigger", _negativeTrigger);
    AddObservable("_positiveTrigger", _positiveTrigger);
    AddObservable("_setCondition", _setCondition);
    // AddObservable has to come first, since it creates the command that takes the handler here.
    _setCondition->Set(ObservableAction<bool>::Handler::Bind<&ConditionVMBinder::SetCondition>(this));
}

void ConditionVMBinder::Start() {
    if (_requestModel.IsSet()) {
        Engine::Variant value = _requestModel.GetValue<Engine::Variant>();
        std::shared_ptr<ConditionModel> shared;
        if (const auto* object = std::get_if<std::shared_ptr<Engine::SharedObject>>(&value.Storage_())) {
            shared = std::dynamic_pointer_cast<ConditionModel>(*object);
        }
        // Still null when the observed value holds no ConditionModel, which SetCondition checks
        // for.
        SetModel(shared);
    } else {
        SetModel(std::make_shared<ConditionModel>());
    }
    ViewModel::Start();
}

void ConditionVMBinder::SetCondition(bool positive) {
    // This copy keeps the model alive while listeners run, because `flag` refers into it.
    std::shared_ptr<ConditionModel> model = Model();
    if (!model) return;
    bool& flag = positive ? model->Positive_Trigger : model->Negative_Trigger;
    flag = true;
    // A listener that fails must not leave the flag raised for the next announcement.
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{flag};
    model->RaiseChange();
}

void ConditionVMBinder::OnModelChange() {
    const std::shared_ptr<ConditionModel>& model = Model();
    if (model->Positive_Trigger) {
        _positiveTrigger->Invoke();
    } else if (model->Negative_Trigger) {
        _negativeTrigger->Invoke();
    }
}

}  // namespace Framework::Mvvm
