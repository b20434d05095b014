#pragma once
// A rectangle of a texture (in pixels, possibly one cell of an atlas) with a
// pivot and a scale in pixels per unit: what images and sprite renderers show.
//   auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 100);
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Object {
    ENGINE_TYPE(Sprite, Object)

public:
    Sprite() = default;

    // `rect` is in pixels of `texture` (origin at its bottom-left corner) and must
    // lie inside it; `pivot` is normalised to the rectangle (0.5, 0.5 = centre).
    // Throws ArgumentError for a missing texture, a rectangle outside it or a
    // scale that is not positive.
    static std::unique_ptr<Sprite> Create(const Ref<Texture>& texture, const Rect& rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    // Null once the texture is destroyed.
    Texture* GetTexture() const { return _texture.Get(); }
    const Rect& TextureRect() const { return _rect; }
    // The rectangle as texture coordinates (0..1, v = 0 at the bottom).
    Rect UvRect() const;
    Vector2 NormalizedPivot() const { return _pivot; }
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 Pivot() const { return Vector2::Scale(_pivot, _rect.Size()); }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The size in pixels.
    Vector2 NativeSize() const { return _rect.Size(); }
    // The area covered in units, relative to the pivot.
    Rect Bounds() const;

private:
    Ref<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
};

}  // namespace Engine
