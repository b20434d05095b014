/*
 * Scrolls a list sideways until this node is centred. Invoke works out the world x the content
 * must reach, sets up a tween for it and starts the Glide routine, which advances the tween once
 * per frame and holds the content within its limits. Both share one tweener and one routine
 * handle.
 */
#include "framework/tweens/SetParentScrollerToThisPosition.h"

#include <algorithm>
#include <array>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {

SetParentScrollerToThisPosition::SetParentScrollerToThisPosition() {
    // The pointer starts out empty and is dereferenced on the next line, so the observable has to
    // be added first.
    AddObservable("_invoke", _invoke);
    _invoke->Set(Engine::Delegate<void()>::Bind<&SetParentScrollerToThisPosition::Invoke>(this));
}

void SetParentScrollerToThisPosition::OnDestroy() {
    StopRoutine(_glide);
}

void SetParentScrollerToThisPosition::Invoke() {
    if (!_scrollRect) _scrollRect = GetComponentInParent<Engine::ScrollRect>();
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    Engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!content || !viewport) return;
    // The tweener is kept between glides and rebuilt only when the scroll view's content is a
    // different node.
    if (!_tweener || _tweener->Transform() != content->GetNode()) {
        _tweener = std::make_unique<TweenerManager>(content->GetNode());
    }
    // The old routine must end before a new tween starts, or two routines would advance the same
    // tweener.
    StopRoutine(_glide);
    _tweener->StopTween(false);
    // The viewport's middle in the world, measured from its corners so that its
    // pivot and the canvas scale do not matter.
    std::array<Engine::Vector3, 4> corners = viewport->WorldCorners();
    float viewportCenter = (corners[0].x + corners[2].x) * 0.5f;
    // The content moves by the distance from this node to the centre: with the centre at 500,
    // content at 100 and the node at 800, the target is -200, a shift of -300.
    float target = viewportCenter + content->GetNode()->Position().x - GetNode()->Position().x;
    TweenerExtensionTransform::MoveToWorldX(*_tweener, target);
    _tweener->Tween(DURATION, 0);
    _glide = StartRoutine(Glide());
}

Engine::Routine SetParentScrollerToThisPosition::Glide() {
    while (_tweener->IsTweening()) {
        _tweener->Update();
        Engine::ScrollRect* scroll = _scrollRect.Get();
        Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
        Engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
        if (!content || !viewport) {
            _tweener->StopTween(false);
            break;
        }
        Engine::Node* node = content->GetNode();
        Engine::Vector3 position = node->LocalPosition();
        // A viewport 400 wide over content 1000 wide allows x from -600 to 0; content narrower
        // than the viewport gives 0 for both limits and stays put.
        float lowest = std::min(0.0f, viewport->GetRect().width - content->GetRect().width);
        float clamped = std::clamp(position.x, lowest, 0.0f);
        // The check runs after the tween's step and before the wait, so an overshoot is corrected
        // in the same pass.
        if (clamped != position.x) {
            position.x = clamped;
            node->SetLocalPosition(position);
            _tweener->StopTween(true);
            break;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Framework::Tweens
