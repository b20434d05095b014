/*
 * Converts field values to and from JSON, and copies them, through one table of functions per
 * value type. Each Get builds its table on first use and returns the same one afterwards. The
 * tables take untyped pointers, so a caller must pair a table with a value of exactly its type.
 * Lists and maps call their element's table for each entry, and vectors, rectangles and colours
 * share one reader of float parts. Bad input is reported through the ReadContext, whose paths tell
 * where reading stands; references to tree objects are queued there until the tree exists.
 */
#include "engine/serialize/ValueOps.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Engine {

// Waiting references carry their finished location text, but waiting properties keep only their
// paths, so those are put into a temporary context to get the same wording from Where. References
// are reported ahead of properties; with nothing waiting, the current position is given.
std::string ReadContext::FirstPendingWhere() const {
    if (!pending.empty()) return pending.front().where;
    if (pendingProperties.empty()) return Where();
    ReadContext at;
    at.source = source;
    at.nodePath = pendingProperties.front().nodePath;
    at.fieldPath = pendingProperties.front().fieldPath;
    return at.Where();
}

// Gives text such as: level.json: node "Menu/Card": field _items[2]. Empty parts are left out, so
// a data asset shows no node.
std::string ReadContext::Where() const {
    std::string where = source.empty() ? std::string("(content)") : source;
    // Names come from the content: a node named with a megabyte of text must not make every message that
    // long.
    if (!nodePath.empty())
        where += ": node \"" + Text::Excerpt(nodePath, 2 * Text::EXCERPT_CHARACTERS) + "\"";
    if (!fieldPath.empty()) where += ": field " + Text::Excerpt(fieldPath, 2 * Text::EXCERPT_CHARACTERS);
    return where;
}

void ReadContext::Fail(std::string_view message) const {
    throw ContentError(Where() + ": " + std::string(message));
}

namespace detail {

// Invalid UTF-8 is replaced because dump would otherwise throw its own exception while the real
// error message is being put together.
std::string Shown(const Json& json) {
    // Values come from a reader that bounds their depth, so printing one is safe; its length is not.
    return Text::Excerpt(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Leaves by the exception that Fail throws, so callers need no return after it.
void FailKind(ReadContext& context, std::string_view expected, const Json& json) {
    context.Fail(fmt::format("expected {}, found {}", expected, Shown(json)));
}

// This and the next two helpers serve code that sees only the forward declaration of Json and so
// cannot call its members.
bool IsNull(const Json& json) {
    return json.is_null();
}

bool IsObject(const Json& json) {
    return json.is_object();
}

void SetNull(Json& json) {
    json = nullptr;
}

namespace {
// Each branch assigns the field only after its checks, so a failed read leaves the old value in
// place. The bool case has to come first because bool also counts as an integral type.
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
        // A number written with a decimal point still counts as an integer when it has no
        // fraction: 3.0 is read as 3, while 3.5 fails.
        if (!json.is_number_integer() &&
            !(json.is_number_float() && std::nearbyint(json.get<double>()) == json.get<double>())) {
            FailKind(context, "an integer", json);
        }
        // Comparing as double lets one test cover signed, unsigned and decimal input: for an
        // unsigned char, both 256 and -1 fail here instead of wrapping round in the cast below.
        double d = json.get<double>();
        if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<T>::max())) {
            context.Fail("integer " + Shown(json) + " out of range");
        }
        // Integers are fetched from the JSON again rather than taken from the double, which cannot
        // hold every whole number above 2^53. Values beyond the int64_t range are stored as
        // unsigned, hence the separate fetch.
        value = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                          : static_cast<T>(json.get<int64_t>());
        if (json.is_number_float()) value = static_cast<T>(d);
    } else {
        T number{};
        if (json.is_number()) {
            number = json.get<T>();
        } else if (json.is_string() && (json == "NaN" || json == "Infinity" || json == "-Infinity")) {
            // JSON has no literal for NaN or the infinities, so they travel as these three texts,
            // the same ones the floating-point writer below produces.
            std::string text = json.get<std::string>();
            number = text == "NaN" ? std::numeric_limits<T>::quiet_NaN()
                                   : (text == "Infinity" ? std::numeric_limits<T>::infinity()
                                                         : -std::numeric_limits<T>::infinity());
        } else {
            FailKind(context, "a number", json);
        }
        // Also a number too large for the field (1e300 as a float) becomes an infinity.
        if (context.finiteNumbersOnly && !std::isfinite(number)) {
            context.Fail("expected a finite number, found " + Shown(json));
        }
        value = number;
    }
}
}  // namespace

