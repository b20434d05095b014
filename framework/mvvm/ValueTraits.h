#pragma once
// How an observable treats the values it holds: the equality that decides
// whether a write notifies, the conversion to and from the untyped value, and
// whether the type counts as a reference type (text, models, lists, object
// refs and the untyped value itself), which untyped listeners require.
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Error.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SharedObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/ValueTypes.h"

namespace Framework::Mvvm {

class IObservableModel;

namespace detail {

using Engine::detail::IsRef;
using Engine::detail::IsSharedPtr;

// Floating values compare so that NaN equals NaN and 0 equals -0.
template <class F>
bool FloatEquals(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// An untyped value compares by the held value's own equality, with the
// floating rules above applied to floats and to the channels of colours and vectors.
inline bool VariantEquals(const Engine::Variant& a, const Engine::Variant& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    const auto& left = a.Storage_();
    const auto& right = b.Storage_();
    if (left.index() != right.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using V = std::decay_t<decltype(x)>;
            const V& y = std::get<V>(right);
            if constexpr (std::is_floating_point_v<V>) {
                return FloatEquals(x, y);
            } else if constexpr (std::is_same_v<V, Engine::Color>) {
                return FloatEquals(x.r, y.r) && FloatEquals(x.g, y.g) && FloatEquals(x.b, y.b) &&
                       FloatEquals(x.a, y.a);
            } else if constexpr (std::is_same_v<V, Engine::Vector2>) {
                return FloatEquals(x.x, y.x) && FloatEquals(x.y, y.y);
            } else if constexpr (std::is_same_v<V, Engine::Vector3>) {
                return FloatEquals(x.x, y.x) && FloatEquals(x.y, y.y) && FloatEquals(x.z, y.z);
            } else {
                return x == y;
            }
        },
        left);
}

template <class T>
concept EqualityComparable = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

// A value that names one object by a handle of its own (Engine::TemplateRef):
// it travels untyped as the object.
template <class T>
concept ObjectHandle = requires(const T& value, Engine::Object* object) {
    { value.Get() } -> std::same_as<Engine::Object*>;
    { T::FromObject(object) } -> std::same_as<T>;
};

template <class T>
constexpr bool VARIANT_CARRIES =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Engine::Color> ||
    std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
    std::is_same_v<T, Engine::EnumValue> || std::is_same_v<T, Engine::Variant>;

}  // namespace detail

template <class T>
struct ValueTraits {
    // Reference types may be observed by untyped listeners.
    static constexpr bool IS_REFERENCE = detail::IsSharedPtr<T>::value || detail::IsRef<T>::value ||
                                         detail::ObjectHandle<T> || std::is_same_v<T, std::string> ||
                                         std::is_same_v<T, Engine::Variant>;

    // A model type: an observable of it relays the model's changes.
    static constexpr bool IS_MODEL = [] {
        if constexpr (detail::IsSharedPtr<T>::value) {
            return std::is_base_of_v<IObservableModel, typename detail::IsSharedPtr<T>::Element>;
        } else {
            return false;
        }
    }();

    static const Engine::TypeInfo& Type() { return ValueTypes::Of<T>(); }

    // What a new observable holds: false, 0, the empty colour (all channels 0), none.
    static T Default() {
        if constexpr (std::is_same_v<T, Engine::Color>) {
            return Engine::Color::Clear();
        } else {
            return T{};
        }
    }

    static bool Equals(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return detail::FloatEquals(a, b);
        } else if constexpr (std::is_same_v<T, Engine::Variant>) {
            return detail::VariantEquals(a, b);
        } else if constexpr (std::is_same_v<T, Engine::Color>) {
            return detail::FloatEquals(a.r, b.r) && detail::FloatEquals(a.g, b.g) &&
                   detail::FloatEquals(a.b, b.b) && detail::FloatEquals(a.a, b.a);
        } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            return detail::FloatEquals(a.x, b.x) && detail::FloatEquals(a.y, b.y);
        } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
            return detail::FloatEquals(a.x, b.x) && detail::FloatEquals(a.y, b.y) &&
                   detail::FloatEquals(a.z, b.z);
        } else if constexpr (detail::EqualityComparable<T>) {
            return a == b;
        } else {
            // Without an equality of its own a value is only equal to itself.
            return &a == &b;
        }
    }

    static Engine::Variant ToVariant(const T& value) {
        if constexpr (std::is_same_v<T, Engine::Variant>) {
            return value;
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            using M = typename detail::IsSharedPtr<T>::Element;
            std::shared_ptr<Engine::SharedObject> shared;
            if constexpr (std::is_base_of_v<Engine::SharedObject, M>) {
                shared = value;
            } else {
                shared = std::dynamic_pointer_cast<Engine::SharedObject>(value);
            }
            if (!shared) return Engine::Variant::Empty(Type());
            return Engine::Variant(std::move(shared));
        } else if constexpr (detail::IsRef<T>::value) {
            using E = typename detail::IsRef<T>::Element;
            Engine::Object* object = nullptr;
            if constexpr (std::is_base_of_v<Engine::Object, E>) {
                object = value.Get();
            } else {
                object = dynamic_cast<Engine::Object*>(value.Get());
            }
            if (!object) return Engine::Variant::Empty(Type());
            return Engine::Variant(object);
        } else if constexpr (detail::ObjectHandle<T>) {
            Engine::Object* object = value.Get();
            if (!object) return Engine::Variant::Empty(Type());
            return Engine::Variant(object);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            return Engine::Variant(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                             sizeof(T) < sizeof(int32_t)) {
            return Engine::Variant(static_cast<int32_t>(value));
        } else if constexpr (detail::VARIANT_CARRIES<T>) {
            return Engine::Variant(value);
        } else {
            throw Engine::TypeError("A value of type " + std::string(Type().Name()) +
                                    " cannot be read untyped");
        }
    }

    // Checked conversion; throws Engine::TypeError for a value of another type.
    static T FromVariant(const Engine::Variant& value) {
        if constexpr (std::is_same_v<T, Engine::Variant>) {
            return value;
        } else if constexpr (detail::IsSharedPtr<T>::value || detail::IsRef<T>::value ||
                             detail::VARIANT_CARRIES<T>) {
            return value.As<T>();
        } else if constexpr (detail::ObjectHandle<T>) {
            if (value.IsNull()) return T();
            T handle = T::FromObject(value.As<Engine::Ref<Engine::Object>>().Get());
            if (!handle) {
                const Engine::TypeInfo* held = value.ValueType();
                throw Engine::TypeError("A value of type " + std::string(held ? held->Name() : "none") +
                                        " is not a " + std::string(Type().Name()));
            }
            return handle;
        } else {
            throw Engine::TypeError("A value of type " + std::string(Type().Name()) +
                                    " cannot be written untyped");
        }
    }
};

}  // namespace Framework::Mvvm
