#pragma once
// The completion of an operation over several items (a bundle and its
// dependencies): one listener that hears the outcome once, and flags that the
// loading spinner and the popup stack poll.
//   auto done = assets->LoadAssetBundleAndDependencies("worlds/0/world", nullptr);
//   while (!done->IsDone) co_await NextFrame{};
#include <functional>
#include <memory>

namespace Framework::Assets {

class AsyncSuccessCallback {
public:
    using Listener = std::function<void(bool)>;

    explicit AsyncSuccessCallback(Listener callback = nullptr) : _callback(std::move(callback)) {}

    void AddListener(Listener listener);
    void RemoveListener() { _callback = nullptr; }

    // Records the outcome and tells the listener, which is then dropped; a second
    // call tells nobody but overwrites IsSuccess.
    void Success(bool success);
    // Done without telling anyone.
    void Dispose();

    bool IsDone = false;
    bool IsSuccess = false;

private:
    Listener _callback;
};

}  // namespace Framework::Assets
