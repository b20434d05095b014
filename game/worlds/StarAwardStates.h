#pragma once
// Where a level's star stands: never finished, finished with the star not yet
// shown in the world's scene, or finished and shown. It only moves forward.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Game::Worlds {

enum class StarAwardStates : int32_t { None = 0, Pending = 1, Awarded = 2 };

}  // namespace Game::Worlds

ENGINE_ENUM(Game::Worlds::StarAwardStates, None, Pending, Awarded)
