/*
 * Fits the rectangle of a root canvas to the screen or to a camera's view. The setters that affect
 * placement store a changed value and then call UpdateCanvas, as do Awake and OnEnable; it derives
 * the scale factor, picks the camera and writes size, position, rotation and scale to the node.
 * Nested canvases leave their node alone. Screen and camera changes are not observed here, so
 * UpdateCanvas has to run again to pick them up.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {
bool Near(float a, float b) {
    // The tolerance is absolute for values up to 1 and relative above: 0.00001 near zero, 0.01
    // around 1000.
    return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
// Compares component by component, so q and -q count as different although they are the same
// rotation; that costs one extra write.
bool Near(const Quaternion& a, const Quaternion& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
}
}  // namespace

void Canvas::DescribeFields(Fields<Canvas>& fields) {
    fields.Add<&Canvas::_renderMode>("_renderMode")
        .Add<&Canvas::_worldCamera>("_worldCamera")
        .Add<&Canvas::_planeDistance>("_planeDistance")
        .Add<&Canvas::_referenceResolution>("_referenceResolution")
        .Add<&Canvas::_matchWidthOrHeight>("_matchWidthOrHeight")
        .Add<&Canvas::_referencePixelsPerUnit>("_referencePixelsPerUnit")
        .Add<&Canvas::_overrideSorting>("_overrideSorting")
        .Add<&Canvas::_sortingOrder>("_sortingOrder")
        .Add<&Canvas::_sortingLayerName>("_sortingLayerName");
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == _renderMode) return;
    _renderMode = mode;
    UpdateCanvas();
}

void Canvas::SetWorldCamera(Camera* camera) {
    if (camera == _worldCamera.Get()) return;
    _worldCamera = camera;
    UpdateCanvas();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // The negated form also rejects NaN.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        throw ArgumentError("Canvas reference resolution must be positive");
    }
    if (resolution == _referenceResolution) return;
    _referenceResolution = resolution;
    UpdateCanvas();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // Clamped before the comparison, so passing 1.5 when the value is already 1 changes nothing.
    match = Mathf::Clamp01(match);
    if (match == _matchWidthOrHeight) return;
    _matchWidthOrHeight = match;
    UpdateCanvas();
}

bool Canvas::IsRootCanvas() const {
    Node* node = GetNode();
    for (Node* above = node ? node->Parent() : nullptr; above; above = above->Parent()) {
        for (Canvas* canvas : above->GetComponents<Canvas>()) {
            // Disabled canvases above are ignored, so enabling or disabling an ancestor can change
            // which canvas is the root.
            if (canvas->Enabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    Node* node = GetNode();
    for (Node* above = node ? node->Parent() : nullptr; above; above = above->Parent()) {
        for (Canvas* canvas : above->GetComponents<Canvas>()) {
            // The walk goes on to the top instead of stopping at the first match, so the highest
            // enabled canvas wins.
            if (canvas->Enabled()) root = canvas;
        }
    }
    return root;
}

float Canvas::ScaleFactor() const {
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    // Guards the logarithms against zero; a scale of 1 also keeps the division in CanvasSize
    // valid.
    if (width <= 0 || height <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    // Blending in log space keeps a 2× wider and 2× shorter screen at scale 1 for match 0.5.
    float logWidth = std::log2(width / _referenceResolution.x);
    float logHeight = std::log2(height / _referenceResolution.y);
    // For a 3840 × 1080 screen and a 1920 × 1080 reference the logs are 1 and 0. Match 1 gives
    // scale 1 and a canvas 3840 units wide; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(_matchWidthOrHeight)));
}

Vector2 Canvas::CanvasSize() const {
    float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

Camera* Canvas::EventCamera() const {
    // Null tells the conversion helpers that world units are pixels, and makes UpdateCanvas keep
    // its pixel placement.
    if (_renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = _worldCamera.Get()) return camera;
    return Camera::Main();
}

RectTransform* Canvas::EnsureRect() {
    Node* node = GetNode();
    if (!node) return nullptr;
    if (auto* rect = node->GetComponent<RectTransform>()) return rect;
    return node->AddComponent<RectTransform>();
}

void Canvas::Awake() {
    UpdateCanvas();
}
void Canvas::OnEnable() {
    UpdateCanvas();
}

void Canvas::UpdateCanvas() {
    Node* node = GetNode();
    if (!node || !IsRootCanvas()) return;
    RectTransform* rect = EnsureRect();
    if (!rect) return;
    float scale = ScaleFactor();
    // Placement for the case without a camera: the centre of the screen, in pixels. The camera
    // branch below replaces it.
    Vector3 position{static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f,
                     0};
    Quaternion rotation = Quaternion::Identity();
    float worldScale = scale;
    if (const Camera* camera = EventCamera(); camera && camera->GetNode() && Screen::Height() > 0) {
        const Node* view = camera->GetNode();
        rotation = view->Rotation();
        position = view->Position() + rotation * Vector3(0, 0, _planeDistance);
        // Units per pixel times pixels per canvas unit. With camera size 5, a screen 2160 pixels
        // high and scale 2 this is 20 / 2160; times 1080 canvas units it gives 10, the full
        // visible height.
        worldScale = 2 * camera->OrthographicSize() * scale / static_cast<float>(Screen::Height());
    }
    // Anchors and pivot are centred because the position computed above is the centre of the view,
    // not a corner.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(CanvasSize());
    // The transform is written only on a real difference, so repeated calls with an unchanged
    // screen and camera leave it untouched.
    if (!Near(node->Position(), position)) node->SetPosition(position);
    if (!Near(node->Rotation(), rotation)) node->SetRotation(rotation);
    Vector3 parentScale = node->Parent() ? node->Parent()->LossyScale() : Vector3::One();
    // The parent's scale is divided out because only a local scale can be set: 2 under a parent
    // scale of 4 becomes 0.5. An axis where the parent is zero keeps the undivided value.
    auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
    Vector3 localScale{divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                       divide(worldScale, parentScale.z)};
    if (!Near(node->LocalScale(), localScale)) node->SetLocalScale(localScale);
}

}  // namespace Engine
