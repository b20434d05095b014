/*
 * The manager does the timing and calls OnTouchHold when the delay is over; Update only mirrors
 * the manager's timer as a fraction for display.
 */
#include "framework/touch/TouchManagerHoldBinder.h"

#include <algorithm>

namespace Framework::Touch {

void TouchManagerHoldBinder::DescribeFields(Engine::Fields<TouchManagerHoldBinder>& fields) {
    fields.Add<&TouchManagerHoldBinder::_holdTime>("_holdTime")
        .Add<&TouchManagerHoldBinder::_actionObserver>("_actionObserver")
        .Add<&TouchManagerHoldBinder::_touchManager>("_touchManager");
}

TouchManagerHoldBinder::TouchManagerHoldBinder() {
    AddObservable("_holdPercent", _holdPercent, 0.0f);
    AddObservable("_holdTrigger", _holdTrigger);
}

void TouchManagerHoldBinder::Start() {
    if (!_touchManager) _touchManager = GetComponent<TouchManager>();
    if (TouchManager* manager = _touchManager.Get()) {
        // The delay is copied once and belongs to the manager: a later change to `_holdTime`
        // alters the percentage but not the firing time, and of several binders on one manager the
        // last to start sets it.
        manager->triggerHoldEventAfterSeconds = _holdTime;
        manager->SetTouchHoldDelegate(
            TouchManager::Callback::Bind<&TouchManagerHoldBinder::OnTouchHold>(this), true);
    }
}

void TouchManagerHoldBinder::OnDestroy() {
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchHoldDelegate(
            TouchManager::Callback::Bind<&TouchManagerHoldBinder::OnTouchHold>(this), false);
    }
    _actionObserver.Dispose();
}

void TouchManagerHoldBinder::OnTouchHold() {
    if (!IsActiveAndEnabled()) return;
    _holdTrigger->Invoke();
    _actionObserver.Invoke();
}

void TouchManagerHoldBinder::Update() {
    TouchManager* manager = _touchManager.Get();
    if (manager && manager->State() == TouchManager::States::Down) {
        // With `_holdTime` 2 and 0.5 seconds held this is 0.25. A hold time of 0 counts as full at
        // once, which avoids dividing by zero.
        float percent = _holdTime > 0 ? manager->timeHolding / _holdTime : 1.0f;
        _holdPercent->Set(std::clamp(percent, 0.0f, 1.0f));
    } else if (_holdPercent->Value() > 0.001f) {
        _holdPercent->Set(0);
    }
}

}  // namespace Framework::Touch
