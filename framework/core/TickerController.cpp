/*
 * Advances per-frame work: Update feeds the frame time to Tick, which calls the updateables first
 * and then walks the timeouts. Each timeout sits in `_tickersList` and also holds a slot in
 * `_timeoutSlots`, so adding and removing must keep the two in step.
 */
#include "framework/core/TickerController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Time.h"

namespace Framework {

std::vector<std::shared_ptr<TickerTimeout>> TickerController::MakeTickersList() {
    std::vector<std::shared_ptr<TickerTimeout>> list;
    list.reserve(7);
    return list;
}

void TickerController::AddUpdateable(IUpdate* updateable) {
    _updateableList.Add(updateable);
}

void TickerController::RemoveUpdateable(IUpdate* updateable) {
    _updateableList.Remove(updateable);
}

void TickerController::Add(std::shared_ptr<TickerTimeout> timeout) {
    // The slot is taken before the move below, which leaves `timeout` empty.
    timeout->_handle = TickerHandle{_timeoutSlots.Take(timeout.get())};
    _tickersList.push_back(std::move(timeout));
}

void TickerController::Update() {
    Tick(Engine::Time::DeltaTime());
}

void TickerController::Tick(float deltaTime) {
    _updateableList.Walk([](IUpdate* updateable) { updateable->Update(); },
                         Engine::UpdateList<IUpdate>::Appended::Visit);

    // `timeout` stays valid across callbacks: the list owns it and only this
    // walk removes entries (appends may move the list's storage, not the timeout).
    for (size_t index = 0; index < _tickersList.size();) {
        // The size is re-read each round, so a timeout added by a callback is reached in this same
        // tick.
        TickerTimeout& timeout = *_tickersList[index];
        if (timeout.callback) {
            timeout.elapsed += deltaTime;
            if (timeout.callbackOnUpdate && timeout.callback) timeout.callback();
            if (timeout.elapsed < timeout.delayInSeconds) {
                ++index;
                continue;
            }
            // Tested again because the per-update call above may have cleared it.
            if (timeout.callback) timeout.callback();
            if (timeout.repeat) {
                // Carries the overshoot into the next period: delay 0.5 and elapsed 1.25 leave
                // 0.25 after a single call, so skipped periods are not made up. A zero delay would
                // make fmod return NaN.
                timeout.elapsed =
                    timeout.delayInSeconds > 0 ? std::fmod(timeout.elapsed, timeout.delayInSeconds) : 0.0f;
                ++index;
                continue;
            }
        }
        timeout.Dispose();
        // `index` stays put because the next entry moves into this place.
        RemoveAt(index);
    }
}

void TickerController::RemoveAt(size_t index) {
    // The handle is read from the entry, so the slot must be freed before the erase.
    _timeoutSlots.Free(_tickersList[index]->_handle);
    _tickersList.erase(_tickersList.begin() + static_cast<std::ptrdiff_t>(index));
}

void TickerController::Clear() {
    _updateableList.Clear();
    for (const auto& timeout : _tickersList) _timeoutSlots.Free(timeout->_handle);
    _tickersList.clear();
}

}  // namespace Framework
