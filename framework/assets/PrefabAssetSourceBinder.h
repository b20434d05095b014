#pragma once
// Creates a scene template of a bundle under its node, or under the start-up
// node with `_loadOnMainRoot` (for content that must outlive the scene part it
// was asked from). A new source destroys the instance made before.
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetSourceBinder.h"

namespace Framework::Assets {

class PrefabAssetSourceBinder : public AssetSourceBinder<Engine::Node> {
    ENGINE_TYPE(PrefabAssetSourceBinder, AssetSourceBinder<Engine::Node>)
public:
    static void DescribeFields(Engine::Fields<PrefabAssetSourceBinder>& fields) {
        fields.Add<&PrefabAssetSourceBinder::_loadOnMainRoot>("_loadOnMainRoot");
    }

    bool _loadOnMainRoot = false;

protected:
    Engine::Node* GetParentTransform() override;
};

}  // namespace Framework::Assets
