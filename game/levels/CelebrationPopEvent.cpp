/*
 * Fixes the event's domain and name through the base constructor, then adds both ids as text under
 * their parameter keys.
 */
#include "game/levels/CelebrationPopEvent.h"

#include <string>

#include "framework/analytics/AnalyticsEnums.h"

namespace Game::Levels {

CelebrationPopEvent::CelebrationPopEvent(int32_t worldId, int32_t levelId)
    : BaseEvent(Framework::Analytics::Domain::GAME, "celebration_pop") {
    AddParam("world_id", std::to_string(worldId));
    AddParam("level_id", std::to_string(levelId));
}

}  // namespace Game::Levels
