#pragma once
// The world scale of a node's parent in the plane: what scene units are divided
// by to become the node's local units (1, 1 without a parent or under an
// unscaled canvas; a zero axis counts as 1 so nothing divides by zero).
#include "engine/core/Math.h"

namespace Engine {
class Node;
}

namespace Framework::Display {

Engine::Vector2 ParentWorldScale(const Engine::Node& node);

}  // namespace Framework::Display
