#pragma once
// A popped balloon of a level's celebration: domain GAME, name
// "celebration_pop", with the world and level ids as decimal texts.
#include <cstdint>

#include "framework/analytics/BaseEvent.h"

namespace Game::Levels {

class CelebrationPopEvent : public Framework::Analytics::BaseEvent {
public:
    CelebrationPopEvent(int32_t worldId, int32_t levelId);
};

}  // namespace Game::Levels
