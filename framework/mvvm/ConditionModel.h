#pragma once
// A yes/no answer passed through a shared model: whoever sets the condition
// raises a flag, announces the change and lowers the flag again, so the flags
// read true only during that announcement (see ConditionVMBinder).
#include "framework/mvvm/ObservableModel.h"

namespace Framework::Mvvm {

class ConditionModel : public ObservableModel {
    ENGINE_TYPE(ConditionModel, ObservableModel)

public:
    bool Negative_Trigger = false;
    bool Positive_Trigger = false;
};

}  // namespace Framework::Mvvm
