#pragma once
// Where the making of a sorting level's phase stands: nothing yet, a phase
// being made, its items made, every item of the phase used up.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Game::Levels {

enum class ItemsStatuses : int32_t { None = 0, CreatingNew = 1, NewItemsCreated = 2, AllItemsDepleted = 3 };

}  // namespace Game::Levels

ENGINE_ENUM(Game::Levels::ItemsStatuses, None, CreatingNew, NewItemsCreated, AllItemsDepleted)
