/*
 * Creates timeouts that are already registered with the ticker, and cancels them by emptying them
 * in place, so that taking them off the list stays the ticker's job.
 */
#include "framework/core/TickerTimeout.h"

#include <utility>

#include "framework/core/TickerController.h"

namespace Framework {

bool TickerHandle::IsLive() const {
    return TickerController::Find(*this) != nullptr;
}

std::shared_ptr<TickerTimeout> TickerTimeout::Create(float delayInSeconds, Callback callback, bool repeat) {
    auto timeout = std::make_shared<TickerTimeout>(PassKey{}, delayInSeconds, std::move(callback), repeat);
    TickerController::Add(timeout);
    return timeout;
}

TickerTimeout::TickerTimeout(PassKey, float delayInSeconds_, Callback callback_, bool repeat_)
    : delayInSeconds(delayInSeconds_), callback(std::move(callback_)), repeat(repeat_) {}

void TickerTimeout::Dispose() {
    delayInSeconds = 0;
    elapsed = 0;
    // The test keeps a second Dispose from replacing _retired with an empty callback, which would
    // destroy a closure that may still be running.
    if (callback) _retired = std::exchange(callback, nullptr);
    repeat = false;
}

}  // namespace Framework
