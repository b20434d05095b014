#pragma once
// The four steps of every change of place. A selection sets Start; the scene
// content asks for each further step once it has played its part (exit, the
// new content loaded, entry), so the navigation never times a step itself.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Game::Navigation {

enum class TransitionStates : int32_t { Idle = 0, Start = 1, Wait = 2, End = 3 };

}  // namespace Game::Navigation

ENGINE_ENUM(Game::Navigation::TransitionStates, Idle, Start, Wait, End)
