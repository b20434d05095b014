/*
 * Joins the move callbacks of a TouchManager in Start and leaves them in OnDestroy; both calls
 * bind the same method on the same object, differing only in the final flag. In between, a move
 * event shifts the node first and runs the action second.
 */
#include "framework/touch/TouchManagerMoveBinder.h"

#include "engine/scene/Node.h"

namespace Framework::Touch {

void TouchManagerMoveBinder::DescribeFields(Engine::Fields<TouchManagerMoveBinder>& fields) {
    fields.Add<&TouchManagerMoveBinder::_movePosition>("_movePosition")
        .Add<&TouchManagerMoveBinder::_actionObserver>("_actionObserver")
        .Add<&TouchManagerMoveBinder::_touchManager>("_touchManager");
}

void TouchManagerMoveBinder::Start() {
    // A manager already set through the fields wins; the node is searched only when the reference
    // is empty.
    if (!_touchManager) _touchManager = GetComponent<TouchManager>();
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchMoveDelegate(
            TouchManager::Callback::Bind<&TouchManagerMoveBinder::OnTouchMove>(this), true);
    }
}

void TouchManagerMoveBinder::OnDestroy() {
    if (TouchManager* manager = _touchManager.Get()) {
        manager->SetTouchMoveDelegate(
            TouchManager::Callback::Bind<&TouchManagerMoveBinder::OnTouchMove>(this), false);
    }
    _actionObserver.Dispose();
}

void TouchManagerMoveBinder::OnTouchMove() {
    if (!IsActiveAndEnabled()) return;
    TouchManager* manager = _touchManager.Get();
    if (_movePosition && manager) {
        Engine::Vector2 delta = manager->deltaMovementPosition;
        // The delta is added unscaled and z is kept: (3, -2) takes (10, 5, 1) to (13, 3, 1).
        GetNode()->SetPosition(GetNode()->Position() + Engine::Vector3{delta.x, delta.y, 0});
    }
    if (_actionObserver.IsSet()) _actionObserver.Invoke();
}

}  // namespace Framework::Touch
