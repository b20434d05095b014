/*
 * Turns a graphic into screen triangles and answers pointer hits on it. Draw builds the mesh in
 * node space, lets the modifiers on the node change it, and passes it to the context, which
 * projects it through the canvas camera, applies the group alpha and the material hook, and calls
 * the renderer. Hit tests check the rectangle first and then the filters on the node.
 */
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
    // Outlives the context (one is made per drawn frame), so steady frames reuse its storage.
    static thread_local std::vector<Vertex> scratch;
    scratch.clear();
    scratch.reserve(mesh.vertices.size());
    for (const UiVertex& vertex : mesh.vertices) {
        Vector3 screen = Camera::WorldToScreen(_camera, toWorld.MultiplyPoint(vertex.position));
        Color32 color = vertex.color;
        // Rounds to nearest instead of truncating: 255 at alpha 0.5 gives 128.
        if (_alpha < 1) color.a = static_cast<uint8_t>(std::lround(static_cast<float>(color.a) * _alpha));
        scratch.push_back({{SnapNearWholePixel(screen.x), SnapNearWholePixel(screen.y)}, color, vertex.uv});
    }
    // The hook sees the shared scratch buffer, so it must not keep the span or call Submit itself.
    if (material && _materialHook) texture = _materialHook(_renderer, *material, texture, scratch);
    // Vertices were copied one for one and in order, so the mesh's indices still fit.
    _renderer.DrawTriangles(texture, scratch, mesh.indices);
}

void Graphic::DescribeFields(Fields<Graphic>& fields) {
    fields.Add<&Graphic::_color>("_color")
        .Add<&Graphic::_material>("_material")
        .Add<&Graphic::_raycastTarget>("_raycastTarget");
}

RectTransform* Graphic::GetRectTransform() const {
    // The cast is valid because only the assignment below fills this reference. While no rectangle
    // is found it stays null and each call looks again.
    if (Component* cached = _rectTransform.Get()) return static_cast<RectTransform*>(cached);
    RectTransform* rect = GetComponent<RectTransform>();
    _rectTransform = rect;
    return rect;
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
    bool hit = true;
    GetNode()->ForEachComponent<IHitFilter>([&](IHitFilter* filter) {
        auto* component = dynamic_cast<Component*>(filter);
        // The visit cannot be stopped early, so once one filter refuses, the later ones are
        // skipped here.
        if (!hit || (component && !component->IsActiveAndEnabled())) return;
        hit = filter->IsHit(screenPoint, camera);
    });
    return hit;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    // The mesh is reused, so old content must go first; without a rectangle it stays empty and
    // Submit skips it.
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Rect area = rect->GetRect();
    mesh.AddQuad(area.Min(), area.Max(), VertexColor(), Rect(0, 0, 1, 1));
}

const UiMesh& Graphic::BuildMesh() {
    PopulateMesh(_mesh);
    // Each modifier sees the result of those visited before it. The returned reference holds this
    // content only until the next build.
    GetNode()->ForEachComponent<IMeshModifier>([&](IMeshModifier* modifier) {
        auto* component = dynamic_cast<Component*>(modifier);
        if (component && !component->IsActiveAndEnabled()) return;
        modifier->ModifyMesh(_mesh);
    });
    return _mesh;
}

void Graphic::Draw(UiDrawContext& context) {
    context.Submit(*GetNode(), BuildMesh(), MainTexture(), MaterialForRendering());
}

}  // namespace Engine