// An integer is taken as it stands, without looking for an entry with that value, so the plain
// numbers WriteEnumNumber falls back to can be read again. A text must be a name the type knows.
int64_t ReadEnumNumber(const TypeInfo& type, const Json& json, ReadContext& context) {
    int64_t number = 0;
    if (json.is_number_integer()) {
        number = json.get<int64_t>();
    } else if (json.is_string()) {
        if (!ParseEnumName(type, json.get<std::string>(), number)) {
            context.Fail("unknown " + std::string(type.Name()) + " value \"" +
                         Text::Excerpt(json.get<std::string>()) + "\"");
        }
    } else {
        FailKind(context, "an enumeration name or number", json);
    }
    return number;
}

// The first entry with the value supplies the name, so when two names share a number the earlier
// one is written. A number without a name is written as it is.
void WriteEnumNumber(const TypeInfo& type, int64_t number, Json& json) {
    for (const auto& entry : type.EnumEntries()) {
        if (entry.value == number) {
            json = std::string(entry.name);
            return;
        }
    }
    json = number;
}

void ReadList(void* list, const ListAccess& access, const ValueOpsBase& element, const Json& json,
              ReadContext& context) {
    if (json.is_null()) {
        access.resize(list, 0);
        return;
    }
    if (!json.is_array()) FailKind(context, "an array", json);
    // The list gets its full size before any element is read, because reading a reference can
    // store the element's address for later and another resize could move the elements. It must
    // therefore also keep its size until the waiting references are resolved.
    access.resize(list, json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        FieldScope scope(context, i);
        element.read(access.at(list, i), json[i], context);
    }
}

void WriteList(const void* list, const ListAccess& access, const ValueOpsBase& element, Json& json,
               const WriteContext& context) {
    json = Json::array();
    size_t size = access.size(list);
    for (size_t i = 0; i < size; ++i) {
        // Adds a null first, so that the element's writer has a place in the array to fill.
        json.emplace_back();
        element.write(access.at(const_cast<void*>(list), i), json.back(), context);
    }
}

void ReadMap(void* map, const MapAccess& access, const ValueOpsBase& element, const Json& json,
             ReadContext& context) {
    // Clearing comes before the checks, so null gives an empty map and entries the map held
    // earlier do not mix with the ones read.
    access.clear(map);
    if (json.is_null()) return;
    if (!json.is_object()) FailKind(context, "an object", json);
    for (auto it = json.begin(); it != json.end(); ++it) {
        FieldScope scope(context, it.key());
        element.read(access.insert(map, it.key()), it.value(), context);
    }
}

void WriteMap(const void* map, const MapAccess& access, const ValueOpsBase& element, Json& json,
              const WriteContext& context) {
    json = Json::object();
    // The callback captures nothing, so what it needs travels in this struct through the untyped
    // state pointer of forEach.
    struct State {
        const ValueOpsBase& element;
        Json& json;
        const WriteContext& context;
    } state{element, json, context};
    access.forEach(
        map,
        [](void* s, const std::string& key, const void* value) {
            auto& st = *static_cast<State*>(s);
            st.element.write(value, st.json[key], st.context);
        },
        &state);
}

// When no name matches, index is left untouched and must not be used.
bool PartIndex(std::string_view part, const char* const* names, size_t count, size_t& index) {
    for (size_t i = 0; i < count; ++i) {
        if (part == names[i]) {
            index = i;
            return true;
        }
    }
    return false;
}

