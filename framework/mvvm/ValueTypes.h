#pragma once
// Value-type descriptors as observables report them, and the is-assignable-from
// test binders use to pick a listener: a type accepts itself, what derives from
// it and what implements it; the universal object type accepts every type and
// the universal enumeration type accepts every enumeration. Command handlers
// report callback types ("Action", "Action<Int32>") that know their parameter.
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/Variant.h"

namespace Framework::Mvvm {

class ValueTypes {
public:
    ValueTypes() = delete;

    // The universal object type (what an untyped listener takes).
    static const Engine::TypeInfo& Object() { return Engine::TypeOf<Engine::AnyValue>(); }
    // The universal enumeration type (what an enumeration listener takes).
    static const Engine::TypeInfo& Enum() { return Engine::TypeOf<Engine::EnumValue>(); }

    static bool IsAssignableFrom(const Engine::TypeInfo& declared, const Engine::TypeInfo& other);

    // The descriptor of a callback taking P (void: no argument). Parameters
    // are named as descriptors are: Variant is "Object", EnumValue is "Enum".
    template <class P>
    static const Engine::TypeInfo& CallbackOf();

    // True for descriptors made by CallbackOf.
    static bool IsCallback(const Engine::TypeInfo& type);
    // A callback's parameter type; null for a callback without argument and for
    // types that are not callbacks.
    static const Engine::TypeInfo* CallbackParameter(const Engine::TypeInfo& type);

    // The descriptor of a listener or value type as observables report it.
    template <class P>
    static const Engine::TypeInfo& Of() {
        if constexpr (std::is_same_v<P, Engine::Variant>) {
            return Object();
        } else if constexpr (std::is_same_v<P, Engine::EnumValue>) {
            return Enum();
        } else {
            return Engine::TypeOf<P>();
        }
    }

private:
    static const Engine::TypeInfo& MakeCallback(const Engine::TypeInfo* parameter);
};

template <class P>
const Engine::TypeInfo& ValueTypes::CallbackOf() {
    static const Engine::TypeInfo& type = []() -> const Engine::TypeInfo& {
        if constexpr (std::is_void_v<P>) {
            return MakeCallback(nullptr);
        } else {
            return MakeCallback(&Of<P>());
        }
    }();
    return type;
}

}  // namespace Framework::Mvvm
