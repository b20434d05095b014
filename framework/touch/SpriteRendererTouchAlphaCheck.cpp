/*
 * Decides by pixel alpha which TouchManager takes a touch. GetHitTouchManager first tests this
 * node's own sprite at the manager's current local position. Only if that point is transparent
 * does it cast a ray from the main camera and walk the hits, asking each hit node's own check, if
 * it has one, the same question.
 */
#include "framework/touch/SpriteRendererTouchAlphaCheck.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"

namespace Framework::Touch {

void SpriteRendererTouchAlphaCheck::DescribeFields(Engine::Fields<SpriteRendererTouchAlphaCheck>&) {}

void SpriteRendererTouchAlphaCheck::Start() {
    FindRenderer();
}

Engine::SpriteRenderer* SpriteRendererTouchAlphaCheck::FindRenderer() {
    // The lookup runs once, even when it finds nothing, so a renderer added after the first call
    // is not picked up.
    if (!_looked) {
        _looked = true;
        _renderer = GetComponent<Engine::SpriteRenderer>();
    }
    return _renderer.Get();
}

bool SpriteRendererTouchAlphaCheck::IsAlphaPixel(Engine::Vector2 localPosition) {
    Engine::SpriteRenderer* renderer = FindRenderer();
    Engine::Sprite* sprite = renderer ? renderer->GetSprite() : nullptr;
    Engine::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture) return false;
    if (!texture->IsReadable()) {
        // Warns once per component, since this test can run on each touch.
        if (!_unreadableWarned) {
            _unreadableWarned = true;
            Engine::Log::Warning("{}: the sprite's picture cannot be read, every point counts as opaque",
                                 GetNode()->Path());
        }
        return false;
    }
    // The sprite is a rectangle of its texture (maybe an atlas cell) with its pivot
    // on the node's origin.
    const Engine::Rect& rect = sprite->TextureRect();
    // Local units become texture pixels. With 100 pixels per unit, pivot (50, 50) and a cell at
    // (200, 0), local (0.1, 0) gives x = 200 + 10 + 50 = 260 and y = 50.
    Engine::Vector2 pivot = sprite->Pivot();
    float x = rect.x + localPosition.x * sprite->PixelsPerUnit() + pivot.x;
    float y = rect.y + localPosition.y * sprite->PixelsPerUnit() + pivot.y;
    // Must come before GetPixel: in an atlas, a point outside the cell would read a neighbouring
    // sprite.
    if (x < rect.x || y < rect.y || x >= rect.x + rect.width || y >= rect.y + rect.height) return true;
    Engine::Color32 pixel =
        texture->GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // Alpha 50 gives about 0.196 and counts as transparent; 51 gives 0.2 and counts as opaque.
    return static_cast<float>(pixel.a) / 255.0f < ALPHA_THRESHOLD;
}

TouchManager* SpriteRendererTouchAlphaCheck::GetHitTouchManager(TouchManager* touchManager) {
    if (!touchManager) return nullptr;
    if (!IsAlphaPixel(touchManager->currentLocalTouchPosition)) return touchManager;

    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return nullptr;
    // The manager holds no event after a cancelled touch, so the input source's mouse position
    // stands in.
    Engine::Vector2 pointer = touchManager->currentPointerEventData
                                  ? touchManager->currentPointerEventData->position
                                  : ExtendedStandaloneInputModule::Input().MousePosition();
    for (const Engine::RaycastHit2D& hit :
         Engine::Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(pointer))) {
        Engine::Node* node = hit.node;
        if (!node || node == GetNode()) continue;
        auto* manager = node->GetComponentInParent<TouchManager>();
        // A hit without a manager on its node or above does not block the search; the ones behind
        // it are still tried.
        if (!manager) continue;
        auto* check = node->GetComponent<SpriteRendererTouchAlphaCheck>();
        // A node without its own alpha check is taken as opaque over its whole collider.
        if (!check) return manager;
        // The hit point has only x and y, so the node's own depth completes it before the change
        // to local space.
        Engine::Vector3 local = node->InverseTransformPoint({hit.point.x, hit.point.y, node->Position().z});
        if (!check->IsAlphaPixel({local.x, local.y})) return manager;
    }
    return nullptr;
}

}  // namespace Framework::Touch
