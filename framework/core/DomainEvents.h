#pragma once
// A publish-and-subscribe bus keyed by message type, so that a service can
// announce something (all cached bundles were unloaded, say) to whoever cares
// without knowing them. Only the exact type is the key: handlers of a base
// type do not receive messages of a derived type.
//   DomainEvents::Register<Unloaded>(DomainEvents::Handler<Unloaded>::Bind<&Cache::OnUnloaded>(this));
//   DomainEvents::Raise(Unloaded{});
// An owner that listens for as long as it lives keeps the connection instead:
//   _connections +=
//   DomainEvents::Connect<Unloaded>(DomainEvents::Handler<Unloaded>::Bind<&Cache::OnUnloaded>(this));
// Main thread only; nothing is locked.
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Framework {

class DomainEvents {
public:
    DomainEvents() = delete;

    template <class T>
    using Handler = Engine::Delegate<void(const T&)>;

    // One per message type. It starts with one empty handler, so a raise never
    // finds the list empty. A raise calls the handlers the list had when it
    // began, so a handler may register or unregister others (or itself).
    template <class T>
    struct Container {
        static inline Engine::Event<const T&> Delegates = [] {
            Engine::Event<const T&> delegates;
            delegates.Add(Handler<T>([](const T&) {}));
            return delegates;
        }();
    };

    // A handler is registered at most once: registering it again moves it to the end.
    template <class T>
    static void Register(const Handler<T>& handler) {
        Container<T>::Delegates.Remove(handler);
        Container<T>::Delegates.Add(handler);
    }

    // Registers like Register, for as long as the returned connection lasts.
    template <class T>
    [[nodiscard]] static Engine::Connection Connect(const Handler<T>& handler) {
        Container<T>::Delegates.Remove(handler);
        return Container<T>::Delegates.Connect(handler);
    }

    // Removes the handler (matched by receiver and operation); nothing when absent.
    template <class T>
    static void Unregister(const Handler<T>& handler) {
        Container<T>::Delegates.Remove(handler);
    }

    // Calls every handler of T in order. A handler that fails stops the rest,
    // and the failure reaches the caller.
    template <class T>
    static void Raise(const T& message) {
        Container<T>::Delegates.Invoke(message);
    }

    // Handlers registered for T besides the built-in empty one.
    template <class T>
    static size_t HandlerCount() {
        return Container<T>::Delegates.Count() - 1;
    }
};

}  // namespace Framework
