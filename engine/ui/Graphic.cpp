#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// The renderer rasterises from positions cut to whole pixels, so float noise of
// a camera's projection (15.99999 for 16) would move an edge by a pixel.
float SnapNearWholePixel(float value) {
    float whole = std::round(value);
    return std::fabs(value - whole) < 1e-3f ? whole : value;
}
}  // namespace

void UiDrawContext::Submit(const Node& node, const UiMesh& mesh, const TextureBase* texture,
                           const Object* material) {
    if (mesh.Empty() || _alpha <= 0) return;
    const Matrix4x4& toWorld = node.LocalToWorldMatrix();
    _scratch.clear();
    _scratch.reserve(mesh.vertices.size());
    for (const UiVertex& vertex : mesh.vertices) {
        Vector3 screen = Camera::WorldToScreen(_camera, toWorld.MultiplyPoint(vertex.position));
        Color32 color = vertex.color;
        if (_alpha < 1) color.a = static_cast<uint8_t>(color.a * _alpha + 0.5f);
        _scratch.push_back({{SnapNearWholePixel(screen.x), SnapNearWholePixel(screen.y)}, color, vertex.uv});
    }
    if (material && _materialHook) texture = _materialHook(_renderer, *material, texture, _scratch);
    _renderer.DrawTriangles(texture, _scratch, mesh.indices);
}

void Graphic::DescribeFields(Fields<Graphic>& fields) {
    fields.Add<&Graphic::_color>("_color")
        .Add<&Graphic::_material>("_material")
        .Add<&Graphic::_raycastTarget>("_raycastTarget");
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    for (Node* node = GetNode(); node; node = node->Parent()) {
        for (Canvas* canvas : node->GetComponents<Canvas>()) {
            if (canvas->Enabled()) return canvas;
        }
    }
    return nullptr;
}

bool Graphic::HitTest(Vector2 screenPoint, const Camera* camera) {
    const RectTransform* rect = GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(screenPoint, camera)) return false;
    for (IHitFilter* filter : GetNode()->GetComponents<IHitFilter>()) {
        auto* component = dynamic_cast<Component*>(filter);
        if (component && !component->IsActiveAndEnabled()) continue;
        if (!filter->IsHit(screenPoint, camera)) return false;
    }
    return true;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Rect area = rect->GetRect();
    mesh.AddQuad(area.Min(), area.Max(), VertexColor(), Rect(0, 0, 1, 1));
}

void Graphic::Draw(UiDrawContext& context) {
    PopulateMesh(_mesh);
    for (IMeshModifier* modifier : GetNode()->GetComponents<IMeshModifier>()) {
        auto* component = dynamic_cast<Component*>(modifier);
        if (component && !component->IsActiveAndEnabled()) continue;
        modifier->ModifyMesh(_mesh);
    }
    context.Submit(*GetNode(), _mesh, MainTexture(), MaterialForRendering());
}

}  // namespace Engine
