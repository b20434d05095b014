#include "framework/binders/BindersTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"
#include "framework/binders/EqualityCheckBinder.h"
#include "framework/binders/IRectTransformLayout.h"
#include "framework/binders/ListBinder.h"
#include "framework/binders/ObservableListModelExtractorBinder.h"
#include "framework/binders/PlaceholdersListBinder.h"
#include "framework/binders/StatesBinderBase.h"

namespace Framework::Binders {

void RegisterBindersTypes() {
    Engine::TypeRegistry::Register<StatesBinderBase>();
    Engine::RegisterComponent<AndOrLogicalStatesBinder>();
    Engine::RegisterComponent<EqualityCheckBinder>();
    Engine::TypeRegistry::Register<IRectTransformLayout>();
    Engine::RegisterComponent<ListBinder>();
    Engine::RegisterComponent<PlaceholdersListBinder>();
    Engine::RegisterComponent<Float_ObservableListModelExtractorBinder>();
}

}  // namespace Framework::Binders
