#pragma once
// Base of everything the scene tree and bundles own: nodes, components, assets.
// Each live object holds a slot in one process-wide table; a `Ref<T>` checks the
// slot's generation, so a destroyed object reads as null through every handle.
//   Ref<Node> held = node;  ...  node destroyed  ...  held.Get() == nullptr
#include <atomic>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeInfo.h"

namespace Engine {

namespace ObjectTable {
namespace detail {
// Slots live in fixed chunks that are never moved or freed, so a slot is read
// without a lock while other threads create objects. Checking a Ref is on every
// hot path, hence inline.
struct SlotEntry {
    std::atomic<uint32_t> generation{0};
    bool live = false;
};
inline constexpr uint32_t CHUNK_BITS = 12;
inline constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;
inline constexpr uint32_t MAX_CHUNKS = 4096;
extern std::atomic<SlotEntry*> chunks[MAX_CHUNKS];
}  // namespace detail

// True while the object that took `slot` with `generation` has not been destroyed.
inline bool IsAlive(uint32_t slot, uint32_t generation) {
    if (slot == 0) return false;
    detail::SlotEntry* chunk = detail::chunks[slot >> detail::CHUNK_BITS].load(std::memory_order_acquire);
    return chunk &&
           chunk[slot & (detail::CHUNK_SIZE - 1)].generation.load(std::memory_order_acquire) == generation;
}
// IsAlive for a slot that was once taken (a live object's, remembered): its chunk
// exists for good, so this is a single load.
inline bool IsStillAlive(uint32_t slot, uint32_t generation) {
    detail::SlotEntry* chunk = detail::chunks[slot >> detail::CHUNK_BITS].load(std::memory_order_acquire);
    return chunk[slot & (detail::CHUNK_SIZE - 1)].generation.load(std::memory_order_acquire) == generation;
}
// Number of live objects (for tests and leak checks).
size_t LiveCount();
}  // namespace ObjectTable

class Object {
public:
    ENGINE_ROOT_TYPE(Object)

public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string_view name) { _name = name; }

    // Unique for the life of the process (slot and generation).
    uint64_t InstanceId() const { return (static_cast<uint64_t>(_generation) << 32) | _slot; }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    // False once the object was destroyed (its memory may still exist until a
    // deferred release; every Ref already reads null).
    bool IsAlive() const { return _slot != 0 && ObjectTable::IsAlive(_slot, _generation); }

protected:
    // Makes every Ref to this object read null now, before the memory goes.
    void ReleaseSlot();

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    std::string _name;
};

namespace detail {
template <class T>
concept DeclaresOwnType = requires {
    typename T::DeclaredType;
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
}
&&std::is_same_v<typename T::DeclaredType, std::remove_cv_t<T>>;
}  // namespace detail

// `object` as a T, or null when it is not one, read from its type descriptor:
// a class by the static ancestry test, an interface through the casts its
// implementers declare (ENGINE_TYPE's extra arguments). A type that declares no
// descriptor of its own, or an interface implemented without being declared,
// falls back to the language's run-time check.
template <class T>
T* Cast(Object* object) {
    if (!object) return nullptr;
    using U = std::remove_cv_t<T>;
    if constexpr (!detail::DeclaresOwnType<U>) {
        return dynamic_cast<T*>(object);
    } else if constexpr (std::is_base_of_v<Object, U>) {
        if (!U::StaticType().IsAssignableFrom(object->GetType())) return nullptr;
        return static_cast<T*>(object);
    } else {
        if (void* found = object->GetType().CastToInterface(object, U::StaticType()))
            return static_cast<T*>(found);
        return dynamic_cast<T*>(object);
    }
}
template <class T>
const T* Cast(const Object* object) {
    return Cast<const T>(const_cast<Object*>(object));
}

// A checked, non-owning reference to an object (or to an interface of one).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                // NOLINT: reads like a pointer
    Ref(T* pointer) { Assign(pointer); }  // NOLINT: reads like a pointer
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT
        Assign(other.Get());
    }

    T* Get() const { return _pointer && ObjectTable::IsAlive(_slot, _generation) ? _pointer : nullptr; }
    T* operator->() const {
        T* pointer = Get();
        ENGINE_ASSERT(pointer, "dereferencing a null or destroyed Ref");
        return pointer;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True when this was set to an object (even one that is destroyed since).
    bool WasAssigned() const { return _pointer != nullptr; }
    // True when this was set to an object that has been destroyed since.
    bool Lost() const { return _pointer && !ObjectTable::IsStillAlive(_slot, _generation); }
    void Reset() { *this = Ref(); }

    // Two refs are equal when they name the same live object, or are both null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(ObjectOf(Get())) == static_cast<const void*>(ObjectOf(other.Get()));
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* pointer) const { return Get() == pointer; }

    template <class U>
    Ref<U> As() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Ref<U>(Cast<U>(Get()));
        } else {
            return Ref<U>(dynamic_cast<U*>(Get()));
        }
    }

private:
    template <class U>
    static const Object* ObjectOf(U* pointer) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return pointer;
        } else {
            return pointer ? dynamic_cast<const Object*>(pointer) : nullptr;
        }
    }
    void Assign(T* pointer) {
        const Object* object = ObjectOf(pointer);
        if (!object || !object->IsAlive()) {
            *this = Ref();
            return;
        }
        _pointer = pointer;
        _slot = object->Slot();
        _generation = object->Generation();
    }

    T* _pointer = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine
