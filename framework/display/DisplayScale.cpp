/*
 * Takes x and y of the parent's lossy scale, replacing zeros per axis: (0, 2, 5) gives (1, 2).
 */
#include "framework/display/DisplayScale.h"

#include "engine/scene/Node.h"

namespace Framework::Display {

Engine::Vector2 ParentWorldScale(const Engine::Node& node) {
    const Engine::Node* parent = node.Parent();
    if (!parent) return {1, 1};
    const Engine::Vector3 scale = parent->LossyScale();
    return {scale.x != 0 ? scale.x : 1, scale.y != 0 ? scale.y : 1};
}

}  // namespace Framework::Display
