#pragma once
// Null-safe calls on optional callbacks and disposable handles, for the many
// places where a missing listener or an already released observer is normal:
//   ActionExtensions::SafeCall(_onDone, result);
//   _observer = ActionExtensions::SafeDispose(_observer);
#include <utility>

namespace Framework::Utils {

class ActionExtensions {
public:
    ActionExtensions() = delete;

    // Calls the callback (a delegate, std::function or function pointer) only when present.
    template <class Callback, class... Args>
    static void SafeCall(const Callback& callback, Args&&... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }

    // Disposes the object behind a handle (a pointer, smart pointer or Ref)
    // only when present; returns the empty handle to store in its place.
    template <class Handle>
    requires requires(const Handle& handle) {
        static_cast<bool>(handle);
        handle->Dispose();
    }
    [[nodiscard]] static Handle SafeDispose(const Handle& handle) {
        if (handle) handle->Dispose();
        return Handle{};
    }
};

}  // namespace Framework::Utils
