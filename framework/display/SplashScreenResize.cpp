/*
 * Sizes the splash image once, in Awake, from the camera and the screen's pixels, so that it
 * covers the view. Start and OnDestroy then have the shared helper measure the screen again.
 */
#include "framework/display/SplashScreenResize.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/display/ScreenSizeHelper.h"

namespace Framework::Display {

void SplashScreenResize::DescribeFields(Engine::Fields<SplashScreenResize>& fields) {
    fields.Add<&SplashScreenResize::_mainCamera>("_mainCamera");
}

// The view is 2a high, with `a` enlarged on tall screens. Size 5 at aspect 0.5 gives a = 5.625 and
// c = 6, so 6 by 22.5, twice the visible height; at aspect 2 it gives 40 by 10, twice the visible
// width.
Engine::Vector2 SplashScreenResize::CoverSize(float orthographicSize, float aspect) {
    float a = orthographicSize;
    if (aspect > 0 && aspect < ScreenSizeHelper::TALL_ASPECT)
        a = a * ScreenSizeHelper::REFERENCE_ASPECT / aspect;
    const float c = std::ceil(aspect * 2 * a);
    return aspect < 1 ? Engine::Vector2{c, 4 * a} : Engine::Vector2{2 * c, 2 * a};
}

void SplashScreenResize::Awake() {
    if (auto* graphic = GetNode()->GetComponent<Engine::Graphic>())
        graphic->SetColor(Engine::Color(1, 1, 1, 1));
    const Engine::Camera* camera = _mainCamera.Get();
    const int height = Engine::Screen::Height();
    if (!camera || height <= 0) return;
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height);
    if (auto* rect = GetNode()->GetComponent<Engine::RectTransform>()) {
        rect->SetSize(CoverSize(camera->OrthographicSize(), aspect));
    }
}

void SplashScreenResize::Start() {
    ScreenSizeHelper::CheckIfScreenResized();
}

void SplashScreenResize::OnDestroy() {
    ScreenSizeHelper::CheckIfScreenResized();
}

}  // namespace Framework::Display
