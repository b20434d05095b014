#pragma once
// A cancellable timed callback driven by the ticker. It is live from creation:
// it fires once after its delay (or every delay when repeating) and is
// cancelled by disposing it. The ticker keeps it until it is done, so the
// handle may be dropped when the callback needs no cancelling:
//   _timeout = TickerTimeout::Create(0.5f, [this] { Close(); });
//   ...  _timeout = ActionExtensions::SafeDispose(_timeout);
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/SlotTable.h"
#include "framework/core/IDisposable.h"

namespace Framework {

// Names a timeout while the ticker keeps it, by slot and generation: it reads as
// gone once the timeout is removed, even when a later timeout takes its slot.
struct TickerHandle : Engine::SlotHandle {
    // True while the ticker still holds the timeout (waiting, or repeating).
    bool IsLive() const;
};

class TickerTimeout : public IDisposable {
    struct PassKey {};

public:
    using Callback = Engine::Delegate<void()>;

    // Appends the new timeout to the ticker; a timeout created during a tick
    // is visited in that same tick.
    static std::shared_ptr<TickerTimeout> Create(float delayInSeconds, Callback callback,
                                                 bool repeat = false);

    TickerTimeout(PassKey, float delayInSeconds, Callback callback, bool repeat);
    TickerTimeout(const TickerTimeout&) = delete;
    TickerTimeout& operator=(const TickerTimeout&) = delete;

    // Clears the timeout; the next tick removes it without calling anything.
    // Safe from inside the timeout's own callback.
    void Dispose() override;
    bool IsDisposed() const { return !callback; }
    TickerHandle Handle() const { return _handle; }

    float delayInSeconds;
    float elapsed = 0;
    // None marks the timeout for removal. Clear it with Dispose(), not by
    // assigning here, from inside the callback itself.
    Callback callback;
    bool repeat;
    // Also call the callback on every tick while waiting.
    bool callbackOnUpdate = false;

private:
    friend class TickerController;
    // A disposed callback lives on until the ticker drops the timeout, so that
    // disposing from inside the callback does not destroy the running closure.
    Callback _retired;
    TickerHandle _handle;
};

}  // namespace Framework
