/*
 * Maps a C++ type to its TypeInfo, choosing the route at compile time. TypeOf strips references
 * and const, then peels shared_ptr, Ref and raw pointers by calling itself until another kind of
 * type is left. That type answers through its own StaticType, or gets a descriptor from
 * EnumTypeInfo or PlainTypeInfo, built on the first call and kept. Those two return the same
 * object on each call, so Variant can compare enumeration types by address.
 */
#pragma once
// TypeOf<T>(): the descriptor of any value type. Included by TypeInfo.h.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Math.h"

namespace Engine {

template <class T>
class Ref;

namespace detail {

// Element exists only in the matching specialisation, so read it only behind a check of value, as
// TypeOf does with if constexpr.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

std::string_view ShortTypeName(std::string_view qualified);
std::string DemangledName(const std::type_info& type);

// Gives an empty view for a type not listed, which tells PlainTypeInfo to fall back to the
// compiler's type name.
template <class T>
constexpr std::string_view ValueTypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, int8_t>)
        return "SByte";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<T, Rect>)
        return "Rect";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (std::is_same_v<T, Color32>)
        return "Color32";
    else if constexpr (std::is_same_v<T, AnyValue>)
        return "Object";
    else
        return {};
}

template <class E>
const TypeInfo& EnumTypeInfo() {
    // Set once, on the first call, even when several threads call together. The descriptor is
    // never deleted, so references to it stay valid while other statics are being destroyed.
    static const TypeInfo* info = [] {
        std::string name;
        if constexpr (EnumTraits<E>::described) {
            name = std::string(ShortTypeName(EnumTraits<E>::typeName));
        } else {
            // DemangledName returns a temporary string that lasts only until this statement ends,
            // so the short name is copied out of the view here.
            name = std::string(ShortTypeName(DemangledName(typeid(E))));
        }
        auto* created = new TypeInfo(name, nullptr, {});
        if constexpr (EnumTraits<E>::described)
            created->SetEnumEntries(EnumTraits<E>::Entries());
        else
            created->SetEnumEntries({});
        return created;
    }();
    return *info;
}

template <class T>
const TypeInfo& PlainTypeInfo() {
    static const TypeInfo* info = [] {
        constexpr std::string_view known = ValueTypeName<T>();
        std::string name =
            known.empty() ? std::string(ShortTypeName(DemangledName(typeid(T)))) : std::string(known);
        return new TypeInfo(name, nullptr, {});
    }();
    return *info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::IsSharedPtr<U>::value) {
        return TypeOf<typename detail::IsSharedPtr<U>::Element>();
    } else if constexpr (detail::IsRef<U>::value) {
        return TypeOf<typename detail::IsRef<U>::Element>();
    } else if constexpr (std::is_pointer_v<U>) {
        // The next call strips const again, so const int32_t* and int32_t** both end at the
        // descriptor named Int32.
        return TypeOf<std::remove_pointer_t<U>>();
    } else if constexpr (detail::HasStaticType<U>) {
        return U::StaticType();
    } else if constexpr (std::is_enum_v<U>) {
        return detail::EnumTypeInfo<U>();
    } else {
        return detail::PlainTypeInfo<U>();
    }
}

// Enumeration names, for content and for logs ("analytics names are lower case").
template <class E>
std::string_view EnumName(E value) {
    // Where two entries share a value the first one wins; a value without an entry gives an empty
    // name.
    for (const auto& entry : TypeOf<E>().EnumEntries()) {
        if (entry.value == static_cast<int64_t>(value)) return entry.name;
    }
    return {};
}

// Parses a value name (exact, then ignoring ASCII case); false when unknown.
bool ParseEnumName(const TypeInfo& type, std::string_view name, int64_t& value);

}  // namespace Engine
