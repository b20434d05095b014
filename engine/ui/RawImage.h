#pragma once
// An interface picture straight from a texture (a downloaded picture, a render
// target), showing the part `uvRect` names, stretched over the node's rectangle.
//   raw->SetTexture(photo);  raw->SetUvRect(Rect(0, 0, 0.5f, 1));  // left half
#include "engine/render/TextureBase.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
    ENGINE_TYPE(RawImage, Graphic)

public:
    static void DescribeFields(Fields<RawImage>& fields);

    TextureBase* GetTexture() const { return _texture.Get(); }
    void SetTexture(TextureBase* texture) { _texture = texture; }
    // In texture coordinates (0..1, v = 0 at the bottom).
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uvRect) { _uvRect = uvRect; }

    // The texture's size in pixels times the uv rectangle's size.
    Vector2 NativeSize() const;
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;
    const TextureBase* MainTexture() const override { return GetTexture(); }

private:
    Ref<TextureBase> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
