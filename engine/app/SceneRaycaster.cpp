/*
 * Gathers pointer hits at a screen pixel for one scene from two sources, the interface and the 2D
 * colliders, into a single list.
 */
#include "engine/app/SceneRaycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine {

std::vector<RaycastResult> SceneRaycaster::RaycastColliders(Scene& scene, Vector2 screenPixel) {
    std::vector<RaycastResult> hits;
    Camera* camera = Camera::Main();
    if (!camera) return hits;
    // The hits keep the order in which the physics query returns them; nothing is sorted here.
    for (const RaycastHit2D& hit : Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(screenPixel))) {
        // Colliders of every scene are enabled together; only this scene's count.
        if (!hit.node || hit.node->GetScene() != &scene) continue;
        hits.push_back({hit.node, nullptr, screenPixel, -1});
    }
    return hits;
}

std::vector<RaycastResult> SceneRaycaster::RaycastAll(Scene& scene, Vector2 screenPixel) {
    std::vector<RaycastResult> hits = UiRaycaster::RaycastAll(scene, screenPixel);
    std::vector<RaycastResult> colliders = RaycastColliders(scene, screenPixel);
    // Appending keeps interface hits ahead of colliders, whatever their distance.
    hits.insert(hits.end(), colliders.begin(), colliders.end());
    return hits;
}

}  // namespace Engine
