#pragma once
// How one value kind is read from content, written back, copied into a clone
// and driven as a number by animations. `ValueOps<T>::Get()` gives the
// operations of T; every field of a field table points at one of these.
// Kinds: bool, integers, floats, text, enumerations (by name or number),
// vectors, rectangles, colours, std::vector, string-keyed maps, records (types
// with a field table), shared records (null for none), and Ref<T> references.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/serialize/SerializeContext.h"

namespace Engine {

struct ValueOpsBase {
    std::string kind;  // a readable name of the value kind, for the linter and errors
    void (*read)(void* value, const Json& json, ReadContext& context) = nullptr;
    Json (*write)(const void* value, const WriteContext& context) = nullptr;
    void (*copy)(void* target, const void* source, const CopyContext& context) = nullptr;
    // Numbers only: read and write as a float (animation curves drive them).
    bool (*getFloat)(const void* value, float& result) = nullptr;
    bool (*setFloat)(void* value, float number) = nullptr;
    // Vectors and colours: their named parts ("x", "r", ...) as floats.
    bool (*getPart)(const void* value, std::string_view part, float& result) = nullptr;
    bool (*setPart)(void* value, std::string_view part, float number) = nullptr;
};

template <class T, class Enable = void>
struct ValueOps;  // specialised below for each kind

namespace detail {

template <class T>
concept HasOwnFields = requires {
    T::DescribeFields;
};

[[noreturn]] void FailKind(ReadContext& context, std::string_view expected, const Json& json);

template <class T>
void ReadNumber(T& value, const Json& json, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            value = json.get<bool>();
        } else if (json.is_number_integer() && (json.get<int64_t>() == 0 || json.get<int64_t>() == 1)) {
            value = json.get<int64_t>() == 1;
        } else {
            FailKind(context, "a boolean", json);
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer() &&
            !(json.is_number_float() && std::nearbyint(json.get<double>()) == json.get<double>())) {
            FailKind(context, "an integer", json);
        }
        double d = json.get<double>();
        if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<T>::max())) {
            context.Fail("integer " + json.dump() + " out of range");
        }
        value = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                          : static_cast<T>(json.get<int64_t>());
        if (json.is_number_float()) value = static_cast<T>(d);
    } else {
        if (json.is_number()) {
            value = json.get<T>();
        } else if (json.is_string() && (json == "NaN" || json == "Infinity" || json == "-Infinity")) {
            std::string text = json.get<std::string>();
            value = text == "NaN" ? std::numeric_limits<T>::quiet_NaN()
                                  : (text == "Infinity" ? std::numeric_limits<T>::infinity()
                                                        : -std::numeric_limits<T>::infinity());
        } else {
            FailKind(context, "a number", json);
        }
    }
}

// Reads an array of N floats (or an object with the named parts) into parts[].
void ReadFloats(float* parts, size_t count, const char* const* names, const Json& json, ReadContext& context,
                std::string_view kind);
bool PartIndex(std::string_view part, const char* const* names, size_t count, size_t& index);
Color ParseColorText(std::string_view text, bool& ok);

}  // namespace detail

// --- numbers and bool
template <class T>
struct ValueOps<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = std::string(TypeOf<T>().Name());
            o.read = [](void* v, const Json& j, ReadContext& c) {
                detail::ReadNumber(*static_cast<T*>(v), j, c);
            };
            o.write = [](const void* v, const WriteContext&) -> Json {
                T value = *static_cast<const T*>(v);
                if constexpr (std::is_floating_point_v<T>) {
                    if (std::isnan(value)) return "NaN";
                    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
                }
                return Json(value);
            };
            o.copy = [](void* t, const void* s, const CopyContext&) {
                *static_cast<T*>(t) = *static_cast<const T*>(s);
            };
            o.getFloat = [](const void* v, float& r) {
                r = static_cast<float>(*static_cast<const T*>(v));
                return true;
            };
            o.setFloat = [](void* v, float n) {
                if constexpr (std::is_same_v<T, bool>) {
                    *static_cast<T*>(v) = n > 0.5f;
                } else if constexpr (std::is_integral_v<T>) {
                    *static_cast<T*>(v) = static_cast<T>(std::lround(n));
                } else {
                    *static_cast<T*>(v) = static_cast<T>(n);
                }
                return true;
            };
            return o;
        }();
        return ops;
    }
};

// --- text
template <>
struct ValueOps<std::string> {
    static const ValueOpsBase& Get();
};

// --- enumerations: by name (exact, then ignoring case) or by number
template <class E>
struct ValueOps<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = std::string(TypeOf<E>().Name());
            o.read = [](void* v, const Json& j, ReadContext& c) {
                int64_t number = 0;
                if (j.is_number_integer()) {
                    number = j.get<int64_t>();
                } else if (j.is_string()) {
                    if (!ParseEnumName(TypeOf<E>(), j.get<std::string>(), number)) {
                        c.Fail("unknown " + std::string(TypeOf<E>().Name()) + " value \"" +
                               j.get<std::string>() + "\"");
                    }
                } else {
                    detail::FailKind(c, "an enumeration name or number", j);
                }
                *static_cast<E*>(v) = static_cast<E>(number);
            };
            o.write = [](const void* v, const WriteContext&) -> Json {
                E value = *static_cast<const E*>(v);
                std::string_view name = EnumName(value);
                if (!name.empty()) return std::string(name);
                return Json(static_cast<int64_t>(value));
            };
            o.copy = [](void* t, const void* s, const CopyContext&) {
                *static_cast<E*>(t) = *static_cast<const E*>(s);
            };
            o.getFloat = [](const void* v, float& r) {
                r = static_cast<float>(static_cast<int64_t>(*static_cast<const E*>(v)));
                return true;
            };
            o.setFloat = [](void* v, float n) {
                *static_cast<E*>(v) = static_cast<E>(std::lround(n));
                return true;
            };
            return o;
        }();
        return ops;
    }
};

