/*
 * Chooses the parent for the created instance: the base binder's choice, or the main root when
 * _loadOnMainRoot is set.
 */
#include "framework/assets/PrefabAssetSourceBinder.h"

#include "framework/core/IMain.h"
#include "framework/core/Locator.h"

namespace Framework::Assets {

Engine::Node* PrefabAssetSourceBinder::GetParentTransform() {
    if (!_loadOnMainRoot) return AssetSourceBinder::GetParentTransform();
    return Locator::Get<IMain>()->RootTransform();
}

}  // namespace Framework::Assets
