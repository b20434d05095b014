/*
 * Joins the back-button chain on start, answers each press from the observed bool as it stands at
 * that moment, and leaves the chain on destruction.
 */
#include "framework/touch/BackButtonBinder.h"

#include "framework/core/Locator.h"
#include "framework/touch/BackButtonService.h"

namespace Framework::Touch {

void BackButtonBinder::DescribeFields(Engine::Fields<BackButtonBinder>& fields) {
    fields.Add<&BackButtonBinder::_id>("_id")
        .Add<&BackButtonBinder::_stopPropagation>("_stopPropagation")
        .Add<&BackButtonBinder::_backButtonAction>("_backButtonAction");
}

void BackButtonBinder::Start() {
    Locator::Get<BackButtonService>()->Register(this);
    _registered = true;
}

void BackButtonBinder::OnDestroy() {
    // A binder destroyed before it started was never in the chain, so the service is not requested
    // for it.
    if (_registered) Locator::Get<BackButtonService>()->Unregister(this);
    _registered = false;
    _stopPropagation.Dispose();
    _backButtonAction.Dispose();
}

bool BackButtonBinder::OnBackButton() {
    if (!_stopPropagation.GetValue<bool>()) return false;
    _backButtonAction.Invoke();
    return true;
}

}  // namespace Framework::Touch
