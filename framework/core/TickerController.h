#pragma once
// The framework's one clock for timed callbacks: per-frame objects (IUpdate)
// and timeouts (TickerTimeout), advanced once a frame by the start-up
// component through Update(). Tests and tools drive it with Tick(deltaTime).
// Main thread only; nothing is locked.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/UpdateList.h"
#include "framework/core/IUpdate.h"
#include "framework/core/TickerTimeout.h"

namespace Framework {

class TickerController {
public:
    TickerController() = delete;

    // Appends `updateable` (adding it twice makes it run twice a tick).
    static void AddUpdateable(IUpdate* updateable);
    // Removes its first occurrence. During a tick the entry is only marked (and
    // passed over), so the members after it keep their turn in that tick.
    static void RemoveUpdateable(IUpdate* updateable);

    // One tick with the frame clock's scaled delta time.
    static void Update();
    // One tick: every per-frame object, then every timeout advanced by
    // `deltaTime` seconds. Lists are walked by index with the count read at
    // every step, so entries added during the tick are visited in it.
    static void Tick(float deltaTime);

    static size_t UpdateableCount() { return _updateableList.Count(); }
    static size_t TimeoutCount() { return _tickersList.size(); }
    // The timeout `handle` names while the ticker holds it, else null.
    static TickerTimeout* Find(TickerHandle handle) { return _timeoutSlots.Find(handle); }
    // Drops every per-frame object and timeout (tests; never during a tick).
    static void Clear();

private:
    friend class TickerTimeout;
    static void Add(std::shared_ptr<TickerTimeout> timeout);
    static std::vector<std::shared_ptr<TickerTimeout>> MakeTickersList();
    static void RemoveAt(size_t index);

    static inline std::vector<std::shared_ptr<TickerTimeout>> _tickersList = MakeTickersList();
    static inline Engine::UpdateList<IUpdate> _updateableList;
    static inline Engine::SlotTable<TickerTimeout> _timeoutSlots;
};

}  // namespace Framework
