#include "framework/binders/BindersTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/binders/ActionStatesBinder.h"
#include "framework/binders/ActiveStatesBinder.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"
#include "framework/binders/EqualityCheckBinder.h"
#include "framework/binders/StatesBinderBase.h"

namespace Framework::Binders {

void RegisterBindersTypes() {
    Engine::TypeRegistry::Register<StatesBinderBase>();
    Engine::RegisterSerializable<ActiveStatesBinderProperties>();
    Engine::RegisterComponent<ActiveStatesBinder>();
    Engine::RegisterSerializable<ActionStatesBinderProperties>();
    Engine::RegisterComponent<ActionStatesBinder>();
    Engine::RegisterComponent<AndOrLogicalStatesBinder>();
    Engine::RegisterComponent<EqualityCheckBinder>();
}

}  // namespace Framework::Binders
