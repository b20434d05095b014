/*
 * Moves the flagged edges of the node's rectangle outward by the safe-area margins from
 * ScreenSizeHelper. Awake finds the rectangle, registers Apply for resizes and runs it once;
 * LateUpdate repeats it when the parent's world scale differs from the stored one, and OnDestroy
 * unregisters it.
 */
#include "framework/display/SafeAreaExtender.h"

#include "engine/scene/Node.h"
#include "framework/display/DisplayScale.h"
#include "framework/display/ScreenSizeHelper.h"

namespace Framework::Display {

void SafeAreaExtender::DescribeFields(Engine::Fields<SafeAreaExtender>& fields) {
    fields.Add<&SafeAreaExtender::_extendTop>("_extendTop")
        .Add<&SafeAreaExtender::_extendBottom>("_extendBottom")
        .Add<&SafeAreaExtender::_extendLeft>("_extendLeft")
        .Add<&SafeAreaExtender::_extendRight>("_extendRight");
}

void SafeAreaExtender::Awake() {
    _rectTransform = GetNode()->GetComponent<Engine::RectTransform>();
    ScreenSizeHelper::SetResizeDelegate(Engine::Delegate<void()>::Bind<&SafeAreaExtender::Apply>(this), true);
    Apply();
}

void SafeAreaExtender::LateUpdate() {
    if (ParentWorldScale(*GetNode()) != _appliedScale) Apply();
}

void SafeAreaExtender::OnDestroy() {
    ScreenSizeHelper::SetResizeDelegate(Engine::Delegate<void()>::Bind<&SafeAreaExtender::Apply>(this),
                                        false);
}

void SafeAreaExtender::Apply() {
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    const Engine::Vector2 scale = ParentWorldScale(*GetNode());
    _appliedScale = scale;
    const SafeArea& area = ScreenSizeHelper::SafeArea();
    // Both offsets start from their present values, so an edge without a flag stays where it is.
    Engine::Vector2 offsetMin = rect->OffsetMin();
    Engine::Vector2 offsetMax = rect->OffsetMax();
    if (_extendTop) offsetMax.y = area.TopMargin / scale.y;
    // Outward is negative for the minimum corner and positive for the maximum: a BottomMargin of
    // 22 under a parent scale of 0.5 gives -44, and a TopMargin of 22 gives +44.
    if (_extendBottom) offsetMin.y = -area.BottomMargin / scale.y;
    if (_extendLeft) offsetMin.x = -area.LeftMargin / scale.x;
    if (_extendRight) offsetMax.x = area.RightMargin / scale.x;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

}  // namespace Framework::Display
