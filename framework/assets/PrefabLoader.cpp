/*
 * Makes one instance of the template under the node, activates it and has the node's tint applied
 * again.
 */
#include "framework/assets/PrefabLoader.h"

#include "framework/display/ColorMultiplier.h"
#include "framework/utils/TransformExtension.h"

namespace Framework::Assets {

void PrefabLoader::Init() {
    if (!_prefab) return;
    Engine::Node* node = GetNode();
    // Must come before Instantiate, or the new instance would be cleared along with the old
    // children.
    if (_deleteChildren) Utils::TransformExtension::Clear(node);
    Engine::Node* made = Engine::Instantiate(_prefab, node);
    _loadedPrefab = made;
    if (!made) return;
    made->SetActive(true);
    ReapplyColorMultiplier(*node);
}

void PrefabLoader::ReapplyColorMultiplier(Engine::Node& node) {
    if (auto* multiplier = node.GetComponent<Display::ColorMultiplier>()) {
        multiplier->SetColor(multiplier->GetColor());
    }
}

}  // namespace Framework::Assets
