#pragma once
// Turns a yes/no answer into one of two triggers: invoking "_setCondition"
// with true fires "_positiveTrigger", with false "_negativeTrigger", on every
// ConditionVMBinder that shares the same ConditionModel. The model comes from
// `_requestModel` when that observer is bound (none when its value is not a
// ConditionModel), else each binder makes its own.
#include <memory>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ConditionModel.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

class ConditionVMBinder : public ViewModel<ConditionModel> {
    ENGINE_TYPE(ConditionVMBinder, ViewModel<ConditionModel>)

public:
    static void DescribeFields(Engine::Fields<ConditionVMBinder>& fields) {
        fields.Add<&ConditionVMBinder::_requestModel>("_requestModel");
    }

    ConditionVMBinder();

    // Announces a yes (true) or no (false) through the bound model; without a
    // bound model there is nobody to tell, and nothing happens.
    void SetCondition(bool positive);

    Observer _requestModel;
    std::shared_ptr<ObservableTrigger> _negativeTrigger;
    std::shared_ptr<ObservableTrigger> _positiveTrigger;
    std::shared_ptr<ObservableAction<bool>> _setCondition;

protected:
    void Start() override;
    void OnModelChange() override;
};

}  // namespace Framework::Mvvm
