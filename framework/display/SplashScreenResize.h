#pragma once
// Sizes the splash picture to cover the screen in any orientation: twice the
// visible height in portrait, twice the visible width in landscape, framed like
// the main camera on tall screens. It shows opaque white, and the screen is
// measured again when the splash starts and when it goes.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Camera.h"

namespace Framework::Display {

class SplashScreenResize : public Engine::Component {
    ENGINE_TYPE(SplashScreenResize, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<SplashScreenResize>& fields);

    // The rectangle size for a camera of orthographic size `orthographicSize`
    // on a screen of `aspect` (pixel width / height).
    static Engine::Vector2 CoverSize(float orthographicSize, float aspect);

    Engine::Ref<Engine::Camera> _mainCamera;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Framework::Display
