/*
 * Makes the observable components and serializable records known to the engine in one pass. A
 * single call also covers the view model types, because the function ends by handing over to their
 * own registration.
 */
#include "framework/mvvm/MvvmTypes.h"

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/MultiTarget.h"
#include "framework/mvvm/MultiplyAddObservable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/OnEnableObservableBehaviour.h"
#include "framework/mvvm/ViewModelTypes.h"

namespace Framework::Mvvm {

void RegisterMvvmTypes() {
    // Goes to the type registry alone, while the types below go through RegisterSerializable.
    Engine::TypeRegistry::Register<ObservableBehaviour>();
    Engine::RegisterSerializable<OnEnableObservableBehaviour>();
    Engine::RegisterSerializable<MultiplyAddObservable>();
    Engine::RegisterSerializable<Observer>();
    Engine::RegisterSerializable<ActionObserver>();
    Engine::RegisterSerializable<MultiTargetBehaviour>();
    Engine::RegisterSerializable<MultiTargetComponent>();
    Engine::RegisterSerializable<MultiTargetGameObject>();
    RegisterViewModelTypes();
}

}  // namespace Framework::Mvvm
