/*
 * Runs the commands of the applied case, either inside the OnProperties call or later from a
 * routine that waits first.
 */
#include "framework/binders/ActionStatesBinder.h"

namespace Framework::Binders {

void ActionStatesBinder::OnProperties(Properties& properties) {
    if (IsExposed("Delay") && properties.Delay > 0) {
        // The return that follows keeps the commands from also running right away.
        StartRoutine(InvokeAfterDelay(properties));
        return;
    }
    InvokeActions(properties);
}

void ActionStatesBinder::InvokeActions(Properties& properties) {
    if (properties.ActionObserver.IsSet()) properties.ActionObserver.Invoke();
    for (Mvvm::ActionObserver& action : properties.MultiActionsObserver) action.Invoke();
}

Engine::Routine ActionStatesBinder::InvokeAfterDelay(Properties properties) {
    co_await Engine::Seconds{properties.Delay};
    InvokeActions(properties);
}

}  // namespace Framework::Binders
