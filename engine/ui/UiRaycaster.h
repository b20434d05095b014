#pragma once
// Finds the interface graphics under a screen point, topmost first, for the
// event system that routes pointer events. Screen pixels have their origin at
// the BOTTOM-LEFT corner of the screen with y going up (the Renderer's convention).
//   for (const RaycastResult& hit : UiRaycaster::RaycastAll(scene, pointerPixel)) { ... }
// A graphic counts as hit when its node is active, it is enabled and a raycast
// target, every enclosing group blocks raycasts, the point lies inside its
// rectangle and inside every enclosing RectMask, and every hit filter on its
// node (IHitFilter) accepts the point.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace Engine {

class Graphic;
class Node;
class Scene;

class UiRaycaster {
public:
    // Every hit, topmost (drawn last) first.
    static std::vector<RaycastResult> RaycastAll(Scene& scene, Vector2 screenPixel);
};

}  // namespace Engine
