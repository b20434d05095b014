/*
 * Deals the children's positions out again among them, leaving their order under the parent
 * unchanged.
 */
#include "game/levels/TransformChildrenPositionRandomizer.h"

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "framework/utils/ListExtensions.h"

namespace Game::Levels {

void TransformChildrenPositionRandomizer::Awake() {
    Engine::Node* node = GetNode();
    std::vector<Engine::Vector3> positions;
    positions.reserve(node->ChildCount());
    // All positions are read before any is written; otherwise a child already moved would pass on
    // its new place.
    for (const auto& child : node->Children()) positions.push_back(child->Position());
    Framework::Utils::ListExtensions::Shuffle(positions);
    for (size_t i = 0; i < positions.size(); ++i) node->Child(i)->SetPosition(positions[i]);
}

}  // namespace Game::Levels
