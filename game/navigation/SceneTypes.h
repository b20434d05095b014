#pragma once
// The kind of place whose content is on screen; analytics log it by its
// lower-case name.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Game::Navigation {

enum class SceneTypes : int32_t { Lobby = 0, World = 1, Level = 2, Coloring = 3 };

}  // namespace Game::Navigation

ENGINE_ENUM(Game::Navigation::SceneTypes, Lobby, World, Level, Coloring)
