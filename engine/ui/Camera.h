#pragma once
// The orthographic view of the scene: a camera looks along its node's forward
// axis and shows `OrthographicSize` scene units above and below its centre, as
// wide as the screen's aspect asks. The main camera is the first one enabled.
//   Vector3 screen = Camera::Main()->WorldToScreenPoint(node->Position());
// Screen points are pixels from the BOTTOM-LEFT corner of the screen, y up.
// Helpers that take a `const Camera*` treat null as the screen itself: an
// interface mapped straight onto pixels, where one world unit is one pixel.
#include "engine/core/Math3D.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera : public Component {
    ENGINE_TYPE(Camera, Component)

public:
    static void DescribeFields(Fields<Camera>& fields);

    // The first camera enabled that still is, or null.
    static Camera* Main();

    // Half the visible height in scene units. Throws ArgumentError unless positive.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Scene units per screen pixel.
    float UnitsPerPixel() const;

    // x, y in screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera of the point wanted.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Starts on the camera's plane under the screen point and looks forward.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The same conversions where null means the screen itself (see above).
    static Vector3 WorldToScreen(const Camera* camera, Vector3 world);
    static Vector3 ScreenToWorld(const Camera* camera, Vector2 screen, float distance = 0);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4x4 ViewToWorld() const;

    float _orthographicSize = 5;
};

}  // namespace Engine