// Takes an array in part order or an object keyed by part name. Parts an object leaves out keep
// the value they had: {"y": 2} changes only the second float. Floats are written as they are read,
// so a failure halfway leaves the earlier ones changed.
void ReadFloats(float* parts, size_t count, const char* const* names, const Json& json, ReadContext& context,
                std::string_view kind) {
    if (json.is_array()) {
        // Three numbers are enough for a colour, whose alpha then stays as the caller set it; a
        // Rect or Vector4 needs all four because its last part is not named "a". The count test
        // comes before names[3], which shorter name lists do not have.
        if (json.size() != count && !(count == 4 && json.size() == 3 && std::string_view(names[3]) == "a")) {
            context.Fail(fmt::format("expected {} with {} numbers, found {}", kind, count, Shown(json)));
        }
        for (size_t i = 0; i < json.size(); ++i) {
            FieldScope scope(context, i);
            ReadNumber(parts[i], json[i], context);
        }
        return;
    }
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            size_t index;
            if (!PartIndex(it.key(), names, count, index)) {
                context.Fail(fmt::format("{} has no part \"{}\"", kind, it.key()));
            }
            FieldScope scope(context, it.key());
            ReadNumber(parts[index], it.value(), context);
        }
        return;
    }
    FailKind(context, kind, json);
}

// The result means something only when ok is true, which is set after every digit has been
// accepted. Black is a valid colour, so the caller cannot judge by the value alone.
Color ParseColorText(std::string_view text, bool& ok) {
    ok = false;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
    unsigned values[4] = {0, 0, 0, 255};
    // Each pass reads one pair of hex digits: 7 characters give three pairs and 9 give four, and
    // without the fourth alpha stays 255. In "#FF8000" the second pair starts at index 3, and "80"
    // becomes 8 * 16 + 0 = 128, which ends up as about 0.502.
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return {};
            v = v * 16 + static_cast<unsigned>(digit);
        }
        values[i] = v;
    }
    ok = true;
    return {static_cast<float>(values[0]) / 255.0f, static_cast<float>(values[1]) / 255.0f,
            static_cast<float>(values[2]) / 255.0f, static_cast<float>(values[3]) / 255.0f};
}

// Objects of the same tree are found by path once the tree is complete.
void ReadRef(const Json& json, ReadContext& context, const TypeInfo& wanted,
             std::function<bool(Object*)> assign) {
    if (json.is_null()) {
        assign(nullptr);
        return;
    }
    // The size test comes before begin is dereferenced, so there is a member to look at and it is
    // the only one. An object with both "ref" and "asset" is refused.
    if (!json.is_object() || json.size() != 1 || (!json.contains("ref") && !json.contains("asset")) ||
        !json.begin()->is_string()) {
        FailKind(context, "a reference {\"ref\": path} or {\"asset\": name}", json);
    }
    std::string target = json.begin()->get<std::string>();
    if (json.contains("asset")) {
        if (!context.assets) context.Fail("asset \"" + target + "\" cannot be resolved here (no bundle)");
        Object* asset = context.assets->FindAsset(target, wanted);
        if (!asset) context.Fail("asset \"" + target + "\" not found");
        // The resolver is told the wanted type, but assign has the last word: false means the
        // object found does not fit the field.
        if (!assign(asset)) {
            context.Fail("asset \"" + target + "\" is a " + std::string(asset->GetType().Name()) +
                         ", not a " + std::string(wanted.Name()));
        }
        return;
    }
    // The location text is made now because the context's paths will have moved on when the
    // reference is resolved. The wanted type is kept by address, so it must outlive the queue.
    context.pending.push_back({target, context.Where(), std::move(assign), &wanted});
}

