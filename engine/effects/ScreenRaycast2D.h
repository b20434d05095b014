#pragma once
// The 2D hit test under a point of the screen: a ray from the camera through
// the point, and every collider it passes, nearest first.
//   for (const RaycastHit2D& hit : ScreenRaycast2D::HitsAt(pointer)) { ... hit.node ... }
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

class Camera;

class ScreenRaycast2D {
public:
    // Through the main camera; no hits without one.
    static std::vector<RaycastHit2D> HitsAt(Vector2 screenPoint);
    // Screen points are pixels from the bottom-left corner; no hits without a camera.
    static std::vector<RaycastHit2D> HitsAt(Vector2 screenPoint, const Camera* camera);
};

}  // namespace Engine
