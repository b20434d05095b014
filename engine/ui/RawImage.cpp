/*
 * Draws a chosen part of a texture as one quad over the node's rectangle, and can size that
 * rectangle to the part's pixels.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::DescribeFields(Fields<RawImage>& fields) {
    fields.Add<&RawImage::_texture>("_texture").Add<&RawImage::_uvRect>("_uvRect");
}

Vector2 RawImage::NativeSize() const {
    const TextureBase* texture = GetTexture();
    if (!texture) return {};
    // Rounded to whole pixels: a width of 333 with a uv width of 0.5 gives 167.
    return {std::round(static_cast<float>(texture->Width()) * _uvRect.width),
            std::round(static_cast<float>(texture->Height()) * _uvRect.height)};
}

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    // The texture is checked here too, because NativeSize returns a default Vector2 without one
    // and would overwrite the rectangle's size.
    if (rect && GetTexture()) rect->SetSize(NativeSize());
}

void RawImage::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Rect area = rect->GetRect();
    mesh.AddQuad(area.Min(), area.Max(), VertexColor(), _uvRect);
}

}  // namespace Engine
