#pragma once
// Run-time type descriptors: name, base, interfaces and a factory, for every class
// the program reasons about at run time (components, assets, models, services)
// and for the value types observables carry. A class declares itself once:
//   class Foo : public Component, public IBar { ENGINE_TYPE(Foo, Component, IBar) ... };
// and its module registers it by name in its Register…Types() function:
//   TypeRegistry::Register<Foo>();
// A type registered for content also carries its field and method tables (see
// engine/serialize), so one entry per type answers every question about it.
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

class Object;
class FieldTable;
class MethodTable;
class SharedObject;

// The per-frame hooks a component class overrides (a bit set). The scene only
// visits a component in the steps its class asks for.
enum FrameHooks : uint8_t {
    FRAME_HOOKS_NONE = 0,
    FRAME_HOOK_UPDATE = 1 << 0,
    FRAME_HOOK_LATE_UPDATE = 1 << 1,
};

class TypeInfo {
public:
    using ObjectFactory = Object* (*)();
    using SharedFactory = std::shared_ptr<SharedObject> (*)();
    // From an object of the declaring class to one interface it implements.
    struct InterfaceCast {
        const TypeInfo* interface;
        void* (*cast)(Object* object);
    };

    TypeInfo(std::string_view name, const TypeInfo* base, std::initializer_list<const TypeInfo*> interfaces,
             ObjectFactory create = nullptr, SharedFactory createShared = nullptr,
             uint8_t frameHooks = FRAME_HOOKS_NONE, std::vector<InterfaceCast> casts = {})
        : _name(name),
          _base(base),
          _interfaces(interfaces),
          _create(create),
          _createShared(createShared),
          _frameHooks(frameHooks),
          _casts(std::move(casts)) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::string_view Name() const { return _name; }
    const TypeInfo* Base() const { return _base; }
    const std::vector<const TypeInfo*>& Interfaces() const { return _interfaces; }

    // True when a value of type `other` may be stored where this type is
    // declared: `other` is this type, derives from it or implements it.
    // The universal object type (`TypeOf<AnyValue>()`) accepts every type.
    bool IsAssignableFrom(const TypeInfo& other) const;
    bool IsSubclassOf(const TypeInfo& other) const { return this != &other && other.IsAssignableFrom(*this); }

    // `object` (whose type is this one) as the interface `interface`, found on
    // this type or a base; null when none of them implements it.
    void* CastToInterface(Object* object, const TypeInfo& interface) const;

    bool CanCreate() const { return _create != nullptr; }
    // Which of Update and LateUpdate the class, or a base between it and Component, overrides.
    uint8_t GetFrameHooks() const { return _frameHooks; }
    // A new default-constructed object of this type; the caller owns it.
    Object* CreateObject() const;
    // Shared objects (models, services) are built from their descriptor alone,
    // so a type known only at run time needs no registration to be constructed.
    bool CanCreateShared() const { return _createShared != nullptr; }
    // Throws TypeError naming the type when it has no parameterless constructor.
    std::shared_ptr<SharedObject> CreateShared() const;

    // Filled in for enumeration descriptors: value names in declaration order.
    struct EnumEntry {
        std::string_view name;
        int64_t value;
    };
    const std::vector<EnumEntry>& EnumEntries() const { return _enumEntries; }
    bool IsEnum() const { return _isEnum; }
    void SetEnumEntries(std::vector<EnumEntry> entries) {
        _enumEntries = std::move(entries);
        _isEnum = true;
    }

    template <class Class, class Base, class... Interfaces>
    static ObjectFactory FactoryFor();

