#include "framework/mvvm/OnEnableObservableBehaviour.h"

namespace Framework::Mvvm {

OnEnableObservableBehaviour::OnEnableObservableBehaviour() {
    AddObservable("_isEnabled", _isEnabled, false);
    AddObservable("_isStarted", _isStarted, false);
}

void OnEnableObservableBehaviour::Start() {
    StartRoutine(MarkStartedAtEndOfFrame());
}

void OnEnableObservableBehaviour::OnEnable() {
    _isEnabled->Set(true);
    if (_callActionOnce && _actionWasInvoked) return;
    if (_action.IsSet()) {
        // A command that already has a handler is called now, as the routine's
        // first check would; only a wait needs a routine.
        if (_action.HasAction()) {
            _action.Invoke();
        } else {
            StartRoutine(InvokeWhenTheCommandHasAHandler());
        }
    }
    _actionWasInvoked = true;
}

void OnEnableObservableBehaviour::OnDisable() {
    _isEnabled->Set(false);
}

void OnEnableObservableBehaviour::OnDestroy() {
    _action.Dispose();
}

Engine::Routine OnEnableObservableBehaviour::MarkStartedAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    _isStarted->Set(true);
}

Engine::Routine OnEnableObservableBehaviour::InvokeWhenTheCommandHasAHandler() {
    while (!_action.HasAction()) co_await Engine::NextFrame{};
    _action.Invoke();
}

}  // namespace Framework::Mvvm
