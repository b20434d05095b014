/*
 * Hooks OnTouchUp into the manager found on the same node from Start until OnDestroy, and passes
 * each up event on to the bound action.
 */
#include "framework/touch/TouchManagerUpBinder.h"

namespace Framework::Touch {

void TouchManagerUpBinder::DescribeFields(Engine::Fields<TouchManagerUpBinder>& fields) {
    fields.Add<&TouchManagerUpBinder::_actionObserver>("_actionObserver");
}

void TouchManagerUpBinder::Start() {
    _touchManager = GetComponent<TouchManager>();
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchUpDelegate(TouchManager::Callback::Bind<&TouchManagerUpBinder::OnTouchUp>(this),
                                    true);
    }
}

void TouchManagerUpBinder::OnDestroy() {
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchUpDelegate(TouchManager::Callback::Bind<&TouchManagerUpBinder::OnTouchUp>(this),
                                    false);
    }
    _actionObserver.Dispose();
}

void TouchManagerUpBinder::OnTouchUp() {
    // Disabling the component does not take it out of the manager's callbacks, so this check is
    // what keeps a disabled binder quiet.
    if (!IsActiveAndEnabled()) return;
    _actionObserver.Invoke();
}

}  // namespace Framework::Touch
