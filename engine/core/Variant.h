#pragma once
// The untyped value: what an observable hands to an untyped listener, what a
// states binder compares and what content fields hold before conversion. It
// carries one of the value kinds (bool, integers, floats, text, colour, vectors,
// enumerations, object refs, shared models) plus, optionally, the declared type,
// so an empty model observable still reports its model type.
// Every constructor is explicit, so a value never becomes a Variant by accident
// (a pointer to something that is not an Object does not turn into a bool):
//   Variant v(5);  v.As<float>() == 5.0f;  v.As<std::string>() throws TypeError;
//   v.TryAs<std::string>() == std::nullopt
#include <cstdint>
#include <memory>
#include <optional>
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
    explicit Variant(bool v) : _value(v) {}
    explicit Variant(int32_t v) : _value(v) {}
    explicit Variant(uint32_t v) : _value(static_cast<int64_t>(v)) {}
    explicit Variant(int64_t v) : _value(v) {}
    explicit Variant(float v) : _value(v) {}
    explicit Variant(double v) : _value(v) {}
    explicit Variant(const char* v) : _value(std::string(v)) {}
    explicit Variant(std::string v) : _value(std::move(v)) {}
    explicit Variant(std::string_view v) : _value(std::string(v)) {}
    explicit Variant(Color v) : _value(v) {}
    explicit Variant(Vector2 v) : _value(v) {}
    explicit Variant(Vector3 v) : _value(v) {}
    explicit Variant(EnumValue v) : _value(v) {}
    template <class E>
    requires std::is_enum_v<E>
    explicit Variant(E v) : _value(EnumValue{&TypeOf<E>(), static_cast<int64_t>(v)}) {}
    template <class T>
    requires std::is_base_of_v<Object, T>
    explicit Variant(T* v) : _value(Ref<Object>(v)) {}
    // Any other pointer would otherwise be taken as a bool.
    template <class T>
    requires(!std::is_base_of_v<Object, T> && !std::is_same_v<std::remove_cv_t<T>, char>) Variant(T*)
    = delete;
    template <class T>
    requires std::is_base_of_v<Object, T>
    explicit Variant(Ref<T> v) : _value(Ref<Object>(v.Get())) {}
    template <class T>
    requires std::is_base_of_v<SharedObject, T>
    explicit Variant(std::shared_ptr<T> v) : _value(std::static_pointer_cast<SharedObject>(std::move(v))) {}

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
    // The same conversion, empty where As would throw. An empty value read as
    // a model or an object is a null pointer, not an empty optional.
    template <class T>
    std::optional<T> TryAs() const;

    bool operator==(const Variant& other) const;
    std::string ToString() const;

private:
    [[noreturn]] void FailConversion(const TypeInfo& target) const;
    std::optional<int64_t> TryInteger() const;
    std::optional<double> TryDouble() const;
    template <class U>
    static const TypeInfo& TargetType();

    Storage _value;
    const TypeInfo* _declared = nullptr;
};

template <class U>
const TypeInfo& Variant::TargetType() {
    if constexpr (detail::IsSharedPtr<U>::value) {
        return TypeOf<typename detail::IsSharedPtr<U>::Element>();
    } else if constexpr (detail::IsRef<U>::value) {
        return TypeOf<typename detail::IsRef<U>::Element>();
    } else {
        return TypeOf<U>();
    }
}

template <class T>
T Variant::As() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Variant>) {
        return *this;
    } else {
        if (std::optional<U> converted = TryAs<U>()) return std::move(*converted);
        FailConversion(TargetType<U>());
    }
}

template <class T>
std::optional<T> Variant::TryAs() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Variant>) {
        return *this;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (auto* v = std::get_if<bool>(&_value)) return *v;
        return std::nullopt;
    } else if constexpr (std::is_enum_v<U>) {
        if (auto* v = std::get_if<EnumValue>(&_value)) {
            if (v->type == &TypeOf<U>()) return static_cast<U>(v->value);
        }
        if (std::holds_alternative<int32_t>(_value) || std::holds_alternative<int64_t>(_value)) {
            return static_cast<U>(*TryInteger());
        }
        return std::nullopt;
    } else if constexpr (std::is_integral_v<U>) {
        if (std::optional<int64_t> v = TryInteger()) return static_cast<U>(*v);
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<U>) {
        if (std::optional<double> v = TryDouble()) return static_cast<U>(*v);
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (auto* v = std::get_if<std::string>(&_value)) return *v;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, Color> || std::is_same_v<U, Vector2> ||
                         std::is_same_v<U, Vector3> || std::is_same_v<U, EnumValue>) {
        if (auto* v = std::get_if<U>(&_value)) return *v;
        if constexpr (std::is_same_v<U, Vector3>) {
            if (auto* v2 = std::get_if<Vector2>(&_value)) return Vector3(*v2);
        }
        if constexpr (std::is_same_v<U, Vector2>) {
            if (auto* v3 = std::get_if<Vector3>(&_value)) return v3->XY();
        }
        return std::nullopt;
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        using M = typename detail::IsSharedPtr<U>::Element;
        if (std::holds_alternative<std::monostate>(_value)) return U();
        if (auto* v = std::get_if<std::shared_ptr<SharedObject>>(&_value)) {
            if (!*v) return U();
            if (auto cast = std::dynamic_pointer_cast<M>(*v)) return cast;
        }
        return std::nullopt;
    } else if constexpr (detail::IsRef<U>::value) {
        using E = typename detail::IsRef<U>::Element;
        if (std::holds_alternative<std::monostate>(_value)) return U();
        if (auto* v = std::get_if<Ref<Object>>(&_value)) {
            Object* object = v->Get();
            if (!object) return U();
            if (auto* cast = Cast<E>(object)) return U(cast);
        }
        return std::nullopt;
    } else {
        static_assert(sizeof(U) == 0, "Variant cannot hold this type");
    }
}

}  // namespace Engine
