/*
 * Turns the outcome of the case evaluation into two observables set up in the constructor; when no
 * case holds, `_state` is cleared and `_trigger` stays quiet.
 */
#include "framework/binders/AndOrLogicalStatesBinder.h"

namespace Framework::Binders {

AndOrLogicalStatesBinder::AndOrLogicalStatesBinder() {
    Mvvm::IHasObservablesExtension::Publish(*this, "_state", _state,
                                            [] { return std::make_shared<Mvvm::Observable<bool>>(false); });
    Mvvm::IHasObservablesExtension::AddObservable(*this, "_trigger", _trigger);
}

void AndOrLogicalStatesBinder::OnProperties(PropertiesBase&) {
    // The state is set first, so a listener of `_trigger` that reads `_state` already finds true.
    _state->Set(true);
    _trigger->Invoke();
}

void AndOrLogicalStatesBinder::OnPropertiesNull() {
    _state->Set(false);
}

}  // namespace Framework::Binders
