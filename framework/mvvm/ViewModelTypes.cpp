/*
 * Adds seven types to the engine's registries: ViewModelBase, which has pure virtual methods, and
 * ConditionModel go to the type registry directly, while the five others go through
 * RegisterComponent, the call for components a scene can hold.
 */
#include "framework/mvvm/ViewModelTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/ConditionModel.h"
#include "framework/mvvm/ConditionVMBinder.h"
#include "framework/mvvm/FloatVM.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/StringVM.h"
#include "framework/mvvm/ViewModelBase.h"
#include "framework/mvvm/ViewModelInjector.h"

namespace Framework::Mvvm {

void RegisterViewModelTypes() {
    Engine::TypeRegistry::Register<ViewModelBase>();
    Engine::TypeRegistry::Register<ConditionModel>();
    Engine::RegisterComponent<IntVM>();
    Engine::RegisterComponent<FloatVM>();
    Engine::RegisterComponent<StringVM>();
    Engine::RegisterComponent<ConditionVMBinder>();
    Engine::RegisterComponent<ViewModelInjector>();
}

}  // namespace Framework::Mvvm
