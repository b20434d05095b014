#pragma once
// Shows the laps of the orbit model it is handed (by a ViewModelLoader, say)
// in the Text of its node, through `_format` ({0} stands for the laps). Kept
// apart from the other samples: the interface Text and the core text helpers
// share a name, so one source file cannot include both.
#include <string>

#include "app/SampleComponents.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ViewModel.h"

namespace App {

class OrbitLabel : public Framework::Mvvm::ViewModel<OrbitModel> {
    ENGINE_TYPE(OrbitLabel, Framework::Mvvm::ViewModel<OrbitModel>)
public:
    static void DescribeFields(Engine::Fields<OrbitLabel>& fields);
    std::string _format = "{0}";

protected:
    void OnModelChange() override;
};

}  // namespace App