    // The authored fields and the methods content may call; null until the
    // type is registered for content.
    const FieldTable* GetFieldTable() const { return _fieldTable.load(std::memory_order_acquire); }
    const MethodTable* GetMethodTable() const { return _methodTable.load(std::memory_order_acquire); }
    void SetFieldTable(const FieldTable& table) const {
        _fieldTable.store(&table, std::memory_order_release);
    }
    void SetMethodTable(const MethodTable& table) const {
        _methodTable.store(&table, std::memory_order_release);
    }

private:
    std::string _name;
    const TypeInfo* _base;
    std::vector<const TypeInfo*> _interfaces;
    ObjectFactory _create;
    SharedFactory _createShared;
    uint8_t _frameHooks;
    std::vector<InterfaceCast> _casts;
    std::vector<EnumEntry> _enumEntries;
    bool _isEnum = false;
    // Descriptors are constants; their tables are attached once, at registration.
    mutable std::atomic<const FieldTable*> _fieldTable{nullptr};
    mutable std::atomic<const MethodTable*> _methodTable{nullptr};
};

// The universal object type: accepts every type.
struct AnyValue {};

namespace detail {
template <class T>
concept HasStaticType = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

template <class Class>
Object* CreateInstance() {
    return new Class();
}

template <class Class>
constexpr TypeInfo::ObjectFactory FactoryOf() {
    if constexpr (std::is_base_of_v<Object, Class> && std::is_default_constructible_v<Class> &&
                  !std::is_abstract_v<Class>) {
        return &CreateInstance<Class>;
    } else {
        return nullptr;
    }
}

template <class Class>
std::shared_ptr<SharedObject> CreateSharedInstance() {
    return std::make_shared<Class>();
}

template <class Class>
constexpr TypeInfo::SharedFactory SharedFactoryOf() {
    if constexpr (std::is_base_of_v<SharedObject, Class> && std::is_default_constructible_v<Class> &&
                  !std::is_abstract_v<Class>) {
        return &CreateSharedInstance<Class>;
    } else {
        return nullptr;
    }
}

// Finds out, from the member pointer types, whether a class declares its own
// Update or LateUpdate: a class that does not gets a pointer into the class
// that first declares them (its `FrameHookRoot`). Every declared type befriends
// it, so overrides may be private or protected.
template <class T>
struct FrameHookProbe {
    static uint8_t Hooks() {
        if constexpr (requires { typename T::FrameHookRoot; }) {
            using Root = typename T::FrameHookRoot;
            uint8_t hooks = FRAME_HOOKS_NONE;
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Root::*)()>) hooks |= FRAME_HOOK_UPDATE;
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Root::*)()>)
                hooks |= FRAME_HOOK_LATE_UPDATE;
            return hooks;
        } else {
            return FRAME_HOOKS_NONE;
        }
    }
};

template <class Class, class... Interfaces>
std::vector<TypeInfo::InterfaceCast> InterfaceCastsOf() {
    if constexpr (std::is_base_of_v<Object, Class>) {
        return {TypeInfo::InterfaceCast{&Interfaces::StaticType(), [](Object* object) -> void* {
                                            return static_cast<Interfaces*>(static_cast<Class*>(object));
                                        }}...};
    } else {
        return {};
    }
}

template <class Base>
const TypeInfo* BaseInfo() {
    if constexpr (std::is_void_v<Base>) {
        return nullptr;
    } else {
        return &Base::StaticType();
    }
}
}  // namespace detail

// Names and values of an enumeration, declared once at global scope:
//   ENGINE_ENUM(Framework::Logic, AND, OR)
template <class E>
struct EnumTraits {
    static constexpr bool described = false;
};

// The descriptor of any value type: classes that declare themselves answer with
// their own; shared pointers and refs answer with their element's; value kinds
// (bool, numbers, text, colours, vectors, enumerations) have one each.
template <class T>
const TypeInfo& TypeOf();

