/*
 * Both overloads end in one physics query: the camera turns the point into a ray, and without a
 * camera the list is empty.
 */
#include "engine/effects/ScreenRaycast2D.h"

#include "engine/ui/Camera.h"

namespace Engine {

std::vector<RaycastHit2D> ScreenRaycast2D::HitsAt(Vector2 screenPoint) {
    return HitsAt(screenPoint, Camera::Main());
}

std::vector<RaycastHit2D> ScreenRaycast2D::HitsAt(Vector2 screenPoint, const Camera* camera) {
    if (!camera) return {};
    return Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(screenPoint));
}

}  // namespace Engine
