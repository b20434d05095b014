#pragma once
// How one value kind is read from content, written back, copied into a clone
// and driven as a number by animations. `ValueOps<T>::Get()` gives the
// operations of T; every field of a field table points at one of these.
// Kinds: bool, integers, floats, text, enumerations (by name or number),
// vectors, rectangles, colours, std::vector, string-keyed maps, records (types
// with a field table), shared records (null for none), and Ref<T> references.
// Lists, maps and records also hand out the values they hold (forEachPart).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/serialize/SerializeContext.h"

namespace Engine {

struct ValueOpsBase;

// A value held inside another, met by a walk over values of any kind: an
// element of a list (by index), an entry of a map (by key) or a field of a
// record (by name).
struct ValuePart {
    enum class Kind { Element, Entry, Field };
    Kind kind;
    size_t index;           // elements
    std::string_view name;  // entries and fields
    void* value;
    const ValueOpsBase* ops;
};

// Hands each part of a value to a piece of work (see ValueOpsBase::forEachPart).
struct PartVisitor {
    void (*call)(void* state, const ValuePart& part);
    void* state;
    void operator()(const ValuePart& part) const { call(state, part); }
    // Calls `use(const ValuePart&)`, which must outlive the visitor.
    template <class Use>
    static PartVisitor Of(Use& use) {
        return {[](void* state, const ValuePart& part) { (*static_cast<Use*>(state))(part); },
                const_cast<void*>(static_cast<const void*>(&use))};
    }
};

struct ValueOpsBase {
    std::string kind;  // a readable name of the value kind, for the linter and errors
    void (*read)(void* value, const Json& json, ReadContext& context) = nullptr;
    // Replaces `json` with the value.
    void (*write)(const void* value, Json& json, const WriteContext& context) = nullptr;
    void (*copy)(void* target, const void* source, const CopyContext& context) = nullptr;
    // Numbers only: read and write as a float (animation curves drive them).
    bool (*getFloat)(const void* value, float& result) = nullptr;
    bool (*setFloat)(void* value, float number) = nullptr;
    // Vectors and colours: their named parts ("x", "r", ...) as floats.
    bool (*getPart)(const void* value, std::string_view part, float& result) = nullptr;
    bool (*setPart)(void* value, std::string_view part, float number) = nullptr;
    // Values that hold others (lists, maps, records, shared records): hands each
    // held value to `visit`, in order, so tools can walk any value without
    // knowing its type; null for the rest. For reading: a record's property
    // field is handed over as a copy of what its getter gives.
    void (*forEachPart)(void* value, PartVisitor visit) = nullptr;
};

template <class T, class Enable = void>
struct ValueOps;  // specialised below for each kind

namespace detail {

template <class T>
concept HasOwnFields = requires {
    T::DescribeFields;
};

// A short excerpt of the value for a message.
std::string Shown(const Json& json);
[[noreturn]] void FailKind(ReadContext& context, std::string_view expected, const Json& json);
bool IsNull(const Json& json);
bool IsObject(const Json& json);
void SetNull(Json& json);

// Reads an array of N floats (or an object with the named parts) into parts[].
void ReadFloats(float* parts, size_t count, const char* const* names, const Json& json, ReadContext& context,
                std::string_view kind);
bool PartIndex(std::string_view part, const char* const* names, size_t count, size_t& index);
Color ParseColorText(std::string_view text, bool& ok);

// Enumerations by name or number; the value as a number.
int64_t ReadEnumNumber(const TypeInfo& type, const Json& json, ReadContext& context);
void WriteEnumNumber(const TypeInfo& type, int64_t number, Json& json);

// Lists and maps share one reader and writer; each kind gives how to reach its elements.
struct ListAccess {
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t size);  // empties it first
    void* (*at)(void* list, size_t index);
};
void ReadList(void* list, const ListAccess& access, const ValueOpsBase& element, const Json& json,
              ReadContext& context);
void WriteList(const void* list, const ListAccess& access, const ValueOpsBase& element, Json& json,
               const WriteContext& context);

struct MapAccess {
    void (*clear)(void* map);
    void* (*insert)(void* map, const std::string& key);
    // Calls visit(state, key, value) for each entry in key order.
    void (*forEach)(const void* map, void (*visit)(void* state, const std::string& key, const void* value),
                    void* state);
};
void ReadMap(void* map, const MapAccess& access, const ValueOpsBase& element, const Json& json,
             ReadContext& context);
void WriteMap(const void* map, const MapAccess& access, const ValueOpsBase& element, Json& json,
              const WriteContext& context);

}  // namespace detail