// Writes a node or component under the context's root as a path, and other objects as an asset by
// name. A component is located through its node, with its type added after a colon.
void WriteRef(const Object* object, Json& json, const WriteContext& context) {
    if (!object) {
        json = nullptr;
        return;
    }
    const Node* node = dynamic_cast<const Node*>(object);
    const Component* component = dynamic_cast<const Component*>(object);
    if (component) node = component->GetNode();
    if (node && context.root && node->IsChildOf(context.root)) {
        std::string path;
        // Climbs from the node to the root and puts each name in front: "Card" becomes
        // "Menu/Card". The root's own name is not included, so a reference to the root itself ends
        // up empty and is written as ".".
        for (const Node* n = node; n != context.root; n = n->Parent()) {
            std::string segment = n->Name();
            if (!path.empty()) segment.append("/").append(path);
            path = std::move(segment);
        }
        if (path.empty()) path = ".";
        if (component) {
            path += ":" + std::string(component->GetType().Name());
            // Counts the components of exactly the same type that stand earlier on the node. The
            // first gets no suffix and the third gets "#2", so changing the order of equal
            // components changes what a written path means.
            int index = 0;
            for (const auto& other : node->Components()) {
                if (other.get() == component) break;
                if (&other->GetType() == &component->GetType()) ++index;
            }
            if (index > 0) path += "#" + std::to_string(index);
        }
        json = Json{{"ref", path}};
        return;
    }
    json = Json{{"asset", object->Name()}};
}

}  // namespace detail

template <class T>
const ValueOpsBase& ValueOps<T, std::enable_if_t<std::is_arithmetic_v<T>>>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = std::string(TypeOf<T>().Name());
        o.read = [](void* v, const Json& j, ReadContext& c) {
            detail::ReadNumber(*static_cast<T*>(v), j, c);
        };
        o.write = [](const void* v, Json& j, const WriteContext&) {
            T value = *static_cast<const T*>(v);
            if constexpr (std::is_floating_point_v<T>) {
                // The JSON library prints non-finite numbers as null, which ReadNumber refuses for
                // a number field, so they are stored as texts instead.
                if (std::isnan(value)) {
                    j = "NaN";
                    return;
                }
                if (std::isinf(value)) {
                    j = value > 0 ? "Infinity" : "-Infinity";
                    return;
                }
            }
            j = value;
        };
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<T*>(t) = *static_cast<const T*>(s);
        };
        o.getFloat = [](const void* v, float& r) {
            r = static_cast<float>(*static_cast<const T*>(v));
            return true;
        };
        // Integers take the nearest whole number, with halves going away from zero: 2.5 gives 3
        // and -2.5 gives -3, where a plain cast would cut the fraction off. A bool turns true only
        // above 0.5.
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

// Get is defined in this source file, so an arithmetic type must be listed here to link elsewhere.
// char, signed char and unsigned char are three distinct types, as are long and long long even
// where their sizes agree.
template struct ValueOps<bool>;
template struct ValueOps<char>;
template struct ValueOps<signed char>;
template struct ValueOps<unsigned char>;
template struct ValueOps<short>;
template struct ValueOps<unsigned short>;
template struct ValueOps<int>;
template struct ValueOps<unsigned>;
template struct ValueOps<long>;
template struct ValueOps<unsigned long>;
template struct ValueOps<long long>;
template struct ValueOps<unsigned long long>;
template struct ValueOps<float>;
template struct ValueOps<double>;

const ValueOpsBase& ValueOps<std::string>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "String";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            // Null stands for an empty text; numbers and other kinds are refused rather than
            // converted.
            if (j.is_null()) {
                static_cast<std::string*>(v)->clear();
                return;
            }
            if (!j.is_string()) detail::FailKind(c, "a text", j);
            *static_cast<std::string*>(v) = j.get<std::string>();
        };
        o.write = [](const void* v, Json& j, const WriteContext&) {
            j = *static_cast<const std::string*>(v);
        };
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<std::string*>(t) = *static_cast<const std::string*>(s);
        };
        return o;
    }();
    return ops;
}

