/*
 * Answers questions about a Variant by looking at which alternative its storage holds; nothing
 * here changes the value. TryInteger and TryDouble do the numeric reading for the TryAs template
 * in the header, and As calls FailConversion when TryAs comes back empty. The declared type shows
 * only through Type and so in the conversion error: null checks, conversions, comparison and text
 * go by the held value alone.
 */
#include "engine/core/Variant.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Text.h"

namespace Engine {

// A declared type does not count as a value: Variant::Empty(type) is null here although Type()
// reports that type.
bool Variant::IsNull() const {
    if (std::holds_alternative<std::monostate>(_value)) return true;
    if (auto* model = std::get_if<std::shared_ptr<SharedObject>>(&_value)) return *model == nullptr;
    if (auto* object = std::get_if<Ref<Object>>(&_value)) return object->IsNull();
    return false;
}

const TypeInfo* Variant::Type() const {
    return _declared ? _declared : ValueType();
}

const TypeInfo* Variant::ValueType() const {
    return std::visit(
        [](const auto& v) -> const TypeInfo* {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, EnumValue>) {
                return v.type;
            } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                Object* object = v.Get();
                return object ? &object->GetType() : nullptr;
            } else if constexpr (std::is_same_v<V, std::shared_ptr<SharedObject>>) {
                return v ? &v->GetType() : nullptr;
            } else {
                return &TypeOf<V>();
            }
        },
        _value);
}

void Variant::FailConversion(const TypeInfo& target) const {
    // Type() prefers the declared type, so an empty value declared as a model is reported under
    // the model's name; "null" appears only when there is no type at all.
    const TypeInfo* source = Type();
    throw TypeError(fmt::format("Cannot convert a value of type {} to {}",
                                source ? std::string(source->Name()) : std::string("null"), target.Name()));
}

std::optional<int64_t> Variant::TryInteger() const {
    // TryAs for an enumeration dereferences this result unchecked once it has seen an int32_t or
    // int64_t, so these two cases must always return a value.
    if (auto* v = std::get_if<int32_t>(&_value)) return *v;
    if (auto* v = std::get_if<int64_t>(&_value)) return *v;
    if (auto* v = std::get_if<EnumValue>(&_value)) return v->value;
    double real = 0;
    if (auto* f = std::get_if<float>(&_value))
        real = *f;
    else if (auto* d = std::get_if<double>(&_value))
        real = *d;
    else
        return std::nullopt;
    if (!std::isfinite(real) || real > static_cast<double>(std::numeric_limits<int64_t>::max()) ||
        real < static_cast<double>(std::numeric_limits<int64_t>::min())) {
        return std::nullopt;
    }
    // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(real));
}

// Unlike TryInteger this does not accept an enumeration, so As<float>() on one throws while
// As<int32_t>() works.
std::optional<double> Variant::TryDouble() const {
    if (auto* v = std::get_if<float>(&_value)) return *v;
    if (auto* v = std::get_if<double>(&_value)) return *v;
    if (auto* v = std::get_if<int32_t>(&_value)) return *v;
    // Beyond 2^53 a double cannot hold every integer: 9007199254740993 becomes 9007199254740992.
    if (auto* v = std::get_if<int64_t>(&_value)) return static_cast<double>(*v);
    return std::nullopt;
}

bool Variant::operator==(const Variant& other) const {
    // An empty value, a null model and a destroyed object are different alternatives, which the
    // storage comparison below would call unequal.
    if (IsNull() && other.IsNull()) return true;
    // The alternatives must match before the values are compared, so an int32_t 5 and an int64_t 5
    // are not equal.
    return _value == other._value;
}

std::string Variant::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return Text::GeneralNumber(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, Color>) {
                return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", v.r, v.g, v.b, v.a);
            } else if constexpr (std::is_same_v<V, Vector2>) {
                return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
            } else if constexpr (std::is_same_v<V, Vector3>) {
                return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<V, EnumValue>) {
                if (v.type) {
                    for (const auto& entry : v.type->EnumEntries()) {
                        // The first entry with this value gives the name; a value without an
                        // entry, or an EnumValue without a type, prints as its number.
                        if (entry.value == v.value) return std::string(entry.name);
                    }
                }
                return std::to_string(v.value);
            } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                Object* object = v.Get();
                return object ? object->Name() : "null";
            } else {
                return v ? std::string(v->GetType().Name()) : "null";
            }
        },
        _value);
}

}  // namespace Engine
