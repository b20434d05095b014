#include "framework/mvvm/Observer.h"

namespace Framework::Mvvm {

void ObserverBase::RemoveListener() {
    if (!_listener) return;
    if (_watch.Watching()) {
        _watch.Disconnect();  // whoever holds the connection now holds an ended one
    } else if (IObservable* observable = Observable()) {
        observable->RemoveListener(_listener);  // added, but its first call failed
    }
    _watch.Reset();
    _connection = Engine::Connection();
    _listener = AnyListener();
}

void ObserverBase::Invoke() {
    if (!HasComponent()) return;
    if (IObservable* observable = Observable()) observable->Invoke();
}

IObservable* Observer::Observable() {
    if (!HasComponent() && !_observableName.empty()) return nullptr;
    IHasObservables* holder = Observables();
    if (!holder || !holder->Observables() || _observableName.empty()) return nullptr;
    const ObservableTable& table = *holder->Observables();
    auto it = table.find(_observableName);
    if (it != table.end()) return it->second.get();
    // Unbound for good: a name published later is not picked up.
    _observableName.clear();
    return nullptr;
}

}  // namespace Framework::Mvvm
