/*
 * Keeps the running loads in a list that is pruned only when IsAnyAsyncProcessAlive is asked, so
 * Count() may include finished ones until then.
 */
#include "framework/assets/LoadingSpinnerService.h"

namespace Framework::Assets {

void LoadingSpinnerService::Add(std::shared_ptr<AsyncSuccessCallback> asyncSuccessCallback) {
    if (!asyncSuccessCallback) return;
    _callbacks.push_back(std::move(asyncSuccessCallback));
    ++_added;
}

bool LoadingSpinnerService::IsAnyAsyncProcessAlive() {
    // Going from the end keeps the indices still to be visited valid after an erase.
    for (size_t i = _callbacks.size(); i-- > 0;) {
        if (_callbacks[i]->IsDone) _callbacks.erase(_callbacks.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return !_callbacks.empty();
}

void LoadingSpinnerService::KillAllProcesses() {
    for (const auto& callback : _callbacks) callback->Dispose();
    _callbacks.clear();
}

}  // namespace Framework::Assets
