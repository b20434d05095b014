/*
 * Fits the node's rectangle to the measurements held by ScreenSizeHelper. Awake registers Apply
 * for resizes and runs it once, LateUpdate runs it again when the parent's world scale differs
 * from the one last used, and OnDestroy takes the registration back.
 */
#include "framework/display/RectTransformScreenResize.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/DisplayScale.h"
#include "framework/display/ScreenSizeHelper.h"

namespace Framework::Display {

void RectTransformScreenResize::DescribeFields(Engine::Fields<RectTransformScreenResize>& fields) {
    fields.Add<&RectTransformScreenResize::_ignoreSafeArea>("_ignoreSafeArea")
        .Add<&RectTransformScreenResize::_ignoreWidth>("_ignoreWidth")
        .Add<&RectTransformScreenResize::_ignoreHeight>("_ignoreHeight");
}

void RectTransformScreenResize::Awake() {
    ScreenSizeHelper::SetResizeDelegate(
        Engine::Delegate<void()>::Bind<&RectTransformScreenResize::Apply>(this), true);
    Apply();
}

void RectTransformScreenResize::LateUpdate() {
    if (ParentWorldScale(*GetNode()) != _appliedScale) Apply();
}

void RectTransformScreenResize::OnDestroy() {
    // The delegate points at this object, so it has to leave the shared event before the object is
    // gone.
    ScreenSizeHelper::SetResizeDelegate(
        Engine::Delegate<void()>::Bind<&RectTransformScreenResize::Apply>(this), false);
}

void RectTransformScreenResize::Apply() {
    auto* rect = GetNode()->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const Engine::Vector2 scale = ParentWorldScale(*GetNode());
    _appliedScale = scale;
    // Starting from the present size means an ignored axis is written back unchanged.
    Engine::Vector2 size = rect->Size();
    if (_ignoreSafeArea) {
        if (!_ignoreWidth) size.x = ScreenSizeHelper::Width() / scale.x;
        if (!_ignoreHeight) size.y = ScreenSizeHelper::Height() / scale.y;
    } else {
        const SafeArea& area = ScreenSizeHelper::SafeArea();
        if (!_ignoreWidth) size.x = area.Width / scale.x;
        if (!_ignoreHeight) size.y = area.Height / scale.y;
        // Half the difference between opposite margins shifts the centre: 40 on the left and 0 on
        // the right give x = 20, while 25 and 0 give 12, because the fraction is cut toward zero.
        const float x = std::trunc(area.LeftMargin * 0.5f - area.RightMargin * 0.5f);
        const float y = std::trunc(area.BottomMargin * 0.5f - area.TopMargin * 0.5f);
        GetNode()->SetLocalPosition({x / scale.x, y / scale.y, 0});
    }
    rect->SetSize(size);
}

}  // namespace Framework::Display
