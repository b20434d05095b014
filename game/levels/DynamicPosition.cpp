/*
 * Hands out a container's drop points in order. The counter moves on only when a point is given;
 * an index past the end or an empty slot leaves it unchanged.
 */
#include "game/levels/DynamicPosition.h"

#include <cstddef>

#include "engine/core/Log.h"

namespace Game::Levels {

Engine::Vector3 DynamicPosition::GetNextPosition() {
    const auto index = static_cast<size_t>(_n);
    if (index >= _positions.size() || !_positions[index]) {
        Engine::Log::Error("[Levels] {} has no drop point {} (it has {}); the item goes to its centre",
                           GetNode()->Path(), _n, _positions.size());
        return GetNode()->Position();
    }
    ++_n;
    return _positions[index]->Position();
}

}  // namespace Game::Levels
