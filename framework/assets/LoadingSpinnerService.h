#pragma once
// The multi-bundle loads a spinner waits for. Whoever starts one that the
// player must wait for adds it; the spinner binder polls the service:
//   Locator::Get<LoadingSpinnerService>()->Add(assets->LoadAssetBundleAndDependencies(name, done));
// Killing drops every operation silently: they count as done and their
// listeners are never called.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SharedObject.h"
#include "framework/assets/AsyncSuccessCallback.h"

namespace Framework::Assets {

class LoadingSpinnerService : public Engine::SharedObject {
    ENGINE_TYPE(LoadingSpinnerService, Engine::SharedObject)
public:
    void Add(std::shared_ptr<AsyncSuccessCallback> asyncSuccessCallback);
    // Drops the operations that are done (from the last to the first), then
    // answers whether any remain.
    bool IsAnyAsyncProcessAlive();
    void KillAllProcesses();

    size_t Count() const { return _callbacks.size(); }
    // How many operations were ever added: a binder that failed to show the
    // spinner tries again only once this has grown.
    uint64_t AddedCount() const { return _added; }

private:
    std::vector<std::shared_ptr<AsyncSuccessCallback>> _callbacks;
    uint64_t _added = 0;
};

}  // namespace Framework::Assets
