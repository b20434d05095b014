/*
 * Keeps `_equal` in step with two observers. Start attaches listeners for three value types to
 * each of them, and whichever listener is told ignores its argument and calls Compare, which reads
 * both sides afresh. Until the first comparison `_equal` is false.
 */
#include "framework/binders/EqualityCheckBinder.h"

namespace Framework::Binders {

EqualityCheckBinder::EqualityCheckBinder() {
    AddObservable("_equal", _equal, false);
}

bool EqualityCheckBinder::ValuesEqual(const Engine::Variant& a, const Engine::Variant& b) {
    // Null on the left is settled here, so == runs only with a value in `a`.
    if (a.IsNull()) return b.IsNull();
    return a == b;
}

void EqualityCheckBinder::Start() {
    // With either side unset nothing is attached, so `_equal` keeps its initial false.
    if (!_observingA.IsSet() || !_observingB.IsSet()) return;
    Attach(_observingA);
    Attach(_observingB);
}

// The listeners end with the binder's connections when it is destroyed.
void EqualityCheckBinder::Attach(Mvvm::Observer& observer) {
    Connections() +=
        observer.Connect<bool>(Engine::Delegate<void(const bool&)>::Bind<&EqualityCheckBinder::OnBool>(this));
    Connections() += observer.Connect<int32_t>(
        Engine::Delegate<void(const int32_t&)>::Bind<&EqualityCheckBinder::OnInt>(this));
    Connections() += observer.Connect<Engine::Variant>(
        Engine::Delegate<void(const Engine::Variant&)>::Bind<&EqualityCheckBinder::OnObject>(this));
}

void EqualityCheckBinder::Compare() {
    _equal->Set(
        ValuesEqual(_observingA.GetValue<Engine::Variant>(), _observingB.GetValue<Engine::Variant>()));
}

}  // namespace Framework::Binders
