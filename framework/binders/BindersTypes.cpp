/*
 * Registers the binder module's types in one pass, by three routes. Binders that a scene can place
 * go through RegisterComponent, and the records that hold their authored data go through
 * RegisterSerializable. The states base and the interfaces are entered in the TypeRegistry as
 * types alone.
 */
#include "framework/binders/BindersTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/binders/ActionStatesBinder.h"
#include "framework/binders/ActiveStatesBinder.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"
#include "framework/binders/EqualityCheckBinder.h"
#include "framework/binders/IRectTransformLayout.h"
#include "framework/binders/IStickyInScroller.h"
#include "framework/binders/ListBinder.h"
#include "framework/binders/ObservableListModelExtractorBinder.h"
#include "framework/binders/PlaceholdersListBinder.h"
#include "framework/binders/PoolingListBinder.h"
#include "framework/binders/StatesBinderBase.h"
#include "framework/binders/StickyPoolingListBinder.h"
#include "framework/binders/VariableSizePoolingListBinder.h"

namespace Framework::Binders {

void RegisterBindersTypes() {
    Engine::TypeRegistry::Register<StatesBinderBase>();
    // The cases of ActiveStatesBinder are values of this record, so the record is registered along
    // with the binder.
    Engine::RegisterSerializable<ActiveStatesBinderProperties>();
    Engine::RegisterComponent<ActiveStatesBinder>();
    Engine::RegisterSerializable<ActionStatesBinderProperties>();
    Engine::RegisterComponent<ActionStatesBinder>();
    // Has no record line of its own, because its cases are plain StatesBinderBase::PropertiesBase
    // values.
    Engine::RegisterComponent<AndOrLogicalStatesBinder>();
    Engine::RegisterComponent<EqualityCheckBinder>();
    // An interface cannot be instantiated, so it is entered as a type and not as a component.
    Engine::TypeRegistry::Register<IRectTransformLayout>();
    Engine::RegisterComponent<ListBinder>();
    Engine::RegisterComponent<PlaceholdersListBinder>();
    Engine::TypeRegistry::Register<IStickyInScroller>();
    // This record is nested in PoolingListBinder and is registered just ahead of it.
    Engine::RegisterSerializable<PoolingListBinder::Template>();
    Engine::RegisterComponent<PoolingListBinder>();
    Engine::RegisterComponent<StickyPoolingListBinder>();
    Engine::RegisterComponent<VariableSizePoolingListBinder>();
    Engine::RegisterComponent<Float_ObservableListModelExtractorBinder>();
}

}  // namespace Framework::Binders
