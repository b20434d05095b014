/*
 * Toggles a node by its own flag, so one hidden only through a parent still counts as active.
 */
#include "framework/utils/GameObjectExtension.h"

#include "engine/scene/Node.h"

namespace Framework::Utils {

void GameObjectExtension::SetSafeActive(Engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}

}  // namespace Framework::Utils
