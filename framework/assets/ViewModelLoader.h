#pragma once
// A PrefabLoader that hands a model to what it made: the instance's view
// model (a ViewModelBase on its root) gets `_modelObserver`'s current value
// as its model. A small list cell, say, made for one record of a view model
// elsewhere in the scene:
//   {"type": "ViewModelLoader", "fields": {"_prefab": {"asset": "Laps.prefab"},
//    "_modelObserver": {"_component": {"ref": "Orbit:OrbitVM"}, "_observableName": "_model"}}}
#include "engine/serialize/FieldTable.h"
#include "framework/assets/PrefabLoader.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class ViewModelLoader : public PrefabLoader {
    ENGINE_TYPE(ViewModelLoader, PrefabLoader)
public:
    static void DescribeFields(Engine::Fields<ViewModelLoader>& fields) {
        fields.Add<&ViewModelLoader::_modelObserver>("_modelObserver");
    }

    // A model that is not of the view model's type is an Engine::TypeError.
    void Init() override;

    Mvvm::Observer _modelObserver;

protected:
    void OnDestroy() override { _modelObserver.Dispose(); }
};

}  // namespace Framework::Assets
