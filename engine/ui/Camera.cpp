/*
 * Tracks the enabled cameras and converts points between world, screen and viewport space for an
 * orthographic view. The conversions share one view matrix without scale and one units-per-pixel
 * ratio, both worked out afresh on each call, so a resize or a moved node shows at once. Viewport
 * conversions are built on the screen ones. The camera list is shared by all cameras, changed by
 * enabling and disabling, and has no lock.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {
// Cameras in the order they were enabled; the first live one is the main camera.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::DescribeFields(Fields<Camera>& fields) {
    fields.Add<&Camera::_orthographicSize>("_orthographicSize");
}

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    // Entries whose camera is gone are dropped first, so the front entry can be returned without a
    // further check.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera.IsNull(); });
    return cameras.empty() ? nullptr : cameras.front().Get();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // A camera that is enabled again joins at the back, so switching the main camera off and on
    // hands its role to the next in the list.
    std::erase_if(cameras,
                  [this](const Ref<Camera>& camera) { return camera.IsNull() || camera.Get() == this; });
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negated test so that NaN is rejected too; `size <= 0` would let it through.
    if (!(size > 0))
        throw ArgumentError("Camera orthographic size must be positive, got " + std::to_string(size));
    _orthographicSize = size;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()) : 1.0f;
}
float Camera::UnitsPerPixel() const {
    // The size is half the visible height, hence the doubling: size 5 on a screen 1000 pixels high
    // gives 0.01. Zero stands for a screen without height, which WorldToScreenPoint checks before
    // dividing.
    return PixelHeight() > 0 ? 2 * _orthographicSize / static_cast<float>(PixelHeight()) : 0.0f;
}

Matrix4x4 Camera::ViewToWorld() const {
    // Scale is left out on purpose: a camera's node scale does not zoom it.
    Node* node = GetNode();
    if (!node) return Matrix4x4();
    return Matrix4x4::TRS(node->Position(), node->Rotation(), Vector3::One());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // The camera's centre maps to the middle of the screen. At 0.01 units per pixel and 1000
    // pixels of width, a view x of 1 lands at 100 + 500 = 600.
    Vector3 view = ViewToWorld().InverseAffine().MultiplyPoint(world);
    float unitsPerPixel = UnitsPerPixel();
    if (unitsPerPixel <= 0) return {0, 0, view.z};
    return {view.x / unitsPerPixel + static_cast<float>(PixelWidth()) * 0.5f,
            view.y / unitsPerPixel + static_cast<float>(PixelHeight()) * 0.5f, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float unitsPerPixel = UnitsPerPixel();
    Vector3 view{(screen.x - static_cast<float>(PixelWidth()) * 0.5f) * unitsPerPixel,
                 (screen.y - static_cast<float>(PixelHeight()) * 0.5f) * unitsPerPixel, screen.z};
    return ViewToWorld().MultiplyPoint(view);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 screen = WorldToScreenPoint(world);
    // At least 1, so a screen without size does not cause a division by zero.
    float width = static_cast<float>(std::max(PixelWidth(), 1));
    float height = static_cast<float>(std::max(PixelHeight(), 1));
    return {screen.x / width, screen.y / height, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(PixelWidth()),
                               viewport.y * static_cast<float>(PixelHeight()), viewport.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    Node* node = GetNode();
    Vector3 forward = node ? node->Rotation() * Vector3(0, 0, 1) : Vector3(0, 0, 1);
    float length = forward.Length();
    // Normalised so that distances along the ray are in scene units; a rotation that yields a zero
    // vector falls back to +z.
    return {origin, length > 0 ? forward / length : Vector3(0, 0, 1)};
}

Vector3 Camera::WorldToScreen(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vector3 Camera::ScreenToWorld(const Camera* camera, Vector2 screen, float distance) {
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, distance})
                  : Vector3(screen.x, screen.y, distance);
}

}  // namespace Engine
