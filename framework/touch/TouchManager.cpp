/*
 * Runs one touch at a time through the states Down, Up, Click and Idle. OnPointerDown records the
 * start and enters Down, Update then advances the hold timer and the movement, and PointerUp ends
 * the touch for both a real release and a cancel. InvalidateTouch is the cancel path, used by
 * Update after a pointer exit and by OnDisable. Listeners run synchronously inside these steps and
 * may cancel the touch or destroy the node, so the code checks the state again after some of the
 * calls.
 */
#include "framework/touch/TouchManager.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Screen.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"

namespace Framework::Touch {

namespace {
float Length(Engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Returns a reference, not a copy, because InvalidateTouch changes the record in place.
Engine::PointerEventData& PrimaryPointerData() {
    if (ExtendedStandaloneInputModule* module = ExtendedStandaloneInputModule::Instance()) {
        return module->GetPointerEventData(Engine::Input::MOUSE_POINTER_ID);
    }
    // Without a module there is nothing to tell; a scratch record takes the write.
    static Engine::PointerEventData scratch;
    return scratch;
}
}  // namespace

void TouchManager::DescribeFields(Engine::Fields<TouchManager>& fields) {
    fields.Add<&TouchManager::disablePointerExitHandler>("disablePointerExitHandler")
        .Add<&TouchManager::propagateTouchEvent>("propagateTouchEvent")
        .Add<&TouchManager::_movingSensibility>("_movingSensibility")
        .Add<&TouchManager::_doubleTapDeltaTime>("_doubleTapDeltaTime")
        .Add<&TouchManager::lastTouchUpWorldPosition>("lastTouchUpWorldPosition")
        .Add<&TouchManager::initialLocalTouchPosition>("initialLocalTouchPosition")
        .Add<&TouchManager::initialWorldTouchPosition>("initialWorldTouchPosition")
        .Add<&TouchManager::currentLocalTouchPosition>("currentLocalTouchPosition")
        .Add<&TouchManager::currentWorldTouchPosition>("currentWorldTouchPosition")
        .Add<&TouchManager::deltaMovementPosition>("deltaMovementPosition")
        .Add<&TouchManager::travelVector>("travelVector")
        .Add<&TouchManager::lastTimeTouchUp>("lastTimeTouchUp")
        .Add<&TouchManager::isDoubleClick>("isDoubleClick")
        .Add<&TouchManager::timeHolding>("timeHolding")
        .Add<&TouchManager::triggerHoldEventAfterSeconds>("triggerHoldEventAfterSeconds")
        .Add<&TouchManager::isMoving>("isMoving")
        .Add<&TouchManager::_fingerId>("_fingerId")
        .Add<&TouchManager::State, &TouchManager::SetState>("State");
}

void TouchManager::DescribeMethods(Engine::Methods<TouchManager>& methods) {
    methods.Add<&TouchManager::InvalidateTouch>("InvalidateTouch");
}

TouchManager::TouchManager() {
    AddObservable("_state", _state, States::Idle);
}

// Adding a method that is already in the chain moves it to the end. With `add` false the call only
// removes it. The other four setters work the same way on their own chains.
TouchManager& TouchManager::SetTouchDownDelegate(const Callback& method, bool add) {
    _onTouchDownDelegate.Remove(method);
    if (add) _onTouchDownDelegate.Add(method);
    return *this;
}

TouchManager& TouchManager::SetTouchUpDelegate(const Callback& method, bool add) {
    _onTouchUpDelegate.Remove(method);
    if (add) _onTouchUpDelegate.Add(method);
    return *this;
}

TouchManager& TouchManager::SetTouchMoveDelegate(const Callback& method, bool add) {
    _onTouchMoveDelegate.Remove(method);
    if (add) _onTouchMoveDelegate.Add(method);
    return *this;
}

TouchManager& TouchManager::SetTouchHoldDelegate(const Callback& method, bool add) {
    _onTouchHoldDelegate.Remove(method);
    if (add) _onTouchHoldDelegate.Add(method);
    return *this;
}

TouchManager& TouchManager::SetTouchExitDelegate(const Callback& method, bool add) {
    _onTouchExitDelegate.Remove(method);
    if (add) _onTouchExitDelegate.Add(method);
    return *this;
}

Engine::Vector2 TouchManager::GetTouchPosition(int32_t fingerId) {
    Engine::InputSource& input = ExtendedStandaloneInputModule::Input();
    // The mouse position is the starting value and stays when there are no touches or when no
    // finger has the wanted id.
    Engine::Vector2 pixel = input.MousePosition();
    int touches = input.TouchCount();
    if (touches > 0) {
        if (fingerId == -1 || touches == 1) {
            pixel = input.GetTouch(0).position;
        } else {
            for (int i = 0; i < touches; ++i) {
                Engine::Touch touch = input.GetTouch(i);
                if (touch.fingerId == fingerId) {
                    pixel = touch.position;
                    break;
                }
            }
        }
    }
    // Before the screen is measured, scene units are taken to be pixels.
    float width = Display::ScreenSizeHelper::Width();
    float height = Display::ScreenSizeHelper::Height();
    float screenWidth = static_cast<float>(Engine::Screen::Width());
    float screenHeight = static_cast<float>(Engine::Screen::Height());
    if (width <= 0 || height <= 0) {
        width = screenWidth;
        height = screenHeight;
    }
    // Scales pixels to scene units, then moves the origin to the centre. On a 1920 pixel wide
    // screen with a scene width of 960, pixel 1440 gives 1440 / 1920 * 960 - 480 = 240, and pixel
    // 960 gives 0.
    return {pixel.x / screenWidth * width - width * 0.5f, pixel.y / screenHeight * height - height * 0.5f};
}

Engine::Vector2 TouchManager::ToLocal(Engine::Vector2 scenePosition) const {
    Engine::Vector3 local = GetNode()->InverseTransformPoint({scenePosition.x, scenePosition.y, 0});
    return {local.x, local.y};
}

template <class Handler, class Send>
void TouchManager::Propagate(Send&& send) {
    // The engine already served the handlers on this node. The event goes on to
    // the nearest ancestor that handles it, to all its handlers as the engine
    // would deliver it; a manager there that propagates too carries it further.
    for (Engine::Node* node = GetNode()->Parent(); node; node = node->Parent()) {
        // The handlers are gathered before any of them runs, so one that adds or removes
        // components does not disturb the walk over the node's list. Each is checked again just
        // before its call, as an earlier one may have disabled or removed it.
        std::vector<Engine::Ref<Engine::Component>> handlers;
        for (const auto& component : node->Components()) {
            if (component->IsActiveAndEnabled() && Engine::Cast<Handler>(component.get())) {
                handlers.emplace_back(component.get());
            }
        }
        if (handlers.empty()) continue;
        for (const Engine::Ref<Engine::Component>& handler : handlers) {
            Engine::Component* component = handler.Get();
            if (component && component->IsActiveAndEnabled()) send(*Engine::Cast<Handler>(component));
        }
        return;
    }
}

void TouchManager::OnPointerDown(Engine::PointerEventData& data) {
    Engine::InputSource& input = ExtendedStandaloneInputModule::Input();
    // A finger that goes down on a node already held takes over the tracking.
    for (int i = 0, count = input.TouchCount(); i < count; ++i) {
        Engine::Touch touch = input.GetTouch(i);
        // If several fingers began in the same frame, the last one in the list is tracked.
        if (touch.phase == Engine::TouchPhase::Began) _fingerId = touch.fingerId;
    }
    // A second down during a touch changes only the tracked finger; the start position, the hold
    // timer and the flags stay, and the down chain does not run again.
    if (!IsActiveAndEnabled() || State() == States::Down) return;

    isDoubleClick = false;
    currentPointerEventData = data;
    timeHolding = 0;
    _pointerExited = false;
    _holdTriggered = false;

    // Uses the finger id chosen above, so the loop has to come first.
    Engine::Vector2 position = GetTouchPosition(_fingerId);
    _state->Set(States::Down);
    currentWorldTouchPosition = initialWorldTouchPosition = position;
    currentLocalTouchPosition = initialLocalTouchPosition = ToLocal(position);

    TouchDownInteractionEffect();
    // Runs after the positions are filled in, so listeners can read where the touch began.
    InvokeTouchDownDelegate();

    // A listener may have destroyed this component, so that is tested before the event goes to an
    // ancestor.
    if (propagateTouchEvent && !IsDestroyed()) {
        Propagate<Engine::IPointerDownHandler>(
            [&](Engine::IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    }
}

void TouchManager::Update() {
    if (State() != States::Down) return;
    timeHolding += Engine::Time::DeltaTime();
    if (!_holdTriggered && timeHolding >= triggerHoldEventAfterSeconds) {
        // Set before the chain runs, so the hold fires at most once per touch. A listener may end
        // the touch, which is why the state is tested again before any movement is handled.
        _holdTriggered = true;
        _onTouchHoldDelegate.Invoke();
        if (State() != States::Down) return;
    }

    Engine::Vector2 position = GetTouchPosition(_fingerId);
    Engine::Vector2 delta = position - currentWorldTouchPosition;
    if (!isMoving) {
        // Until movement starts, the current position is still the one from the down, so this
        // measures the distance from the start. With `_movingSensibility` 0 a shift of 0.8 units
        // is ignored and one of 1.5 starts the movement.
        if (Length(delta) <= _movingSensibility + 1) return;
        isMoving = true;
        // The first move reports no delta, so content does not jump by the threshold distance;
        // `travelVector` still holds the full way from the start. From then on the move chain runs
        // on each update, even when the finger rests.
        delta = {};
    }
    deltaMovementPosition = delta;
    currentWorldTouchPosition = position;
    currentLocalTouchPosition = ToLocal(position);
    travelVector = position - initialWorldTouchPosition;
    InvokeTouchMoveDelegate();

    // Reached only once the touch is moving. After an exit, a touch 8 units from its start goes
    // on, and one at 11 is cancelled.
    if (_pointerExited && Length(travelVector) > EXIT_CANCEL_DISTANCE) InvalidateTouch();
}

void TouchManager::OnPointerUp(Engine::PointerEventData& data) {
    PointerUp(&data);
}

// A release passes through Up, then Click if it is valid, and ends in Idle. A null `data` means a
// cancel: the up chain does not run, no Click is published and nothing is propagated.
void TouchManager::PointerUp(Engine::PointerEventData* data) {
    if (IsDestroyed() || !GetNode() || !GetNode()->IsAlive()) return;
    if (State() == States::Down) {
        if (data) {
            currentPointerEventData = *data;
        } else {
            currentPointerEventData.reset();
        }
        _state->Set(States::Up);
        isMoving = false;

        // A release that ends a drag is not a click, so it skips the up chain and the double-click
        // timing, though it is still propagated.
        bool validTouch = data && !data->dragging;
        TouchUpInteractionEffect(validTouch);
        if (validTouch) {
            float now = static_cast<float>(Engine::Time::RealtimeSinceStartup());
            isDoubleClick = now - lastTimeTouchUp < _doubleTapDeltaTime;
            // Clearing the time after a double click keeps a third quick click from pairing with
            // the second. With a limit of 0.5, releases at 10.0 and 10.3 make a double click, and
            // one at 10.5 is compared with 0 and counts as single.
            lastTimeTouchUp = isDoubleClick ? 0 : now;
            if (isDoubleClick &&
                Length(lastTouchUpWorldPosition - currentWorldTouchPosition) > DOUBLE_CLICK_DISTANCE) {
                isDoubleClick = false;
                lastTimeTouchUp = 0;
            }
            // `isDoubleClick` is final by now, and `lastTouchUpWorldPosition` still holds the
            // previous click's position while the listeners run. They see the state Up, as Click
            // is set only afterwards.
            InvokeTouchUpDelegate();
            lastTouchUpWorldPosition = currentWorldTouchPosition;
            _state->Set(States::Click);
        }
        if (propagateTouchEvent && data && !IsDestroyed()) {
            Propagate<Engine::IPointerUpHandler>(
                [&](Engine::IPointerUpHandler& handler) { handler.OnPointerUp(*data); });
        }
    }
    _state->Set(States::Idle);
}

void TouchManager::OnPointerExit(Engine::PointerEventData& data) {
    if (!IsActiveAndEnabled() || disablePointerExitHandler) return;
    currentPointerEventData = data;
    _onTouchExitDelegate.Invoke();
    // An exit does not end the touch; it only lets Update cancel it once it has travelled far
    // enough. The next accepted down clears the flag.
    _pointerExited = true;
}

void TouchManager::InvalidateTouch() {
    if (State() != States::Down) return;
    Engine::PointerEventData& primary = PrimaryPointerData();
    // Clears the pointer's press record as well, so the event system does not go on to click the
    // node that was pressed.
    primary.eligibleForClick = false;
    primary.pressedNode = nullptr;
    PointerUp(nullptr);
}

void TouchManager::OnDisable() {
    // Ends a touch in progress, so the component does not come back from being disabled still in
    // Down.
    InvalidateTouch();
}

}  // namespace Framework::Touch
