/*
 * Listens on a TouchManager's up chain and passes on only the releases that the manager has marked
 * as a double click.
 */
#include "framework/touch/TouchManagerDoubleClickBinder.h"

namespace Framework::Touch {

void TouchManagerDoubleClickBinder::DescribeFields(Engine::Fields<TouchManagerDoubleClickBinder>& fields) {
    fields.Add<&TouchManagerDoubleClickBinder::_actionObserver>("_actionObserver")
        .Add<&TouchManagerDoubleClickBinder::_touchManager>("_touchManager");
}

void TouchManagerDoubleClickBinder::Start() {
    // A manager set by the content takes precedence over the one on this node.
    if (!_touchManager) _touchManager = GetComponent<TouchManager>();
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchUpDelegate(
            TouchManager::Callback::Bind<&TouchManagerDoubleClickBinder::OnTouchUp>(this), true);
    }
}

void TouchManagerDoubleClickBinder::OnDestroy() {
    if (TouchManager* manager = _touchManager.Get()) {
        // The same binding as in Start identifies the entry to remove, so the manager does not
        // call a destroyed binder.
        manager->SetTouchUpDelegate(
            TouchManager::Callback::Bind<&TouchManagerDoubleClickBinder::OnTouchUp>(this), false);
    }
    _actionObserver.Dispose();
}

void TouchManagerDoubleClickBinder::OnTouchUp() {
    if (!IsActiveAndEnabled()) return;
    // The manager settles this flag before it runs the up chain, so it belongs to the current
    // release.
    if (_touchManager && _touchManager->isDoubleClick) _actionObserver.Invoke();
}

}  // namespace Framework::Touch