// Finds types by name (for content) and knows every registered type.
class TypeRegistry {
public:
    // Registers a type by its name. Registering the same descriptor again does
    // nothing; another descriptor with a taken name is an error.
    static void Register(const TypeInfo& type);
    template <class T>
    static void Register() {
        Register(TypeOf<T>());
    }
    static const TypeInfo* Find(std::string_view name);
    // Throws KeyNotFoundError naming the type when it is not registered.
    static const TypeInfo& Get(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace Engine

// Declares the run-time type of a class whose base declares one too. Extra
// arguments name interfaces the class implements (each declared with
// ENGINE_INTERFACE). Place it first in the class body; it leaves the access
// at `public`.
#define ENGINE_TYPE(Class, Base, ...)                                                          \
    friend struct ::Engine::detail::FrameHookProbe<Class>;                                     \
                                                                                               \
public:                                                                                        \
    using Super [[maybe_unused]] = Base;                                                       \
    using DeclaredType [[maybe_unused]] = Class;                                               \
    static const ::Engine::TypeInfo& StaticType() {                                            \
        static const ::Engine::TypeInfo info(                                                  \
            #Class, ::Engine::detail::BaseInfo<Base>(), {ENGINE_TYPE_INTERFACES(__VA_ARGS__)}, \
            ::Engine::detail::FactoryOf<Class>(), ::Engine::detail::SharedFactoryOf<Class>(),  \
            ::Engine::detail::FrameHookProbe<Class>::Hooks(),                                  \
            ::Engine::detail::InterfaceCastsOf<Class __VA_OPT__(, ) __VA_ARGS__>());           \
        return info;                                                                           \
    }                                                                                          \
    const ::Engine::TypeInfo& GetType() const override {                                       \
        return StaticType();                                                                   \
    }

// The root of a hierarchy: declares the virtual GetType() the others override.
#define ENGINE_ROOT_TYPE(Class, ...)                                                                 \
public:                                                                                              \
    using Super [[maybe_unused]] = void;                                                             \
    using DeclaredType [[maybe_unused]] = Class;                                                     \
    static const ::Engine::TypeInfo& StaticType() {                                                  \
        static const ::Engine::TypeInfo info(#Class, nullptr, {ENGINE_TYPE_INTERFACES(__VA_ARGS__)}, \
                                             ::Engine::detail::FactoryOf<Class>(),                   \
                                             ::Engine::detail::SharedFactoryOf<Class>());            \
        return info;                                                                                 \
    }                                                                                                \
    virtual const ::Engine::TypeInfo& GetType() const {                                              \
        return StaticType();                                                                         \
    }

// A plain record (a value type with a field table, no virtual functions); Base
// is its base record or void.
#define ENGINE_RECORD(Class, Base)                                                            \
public:                                                                                       \
    using Super [[maybe_unused]] = Base;                                                      \
    static const ::Engine::TypeInfo& StaticType() {                                           \
        static const ::Engine::TypeInfo info(#Class, ::Engine::detail::BaseInfo<Base>(), {}); \
        return info;                                                                          \
    }

// An interface: a descriptor only (the implementing class reports its own type).
#define ENGINE_INTERFACE(Class)                                    \
public:                                                            \
    using DeclaredType [[maybe_unused]] = Class;                   \
    static const ::Engine::TypeInfo& StaticType() {                \
        static const ::Engine::TypeInfo info(#Class, nullptr, {}); \
        return info;                                               \
    }

#define ENGINE_TYPE_INTERFACES(...) __VA_OPT__(ENGINE_FOR_EACH(ENGINE_TYPE_INTERFACE_ENTRY, __VA_ARGS__))
#define ENGINE_TYPE_INTERFACE_ENTRY(Interface) &Interface::StaticType(),

// A small FOR_EACH (up to 64 arguments).
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_HELPER

// Describes an enumeration's names; use at global scope, after the enum:
//   ENGINE_ENUM(Framework::Binders::Logic, AND, OR)
#define ENGINE_ENUM(Enum, ...)                                        \
    template <>                                                       \
    struct Engine::EnumTraits<Enum> {                                 \
        static constexpr bool described = true;                       \
        using E = Enum;                                               \
        static constexpr std::string_view typeName = #Enum;           \
        static std::vector<::Engine::TypeInfo::EnumEntry> Entries() { \
            return {ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY, __VA_ARGS__)}; \
        }                                                             \
    };
#define ENGINE_ENUM_ENTRY(Name) ::Engine::TypeInfo::EnumEntry{#Name, static_cast<int64_t>(E::Name)},

#include "engine/core/TypeOf.h"
