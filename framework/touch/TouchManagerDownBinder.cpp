/*
 * Ties one action to a TouchManager's down chain from Start until OnDestroy.
 */
#include "framework/touch/TouchManagerDownBinder.h"

namespace Framework::Touch {

void TouchManagerDownBinder::DescribeFields(Engine::Fields<TouchManagerDownBinder>& fields) {
    fields.Add<&TouchManagerDownBinder::_actionObserver>("_actionObserver");
}

void TouchManagerDownBinder::Start() {
    // Without a manager on the node nothing is joined and the action does not run.
    _touchManager = GetComponent<TouchManager>();
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchDownDelegate(
            TouchManager::Callback::Bind<&TouchManagerDownBinder::OnTouchDown>(this), true);
    }
}

void TouchManagerDownBinder::OnDestroy() {
    if (TouchManager* manager = _touchManager.Get()) {
        // Leaves the chain before the action is disposed, so no later touch reaches this binder.
        manager->SetTouchDownDelegate(
            TouchManager::Callback::Bind<&TouchManagerDownBinder::OnTouchDown>(this), false);
    }
    _actionObserver.Dispose();
}

void TouchManagerDownBinder::OnTouchDown() {
    // The binder stays in the chain while it is disabled, so the test has to be made on each call.
    if (!IsActiveAndEnabled()) return;
    _actionObserver.Invoke();
}

}  // namespace Framework::Touch
