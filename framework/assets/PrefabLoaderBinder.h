#pragma once
// A PrefabLoader whose template is observed: every template `_prefabObserver`
// delivers that is not none and differs from the current one is instantiated
// too. Instances pile up under the node unless `_deleteChildren` is set.
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/assets/PrefabLoader.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class PrefabLoaderBinder : public PrefabLoader {
    ENGINE_TYPE(PrefabLoaderBinder, PrefabLoader)
public:
    static void DescribeFields(Engine::Fields<PrefabLoaderBinder>& fields) {
        fields.Add<&PrefabLoaderBinder::_prefabObserver>("_prefabObserver");
    }

    Mvvm::Observer _prefabObserver;

protected:
    void Start() override;
    void OnDestroy() override { _prefabObserver.Dispose(); }

private:
    void OnPrefab(const Engine::TemplateRef& prefab);
};

}  // namespace Framework::Assets
