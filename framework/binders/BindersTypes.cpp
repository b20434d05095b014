#include "framework/binders/BindersTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"
#include "framework/binders/EqualityCheckBinder.h"
#include "framework/binders/StatesBinderBase.h"

namespace Framework::Binders {

void RegisterBindersTypes() {
    Engine::TypeRegistry::Register<StatesBinderBase>();
    Engine::RegisterComponent<AndOrLogicalStatesBinder>();
    Engine::RegisterComponent<EqualityCheckBinder>();
}

}  // namespace Framework::Binders
