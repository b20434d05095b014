/*
 * Validates a rectangle of a texture once, when the sprite is made, then derives texture
 * coordinates and bounds in units from the stored values on request. Bounds divides by the scale
 * untested, because Create refuses unusable scales and the default is 100. UvRect looks the
 * texture up at each call, since it may be gone by then.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Error.h"

namespace Engine {

std::unique_ptr<Sprite> Sprite::Create(const Ref<Texture>& texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    Texture* picture = texture.Get();
    if (!picture) throw ArgumentError("Sprite needs a texture");
    // Stated as what must hold, so a NaN in the rectangle fails a comparison and is refused.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        rect.xMax() <= static_cast<float>(picture->Width()) &&
                        rect.yMax() <= static_cast<float>(picture->Height());
    if (!inside) {
        throw ArgumentError(fmt::format("Sprite rectangle ({}, {}, {}, {}) is outside texture '{}' of {}x{}",
                                        rect.x, rect.y, rect.width, rect.height, picture->Name(),
                                        picture->Width(), picture->Height()));
    }
    // The negated comparison catches NaN as well as zero and negatives; infinity needs the second
    // test.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        throw ArgumentError(fmt::format("Sprite pixels per unit must be positive, not {}", pixelsPerUnit));
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->_texture = texture;
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::UvRect() const {
    const Texture* picture = _texture.Get();
    if (!picture || picture->Width() == 0 || picture->Height() == 0) return {};
    const float width = static_cast<float>(picture->Width());
    const float height = static_cast<float>(picture->Height());
    // A 64x64 rectangle at (64, 0) of a 256x128 texture gives (0.25, 0, 0.25, 0.5).
    return {_rect.x / width, _rect.y / height, _rect.width / width, _rect.height / height};
}

Rect Sprite::Bounds() const {
    const Vector2 pivot = Pivot();
    return {-pivot.x / _pixelsPerUnit, -pivot.y / _pixelsPerUnit, _rect.width / _pixelsPerUnit,
            _rect.height / _pixelsPerUnit};
}

}  // namespace Engine