// --- numbers and bool (every arithmetic type but the character types beyond char)
template <class T>
struct ValueOps<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static const ValueOpsBase& Get();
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
                *static_cast<E*>(v) = static_cast<E>(detail::ReadEnumNumber(TypeOf<E>(), j, c));
            };
            o.write = [](const void* v, Json& j, const WriteContext&) {
                detail::WriteEnumNumber(TypeOf<E>(), static_cast<int64_t>(*static_cast<const E*>(v)), j);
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
                detail::ReadList(v, Access(), ValueOps<T>::Get(), j, c);
            };
            o.write = [](const void* v, Json& j, const WriteContext& c) {
                detail::WriteList(v, Access(), ValueOps<T>::Get(), j, c);
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                auto& target = *static_cast<std::vector<T>*>(t);
                const auto& source = *static_cast<const std::vector<T>*>(s);
                target.clear();
                target.resize(source.size());
                for (size_t i = 0; i < source.size(); ++i) ValueOps<T>::Get().copy(&target[i], &source[i], c);
            };
            o.forEachPart = [](void* v, PartVisitor visit) {
                auto& items = *static_cast<std::vector<T>*>(v);
                for (size_t i = 0; i < items.size(); ++i)
                    visit({ValuePart::Kind::Element, i, {}, &items[i], &ValueOps<T>::Get()});
            };
            return o;
        }();
        return ops;
    }

private:
    static const detail::ListAccess& Access() {
        static constexpr detail::ListAccess access{
            [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
            [](void* list, size_t size) {
                auto& items = *static_cast<std::vector<T>*>(list);
                items.clear();
                items.resize(size);
            },
            [](void* list, size_t index) -> void* { return &(*static_cast<std::vector<T>*>(list))[index]; }};
        return access;
    }
};

// --- string-keyed maps
template <class T>
struct ValueOps<std::map<std::string, T>> {
    using Map = std::map<std::string, T>;
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = "map of " + ValueOps<T>::Get().kind;
            o.read = [](void* v, const Json& j, ReadContext& c) {
                detail::ReadMap(v, Access(), ValueOps<T>::Get(), j, c);
            };
            o.write = [](const void* v, Json& j, const WriteContext& c) {
                detail::WriteMap(v, Access(), ValueOps<T>::Get(), j, c);
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                auto& target = *static_cast<Map*>(t);
                target.clear();
                for (const auto& [key, item] : *static_cast<const Map*>(s)) {
                    ValueOps<T>::Get().copy(&target[key], &item, c);
                }
            };
            o.forEachPart = [](void* v, PartVisitor visit) {
                for (auto& [key, item] : *static_cast<Map*>(v))
                    visit({ValuePart::Kind::Entry, 0, key, &item, &ValueOps<T>::Get()});
            };
            return o;
        }();
        return ops;
    }

private:
    static const detail::MapAccess& Access() {
        static constexpr detail::MapAccess access{
            [](void* map) { static_cast<Map*>(map)->clear(); },
            [](void* map, const std::string& key) -> void* { return &(*static_cast<Map*>(map))[key]; },
            [](const void* map, void (*visit)(void*, const std::string&, const void*), void* state) {
                for (const auto& [key, item] : *static_cast<const Map*>(map)) visit(state, key, &item);
            }};
        return access;
    }
};

// --- references to nodes, components and assets
// Written {"ref": "path[:Type[#n]]"} for nodes and components of the same
// tree, {"asset": "name"} for assets; null for none.
namespace detail {
void ReadRef(const Json& json, ReadContext& context, const TypeInfo& wanted,
             std::function<bool(Object*)> assign);
void WriteRef(const Object* object, Json& json, const WriteContext& context);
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
                    T* cast = Cast<T>(object);
                    if (!cast) return false;
                    *ref = cast;
                    return true;
                });
            };
            o.write = [](const void* v, Json& j, const WriteContext& c) {
                T* pointer = static_cast<const Ref<T>*>(v)->Get();
                const Object* object = nullptr;
                if constexpr (std::is_base_of_v<Object, T>) {
                    object = pointer;
                } else {
                    object = dynamic_cast<const Object*>(pointer);
                }
                detail::WriteRef(object, j, c);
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
                *static_cast<Ref<T>*>(t) = Cast<T>(mapped);
            };
            return o;
        }();
        return ops;
    }
};

}  // namespace Engine
