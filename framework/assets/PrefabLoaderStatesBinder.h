#pragma once
// Instantiates a template under its node each time its state applies: the
// case's "GameObject", or else the template its "GameObjectObserver" holds
// (re-tinted by the node's ColorMultiplier); "DeleteChildren" clears the node
// first. Only exposed properties act; a new binder exposes "GameObject".
#include <vector>

#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

struct PrefabLoaderStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(PrefabLoaderStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<PrefabLoaderStatesBinderProperties>& fields) {
        fields.Add<&PrefabLoaderStatesBinderProperties::GameObject>("GameObject")
            .Add<&PrefabLoaderStatesBinderProperties::GameObjectObserver>("GameObjectObserver")
            .Add<&PrefabLoaderStatesBinderProperties::DeleteChildren>("DeleteChildren");
    }

    Engine::TemplateRef GameObject;
    Mvvm::Observer GameObjectObserver;
    bool DeleteChildren = false;
};

class PrefabLoaderStatesBinder : public Binders::StatesBinder<PrefabLoaderStatesBinderProperties> {
    ENGINE_TYPE(PrefabLoaderStatesBinder, Binders::StatesBinder<PrefabLoaderStatesBinderProperties>)
public:
    using Properties = PrefabLoaderStatesBinderProperties;

    PrefabLoaderStatesBinder() { ExposedProperties = {"GameObject"}; }

protected:
    void OnProperties(Properties& properties) override;
};

}  // namespace Framework::Assets
