#pragma once
// Publishes the asset service to scene binders: "_setVariant" (sets the
// variant `_variantKey` to the action's text), "_unloadAllCachedAssetBundles",
// and the trigger "_unloadedAllCachedAssetBundles", fired after every unload of
// all bundles (the language menu reloads what it shows on it).
#include <memory>
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/assets/UnloadedAllCachedAssetBundles.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace Framework::Assets {

class AssetServiceVM : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(AssetServiceVM, Mvvm::ObservableBehaviour)

public:
    AssetServiceVM();
    static void DescribeFields(Engine::Fields<AssetServiceVM>& fields);

    std::string _variantKey;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetVariant(const std::string& value);
    void UnloadAll();
    void OnUnloaded(const UnloadedAllCachedAssetBundles& message);

    std::shared_ptr<Mvvm::ObservableAction<std::string>> _setVariant;
    std::shared_ptr<Mvvm::ObservableAction<void>> _unloadAllCachedAssetBundles;
    std::shared_ptr<Mvvm::ObservableTrigger> _unloadedAllCachedAssetBundles;
    bool _registered = false;
};

}  // namespace Framework::Assets
