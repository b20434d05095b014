/*
 * Keeps one callback slot and chains further listeners onto it, so they run in the order added.
 */
#include "framework/assets/AsyncSuccessCallback.h"

namespace Framework::Assets {

void AsyncSuccessCallback::AddListener(Listener listener) {
    if (!_callback) {
        _callback = std::move(listener);
        return;
    }
    _callback = [first = std::move(_callback), second = std::move(listener)](bool success) {
        first(success);
        second(success);
    };
}

void AsyncSuccessCallback::Success(bool success) {
    IsSuccess = success;
    // Emptied before the call, so a listener added during it is kept, not lost.
    Listener callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(success);
    // Set last, so pollers see it after the listener has returned.
    IsDone = true;
}

void AsyncSuccessCallback::Dispose() {
    _callback = nullptr;
    IsDone = true;
}

}  // namespace Framework::Assets
