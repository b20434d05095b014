#pragma once
// The service locator: one entry per service type T (usually an interface)
// holding the shared instance, the implementation type to construct on demand,
// a transient flag and an optional factory. A concrete type nobody registered
// is constructed on its first request:
//   Locator::Register<IAssetService>(std::make_shared<AssetService>());
//   auto navigation = Locator::Get<NavigationService>();   // created now, kept
// All use is on the main thread; the first construction of an instance is
// still guarded by one lock per type, so two concurrent first requests share
// one instance. Reading a stored instance takes no lock.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/SharedObject.h"
#include "engine/core/TypeInfo.h"
#include "framework/core/IDisposable.h"

namespace Framework {

class Locator {
public:
    Locator() = delete;

    template <class T>
    struct Container {
        // The shared instance; read without a lock.
        std::atomic<std::shared_ptr<T>> _object;
        // The type to construct on demand; also the sign that T is known.
        std::atomic<const Engine::TypeInfo*> Type{nullptr};
        bool IsTransient = false;
        // Takes precedence over Type.
        std::function<std::shared_ptr<T>()> CustomFactory;
        // Builds a Type known at compile time; empty when Type was given at run time.
        std::shared_ptr<T> (*_construct)() = nullptr;
        std::mutex _lock;
    };

    template <class T>
    static Container<T>& GetContainer() {
        static Container<T>* container = new Container<T>();  // never destroyed: services live for the run
        return *container;
    }

    // The service for T, created when needed. Throws Engine::TypeError when T
    // was never registered and cannot be constructed (an interface, an
    // abstract type), and when a registered type is not a T.
    template <class T>
    static std::shared_ptr<T> Get();

    // True once T has an implementation type: after a registration with an
    // instance or a type, or after a Get that created the instance itself.
    template <class T>
    static bool Exists() {
        return GetContainer<T>().Type.load(std::memory_order_acquire) != nullptr;
    }

    // Stores `object` as the instance (replacing one stored earlier without
    // disposing it) and its run-time type as the implementation type.
    template <class T, class U>
    requires std::is_convertible_v<U*, T*>
    static void Register(std::shared_ptr<U> object);

    // Stores an object the service locator does not own (a scene component
    // such as the start-up component); it must outlive every use.
    template <class T, class U>
    requires std::is_convertible_v<U*, T*>
    static void Register(U* object) { Register<T>(std::shared_ptr<U>(std::shared_ptr<U>(), object)); }

    // The implementation type, constructed on the first Get (or every Get when transient).
    template <class T, class TType>
    static void Register(bool isTransient = false);

    // The same with the type given at run time; it must be a shared object
    // type with a parameterless constructor (its descriptor builds it).
    template <class T>
    static void Register(const Engine::TypeInfo& type, bool isTransient = false);

    // A factory for instances; the implementation type and instance are left as they are.
    template <class T>
    static void Register(std::function<std::shared_ptr<T>()> factory, bool isTransient = false);

    // Disposes the instance (taking it as Get would) and empties the slot,
    // then drops the factory; the type and the transient flag stay, so a later
    // Get builds a fresh instance. Throws Engine::TypeError when the instance
    // is not disposable.
    template <class T>
    static void Unregister();

    // Forgets everything about T (tests).
    template <class T>
    static void Reset();

private:
    template <class T>
    static std::shared_ptr<T> Construct(Container<T>& container);
    template <class T, class TType>
    static std::shared_ptr<T> ConstructAs() {
        return std::make_shared<TType>();
    }
    [[noreturn]] static void ThrowCannotConstruct(const Engine::TypeInfo& type);
    [[noreturn]] static void ThrowNotA(const Engine::TypeInfo& type, const Engine::TypeInfo& service);
};

namespace detail {
template <class T>
constexpr bool IS_CONSTRUCTIBLE_SERVICE = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

// The object's own type, also when it is handed over through an interface
// that does not report types itself.
template <class T>
const Engine::TypeInfo& RuntimeTypeOf(const T& object) {
    if constexpr (requires { object.GetType(); }) {
        return object.GetType();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* shared = dynamic_cast<const Engine::SharedObject*>(&object)) return shared->GetType();
        return Engine::TypeOf<T>();
    } else {
        return Engine::TypeOf<T>();
    }
}
}  // namespace detail

