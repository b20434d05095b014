#pragma once
// The untyped value: what an observable hands to an untyped listener, what a
// states binder compares and what content fields hold before conversion. It
// carries one of the value kinds (bool, integers, floats, text, colour, vectors,
// enumerations, object refs, shared models) plus, optionally, the declared type,
// so an empty model observable still reports its model type.
//   Variant v = 5;  v.As<float>() == 5.0f;  v.As<std::string>() throws TypeError
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Error.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SharedObject.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

struct EnumValue {
    const TypeInfo* type = nullptr;
    int64_t value = 0;
    bool operator==(const EnumValue& other) const { return type == other.type && value == other.value; }
};

class Variant {
public:
    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Color,
                                 Vector2, Vector3, EnumValue, Ref<Object>, std::shared_ptr<SharedObject>>;

    Variant() = default;
    Variant(bool v) : _value(v) {}                            // NOLINT
    Variant(int32_t v) : _value(v) {}                         // NOLINT
    Variant(uint32_t v) : _value(static_cast<int64_t>(v)) {}  // NOLINT
    Variant(int64_t v) : _value(v) {}                         // NOLINT
    Variant(float v) : _value(v) {}                           // NOLINT
    Variant(double v) : _value(v) {}                          // NOLINT
    Variant(const char* v) : _value(std::string(v)) {}        // NOLINT
    Variant(std::string v) : _value(std::move(v)) {}          // NOLINT
    Variant(std::string_view v) : _value(std::string(v)) {}   // NOLINT
    Variant(Color v) : _value(v) {}                           // NOLINT
    Variant(Vector2 v) : _value(v) {}                         // NOLINT
    Variant(Vector3 v) : _value(v) {}                         // NOLINT
    Variant(EnumValue v) : _value(v) {}                       // NOLINT
    template <class E>
    requires std::is_enum_v<E> Variant(E v)
        : _value(EnumValue{&TypeOf<E>(), static_cast<int64_t>(v)}) {}  // NOLINT
    template <class T>
    requires std::is_base_of_v<Object, T> Variant(T* v) : _value(Ref<Object>(v)) {}  // NOLINT
    template <class T>
    requires std::is_base_of_v<Object, T> Variant(Ref<T> v) : _value(Ref<Object>(v.Get())) {}  // NOLINT
    template <class T>
    requires std::is_base_of_v<SharedObject, T> Variant(std::shared_ptr<T> v)
        : _value(std::static_pointer_cast<SharedObject>(std::move(v))) {}  // NOLINT

    // An empty value that still reports `declared` as its type.
    static Variant Empty(const TypeInfo& declared) {
        Variant v;
        v._declared = &declared;
        return v;
    }
    Variant WithDeclaredType(const TypeInfo& declared) const {
        Variant v = *this;
        v._declared = &declared;
        return v;
    }

    // No value at all, or a null model / destroyed object.
    bool IsNull() const;
    // The declared type when one was given, otherwise the held value's type
    // (null for an empty value without a declared type).
    const TypeInfo* Type() const;
    // The held value's own type (a model's dynamic type), null when empty.
    const TypeInfo* ValueType() const;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_value);
    }
    const Storage& Storage_() const { return _value; }

    // Checked conversion; throws TypeError naming both types when not possible.
    // Numbers convert between the numeric kinds (a float read as an integer
    // rounds to nearest, ties to even); enumerations convert to and from integers.
    template <class T>
    T As() const;

    bool operator==(const Variant& other) const;
    std::string ToString() const;

private:
    [[noreturn]] void FailConversion(const TypeInfo& target) const;
    int64_t AsInteger(const TypeInfo& target) const;
    double AsDouble(const TypeInfo& target) const;

    Storage _value;
    const TypeInfo* _declared = nullptr;
};

template <class T>
T Variant::As() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Variant>) {
        return *this;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (auto* v = std::get_if<bool>(&_value)) return *v;
        FailConversion(TypeOf<bool>());
    } else if constexpr (std::is_enum_v<U>) {
        if (auto* v = std::get_if<EnumValue>(&_value)) {
            if (v->type == &TypeOf<U>()) return static_cast<U>(v->value);
        }
        if (std::holds_alternative<int32_t>(_value) || std::holds_alternative<int64_t>(_value)) {
            return static_cast<U>(AsInteger(TypeOf<U>()));
        }
        FailConversion(TypeOf<U>());
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(AsInteger(TypeOf<U>()));
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(AsDouble(TypeOf<U>()));
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (auto* v = std::get_if<std::string>(&_value)) return *v;
        FailConversion(TypeOf<std::string>());
    } else if constexpr (std::is_same_v<U, Color> || std::is_same_v<U, Vector2> ||
                         std::is_same_v<U, Vector3> || std::is_same_v<U, EnumValue>) {
        if (auto* v = std::get_if<U>(&_value)) return *v;
        if constexpr (std::is_same_v<U, Vector3>) {
            if (auto* v2 = std::get_if<Vector2>(&_value)) return Vector3(*v2);
        }
        if constexpr (std::is_same_v<U, Vector2>) {
            if (auto* v3 = std::get_if<Vector3>(&_value)) return v3->XY();
        }
        FailConversion(TypeOf<U>());
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        using M = typename detail::IsSharedPtr<U>::Element;
        if (std::holds_alternative<std::monostate>(_value)) return nullptr;
        if (auto* v = std::get_if<std::shared_ptr<SharedObject>>(&_value)) {
            if (!*v) return nullptr;
            if (auto cast = std::dynamic_pointer_cast<M>(*v)) return cast;
        }
        FailConversion(TypeOf<M>());
    } else if constexpr (detail::IsRef<U>::value) {
        using E = typename detail::IsRef<U>::Element;
        if (std::holds_alternative<std::monostate>(_value)) return U();
        if (auto* v = std::get_if<Ref<Object>>(&_value)) {
            Object* object = v->Get();
            if (!object) return U();
            if (auto* cast = dynamic_cast<E*>(object)) return U(cast);
        }
        FailConversion(TypeOf<E>());
    } else {
        static_assert(sizeof(U) == 0, "Variant cannot hold this type");
    }
}

}  // namespace Engine