namespace {

// Builds the table for a type that is laid out as N floats in a row, treating the value as a float
// array. The order of the names must match the order of the members in memory, since a name's
// position is used as the float's index.
template <class T, size_t N>
ValueOpsBase FloatPartsOps(const char* kind, const char* const (&names)[N]) {
    static_assert(sizeof(T) == N * sizeof(float), "a value of float parts");
    // Being static, the names can be used by the lambdas without a capture. Each combination of T
    // and N has its own copy, set on the first call, so Vector4, Rect and Color do not share names
    // although all have four parts.
    static const char* const* partNames = names;
    ValueOpsBase o;
    o.kind = kind;
    o.read = [](void* v, const Json& j, ReadContext& c) {
        detail::ReadFloats(reinterpret_cast<float*>(v), N, partNames, j, c, TypeOf<T>().Name());
    };
    o.write = [](const void* v, Json& j, const WriteContext&) {
        const float* parts = reinterpret_cast<const float*>(v);
        j = Json::array();
        for (size_t i = 0; i < N; ++i) j.push_back(parts[i]);
    };
    o.copy = [](void* t, const void* s, const CopyContext&) {
        *static_cast<T*>(t) = *static_cast<const T*>(s);
    };
    // Reads a single part by name, for instance "y" as index 1; an unknown name returns false and
    // leaves the result alone.
    o.getPart = [](const void* v, std::string_view part, float& r) {
        size_t index;
        if (!detail::PartIndex(part, partNames, N, index)) return false;
        r = reinterpret_cast<const float*>(v)[index];
        return true;
    };
    o.setPart = [](void* v, std::string_view part, float n) {
        size_t index;
        if (!detail::PartIndex(part, partNames, N, index)) return false;
        reinterpret_cast<float*>(v)[index] = n;
        return true;
    };
    return o;
}

const char* const XY[] = {"x", "y"};
const char* const XYZ[] = {"x", "y", "z"};
const char* const XYZW[] = {"x", "y", "z", "w"};
const char* const RECT[] = {"x", "y", "width", "height"};
const char* const RGBA[] = {"r", "g", "b", "a"};

}  // namespace

const ValueOpsBase& ValueOps<Vector2>::Get() {
    static const ValueOpsBase ops = FloatPartsOps<Vector2>("Vector2", XY);
    return ops;
}
const ValueOpsBase& ValueOps<Vector3>::Get() {
    static const ValueOpsBase ops = FloatPartsOps<Vector3>("Vector3", XYZ);
    return ops;
}
const ValueOpsBase& ValueOps<Vector4>::Get() {
    static const ValueOpsBase ops = FloatPartsOps<Vector4>("Vector4", XYZW);
    return ops;
}
const ValueOpsBase& ValueOps<Rect>::Get() {
    static const ValueOpsBase ops = FloatPartsOps<Rect>("Rect", RECT);
    return ops;
}

// Colours: [r, g, b, a] or [r, g, b] in 0..1, {"r": …}, or "#RRGGBB" / "#RRGGBBAA".
const ValueOpsBase& ValueOps<Color>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o = FloatPartsOps<Color>("Color", RGBA);
        // Replaces only the reader, so that texts are accepted too; writing, copying and access to
        // single parts stay as FloatPartsOps set them.
        o.read = [](void* v, const Json& j, ReadContext& c) {
            if (j.is_string()) {
                bool ok;
                Color color = detail::ParseColorText(j.get<std::string>(), ok);
                if (!ok)
                    c.Fail("bad colour \"" + Text::Excerpt(j.get<std::string>()) +
                           "\" (expected #RRGGBB or #RRGGBBAA)");
                *static_cast<Color*>(v) = color;
                return;
            }
            // Reading into a new Color means parts left out come from its initial state, not from
            // the field's former value, and a failure halfway leaves the field unchanged.
            Color color;
            detail::ReadFloats(&color.r, 4, RGBA, j, c, "Color");
            *static_cast<Color*>(v) = color;
        };
        return o;
    }();
    return ops;
}

const ValueOpsBase& ValueOps<Color32>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "Color32";
        // Goes through the Color reader, so the same arrays, objects and texts are accepted, and
        // converts to bytes only once that has succeeded.
        o.read = [](void* v, const Json& j, ReadContext& c) {
            Color color;
            ValueOps<Color>::Get().read(&color, j, c);
            *static_cast<Color32*>(v) = Color32::FromColor(color);
        };
        o.write = [](const void* v, Json& j, const WriteContext&) {
            const Color32& c = *static_cast<const Color32*>(v);
            // Alpha is written even when opaque: 255, 128, 0, 255 becomes "#FF8000FF", which
            // ParseColorText reads as four pairs.
            j = fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
        };
        o.copy = [](void* t, const void* s, const CopyContext&) {
            *static_cast<Color32*>(t) = *static_cast<const Color32*>(s);
        };
        return o;
    }();
    return ops;
}

}  // namespace Engine