template <class T>
std::shared_ptr<T> Locator::Get() {
    Container<T>& container = GetContainer<T>();
    if (std::shared_ptr<T> instance = container._object.load(std::memory_order_acquire)) return instance;

    std::lock_guard lock(container._lock);
    if (std::shared_ptr<T> instance = container._object.load(std::memory_order_acquire)) return instance;

    if (container.CustomFactory) {
        std::shared_ptr<T> created = container.CustomFactory();
        if (!container.IsTransient) container._object.store(created, std::memory_order_release);
        return created;
    }
    if (container.Type.load(std::memory_order_acquire)) {
        std::shared_ptr<T> created = Construct(container);
        if (!container.IsTransient) container._object.store(created, std::memory_order_release);
        return created;
    }
    if constexpr (detail::IS_CONSTRUCTIBLE_SERVICE<T>) {
        std::shared_ptr<T> created = std::make_shared<T>();
        container._construct = &ConstructAs<T, T>;
        container._object.store(created, std::memory_order_release);
        container.Type.store(&Engine::TypeOf<T>(), std::memory_order_release);
        return created;
    } else {
        ThrowCannotConstruct(Engine::TypeOf<T>());
    }
}

template <class T>
std::shared_ptr<T> Locator::Construct(Container<T>& container) {
    if (container._construct) return container._construct();
    const Engine::TypeInfo& type = *container.Type.load(std::memory_order_acquire);
    if constexpr (Engine::detail::HasStaticType<T>) {
        if (!T::StaticType().IsAssignableFrom(type)) ThrowNotA(type, T::StaticType());
    }
    if (!type.CanCreateShared()) ThrowCannotConstruct(type);
    std::shared_ptr<T> created;
    if constexpr (std::is_polymorphic_v<T>) created = std::dynamic_pointer_cast<T>(type.CreateShared());
    if (!created) ThrowNotA(type, Engine::TypeOf<T>());
    return created;
}

template <class T, class U>
requires std::is_convertible_v<U*, T*>
void Locator::Register(std::shared_ptr<U> object) {
    Container<T>& container = GetContainer<T>();
    std::lock_guard lock(container._lock);
    const Engine::TypeInfo* type = object ? &detail::RuntimeTypeOf(*object) : &Engine::TypeOf<U>();
    // Rebuilding after Unregister needs a constructor for the object's own type.
    container._construct = nullptr;
    if constexpr (detail::IS_CONSTRUCTIBLE_SERVICE<U>) {
        if (type == &Engine::TypeOf<U>()) container._construct = &ConstructAs<T, U>;
    }
    container._object.store(std::shared_ptr<T>(std::move(object)), std::memory_order_release);
    container.Type.store(type, std::memory_order_release);
}

template <class T, class TType>
void Locator::Register(bool isTransient) {
    static_assert(std::is_convertible_v<TType*, T*>, "the implementation type must be a T");
    static_assert(detail::IS_CONSTRUCTIBLE_SERVICE<TType>,
                  "the implementation type needs a parameterless constructor");
    Container<T>& container = GetContainer<T>();
    std::lock_guard lock(container._lock);
    container._construct = &ConstructAs<T, TType>;
    container.IsTransient = isTransient;
    container.Type.store(&Engine::TypeOf<TType>(), std::memory_order_release);
}

template <class T>
void Locator::Register(const Engine::TypeInfo& type, bool isTransient) {
    Container<T>& container = GetContainer<T>();
    std::lock_guard lock(container._lock);
    container._construct = nullptr;
    container.IsTransient = isTransient;
    container.Type.store(&type, std::memory_order_release);
}

template <class T>
void Locator::Register(std::function<std::shared_ptr<T>()> factory, bool isTransient) {
    Container<T>& container = GetContainer<T>();
    std::lock_guard lock(container._lock);
    container.CustomFactory = std::move(factory);
    container.IsTransient = isTransient;
}

template <class T>
void Locator::Unregister() {
    std::shared_ptr<T> instance = Get<T>();
    Container<T>& container = GetContainer<T>();
    if (instance) {
        IDisposable* disposable = nullptr;
        if constexpr (std::is_polymorphic_v<T>) disposable = dynamic_cast<IDisposable*>(instance.get());
        if (!disposable) {
            throw Engine::TypeError("Service " + std::string(detail::RuntimeTypeOf(*instance).Name()) +
                                    " is not disposable and cannot be unregistered");
        }
        disposable->Dispose();
        std::lock_guard lock(container._lock);
        container._object.store(nullptr, std::memory_order_release);
    }
    std::lock_guard lock(container._lock);
    container.CustomFactory = nullptr;
}

template <class T>
void Locator::Reset() {
    Container<T>& container = GetContainer<T>();
    std::lock_guard lock(container._lock);
    container._object.store(nullptr, std::memory_order_release);
    container.Type.store(nullptr, std::memory_order_release);
    container.IsTransient = false;
    container.CustomFactory = nullptr;
    container._construct = nullptr;
}

}  // namespace Framework
