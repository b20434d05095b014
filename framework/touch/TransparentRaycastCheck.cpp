#include "framework/touch/TransparentRaycastCheck.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Framework::Touch {

void TransparentRaycastCheck::DescribeFields(Engine::Fields<TransparentRaycastCheck>&) {}

void TransparentRaycastCheck::Start() {
    FindImage();
}

Engine::Image* TransparentRaycastCheck::FindImage() {
    // A raycast may come before Start (the first frame's input runs first).
    if (!_looked) {
        _looked = true;
        _image = GetComponent<Engine::Image>();
    }
    return _image.Get();
}

void TransparentRaycastCheck::StepAside() {
    if (!IsDestroyed()) Engine::Destroy(this);
}

bool TransparentRaycastCheck::IsHit(Engine::Vector2 screenPoint, const Engine::Camera* camera) {
    Engine::Image* image = FindImage();
    if (!image) return true;
    try {
        auto* rect = GetComponent<Engine::RectTransform>();
        Engine::Sprite* sprite = image->GetSprite();
        Engine::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
        if (!rect || !texture || !texture->IsReadable()) {
            StepAside();
            return true;
        }
        Engine::Vector2 local;
        if (!rect->ScreenPointToLocalPoint(screenPoint, camera, local)) return true;
        Engine::Rect area = rect->GetRect();
        if (area.width <= 0 || area.height <= 0) return true;
        Engine::Vector2 pivot = rect->Pivot();
        float u = (local.x + pivot.x * area.width) / area.width;
        float v = (local.y + pivot.y * area.height) / area.height;
        // The sprite may be one cell of an atlas: the point maps into that cell, and
        // the sample stays between the cell's outer pixel centres, so that a
        // neighbouring cell never bleeds into it.
        const Engine::Rect& cell = sprite->TextureRect();
        float x = std::clamp(cell.x + u * cell.width, cell.x + 0.5f, cell.x + cell.width - 0.5f);
        float y = std::clamp(cell.y + v * cell.height, cell.y + 0.5f, cell.y + cell.height - 0.5f);
        Engine::Color color = texture->GetPixelBilinear(x / static_cast<float>(texture->Width()),
                                                        y / static_cast<float>(texture->Height()));
        return color.a > ALPHA_THRESHOLD;
    } catch (const std::exception& error) {
        Engine::Log::Warning("{} cannot read its picture, every point hits: {}", GetNode()->Path(),
                             error.what());
        StepAside();
        return true;
    }
}

}  // namespace Framework::Touch