// --- vectors, rectangles, colours
template <>
struct ValueOps<Vector2> {
    static const ValueOpsBase& Get();
};
template <>
struct ValueOps<Vector3> {
    static const ValueOpsBase& Get();
};
template <>
struct ValueOps<Vector4> {
    static const ValueOpsBase& Get();
};
template <>
struct ValueOps<Rect> {
    static const ValueOpsBase& Get();
};
template <>
struct ValueOps<Color> {
    static const ValueOpsBase& Get();
};
template <>
struct ValueOps<Color32> {
    static const ValueOpsBase& Get();
};

// --- lists
template <class T>
struct ValueOps<std::vector<T>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = "list of " + ValueOps<T>::Get().kind;
            o.read = [](void* v, const Json& j, ReadContext& c) {
                auto& list = *static_cast<std::vector<T>*>(v);
                if (j.is_null()) {
                    list.clear();
                    return;
                }
                if (!j.is_array()) detail::FailKind(c, "an array", j);
                list.clear();
                list.resize(j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    FieldScope scope(c, i);
                    ValueOps<T>::Get().read(&list[i], j[i], c);
                }
            };
            o.write = [](const void* v, const WriteContext& c) -> Json {
                Json array = Json::array();
                for (const T& item : *static_cast<const std::vector<T>*>(v)) {
                    array.push_back(ValueOps<T>::Get().write(&item, c));
                }
                return array;
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                auto& target = *static_cast<std::vector<T>*>(t);
                const auto& source = *static_cast<const std::vector<T>*>(s);
                target.clear();
                target.resize(source.size());
                for (size_t i = 0; i < source.size(); ++i) ValueOps<T>::Get().copy(&target[i], &source[i], c);
            };
            return o;
        }();
        return ops;
    }
};

// --- string-keyed maps
template <class T>
struct ValueOps<std::map<std::string, T>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = "map of " + ValueOps<T>::Get().kind;
            o.read = [](void* v, const Json& j, ReadContext& c) {
                auto& map = *static_cast<std::map<std::string, T>*>(v);
                map.clear();
                if (j.is_null()) return;
                if (!j.is_object()) detail::FailKind(c, "an object", j);
                for (auto it = j.begin(); it != j.end(); ++it) {
                    FieldScope scope(c, it.key());
                    ValueOps<T>::Get().read(&map[it.key()], it.value(), c);
                }
            };
            o.write = [](const void* v, const WriteContext& c) -> Json {
                Json object = Json::object();
                for (const auto& [key, item] : *static_cast<const std::map<std::string, T>*>(v)) {
                    object[key] = ValueOps<T>::Get().write(&item, c);
                }
                return object;
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                auto& target = *static_cast<std::map<std::string, T>*>(t);
                target.clear();
                for (const auto& [key, item] : *static_cast<const std::map<std::string, T>*>(s)) {
                    ValueOps<T>::Get().copy(&target[key], &item, c);
                }
            };
            return o;
        }();
        return ops;
    }
};

// --- references to nodes, components and assets
// Written {"ref": "path[:Type[#n]]"} for nodes and components of the same
// tree, {"asset": "name"} for assets; null for none.
namespace detail {
void ReadRef(const Json& json, ReadContext& context, const TypeInfo& wanted,
             std::function<bool(Object*)> assign);
Json WriteRef(const Object* object, const WriteContext& context);
}  // namespace detail

template <class T>
struct ValueOps<Ref<T>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = "reference to " + std::string(TypeOf<T>().Name());
            o.read = [](void* v, const Json& j, ReadContext& c) {
                auto* ref = static_cast<Ref<T>*>(v);
                *ref = nullptr;
                detail::ReadRef(j, c, TypeOf<T>(), [ref](Object* object) {
                    if (!object) {
                        *ref = nullptr;
                        return true;
                    }
                    T* cast = dynamic_cast<T*>(object);
                    if (!cast) return false;
                    *ref = cast;
                    return true;
                });
            };
            o.write = [](const void* v, const WriteContext& c) -> Json {
                T* pointer = static_cast<const Ref<T>*>(v)->Get();
                const Object* object = nullptr;
                if constexpr (std::is_base_of_v<Object, T>) {
                    object = pointer;
                } else {
                    object = dynamic_cast<const Object*>(pointer);
                }
                return detail::WriteRef(object, c);
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                T* pointer = static_cast<const Ref<T>*>(s)->Get();
                Object* object = nullptr;
                if constexpr (std::is_base_of_v<Object, T>) {
                    object = pointer;
                } else {
                    object = dynamic_cast<Object*>(pointer);
                }
                Object* mapped = object ? c.Remap(object) : nullptr;
                *static_cast<Ref<T>*>(t) = mapped ? dynamic_cast<T*>(mapped) : nullptr;
            };
            return o;
        }();
        return ops;
    }
};

}  // namespace Engine
