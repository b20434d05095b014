/*
 * Fills the node from the applied state's properties: an optional clearing, then one template,
 * taken from the fixed property or from the observer.
 */
#include "framework/assets/PrefabLoaderStatesBinder.h"

#include "framework/assets/PrefabLoader.h"
#include "framework/utils/TransformExtension.h"

namespace Framework::Assets {

void PrefabLoaderStatesBinder::OnProperties(Properties& properties) {
    Engine::Node* node = GetNode();
    if (IsExposed("DeleteChildren") && properties.DeleteChildren && node->ChildCount() > 0) {
        Utils::TransformExtension::Clear(node);
    }
    if (IsExposed("GameObject")) {
        if (Engine::Node* made = Engine::Instantiate(properties.GameObject, node)) made->SetActive(true);
        // Returns even when nothing was made, so the observer is not read while GameObject is
        // exposed.
        return;
    }
    if (IsExposed("GameObjectObserver")) {
        Engine::TemplateRef observed = properties.GameObjectObserver.GetValue<Engine::TemplateRef>();
        if (Engine::Node* made = Engine::Instantiate(observed, node)) {
            made->SetActive(true);
            PrefabLoader::ReapplyColorMultiplier(*node);
        }
    }
}

}  // namespace Framework::Assets
