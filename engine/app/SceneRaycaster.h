#pragma once
// What the application's event system sees under a screen point: the interface
// hits, topmost first, then the 2D colliders under the main camera's ray,
// nearest first, so world sprites with a collider take pointer events too:
//   InstallInput(scene, display, &SceneRaycaster::RaycastAll);
// A collider hit carries no graphic; its order is -1 (it is not drawn by the interface).
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace Engine {

class Scene;

class SceneRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Scene& scene, Vector2 screenPixel);
    // The collider hits alone (none without a main camera).
    static std::vector<RaycastResult> RaycastColliders(Scene& scene, Vector2 screenPixel);
};

}  // namespace Engine
