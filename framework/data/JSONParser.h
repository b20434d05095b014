#pragma once
// The program's one entry to JSON conversion. Records declare their fields
// once (ENGINE_RECORD + DescribeFields, as components do) and convert by field
// name; lists become arrays, string-keyed maps objects, an absent shared record
// null. Conversion never throws: a failure is a warning and "{}" or none.
//   std::string text = JSONParser::ToJsonString(score);
//   std::optional<Score> back = JSONParser::FromJsonString<Score>(text);
//   std::shared_ptr<Profile> profile = JSONParser::FromJsonString<std::shared_ptr<Profile>>(text);
#include <exception>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serialize/FieldTable.h"

namespace Framework::Data {

namespace detail {
template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

class JSONParser {
public:
    using Json = nlohmann::json;

    // What a decode gives: a shared record is its own none (null), any other
    // value is wrapped in an optional.
    template <class T>
    using Result = std::conditional_t<detail::IsSharedPointer<T>::value, T, std::optional<T>>;

    // On failure: the warning "Error encoding JSON: " + reason, and "{}".
    template <class T>
    static std::string ToJsonString(const T& value) {
        std::optional<std::string> text = TryToJsonString(value);
        return text ? std::move(*text) : std::string("{}");
    }

    // The same conversion, with none instead of "{}" on failure (the warning is
    // still given), for callers that must not mistake the failure for data.
    template <class T>
    static std::optional<std::string> TryToJsonString(const T& value) {
        try {
            if constexpr (std::is_same_v<T, Json>) {
                return value.dump();
            } else {
                return Encode(Engine::ValueOps<T>::Get(), &value);
            }
        } catch (const std::exception& error) {
            WarnEncoding(error.what());
            return std::nullopt;
        }
    }

    // A T filled from the members of the same names; members no field stands
    // for are skipped, missing ones keep T's defaults. On failure: the warning
    // "Error decoding JSON: " + reason + " " + an excerpt of text, and none.
    template <class T>
    static Result<T> FromJsonString(std::string_view text) {
        try {
            if constexpr (std::is_same_v<T, Json>) {
                T value;
                ParseUntyped(text, value);
                return Result<T>(std::move(value));
            } else {
                T value{};
                Decode(Engine::ValueOps<T>::Get(), &value, text, Engine::TypeOf<T>().Name());
                return Result<T>(std::move(value));
            }
        } catch (const std::exception& error) {
            WarnDecoding(error.what(), text);
            return Result<T>{};
        }
    }

private:
    // The value's JSON text; throws on failure.
    static std::string Encode(const Engine::ValueOpsBase& ops, const void* value);
    // The JSON value of `text`, no deeper than the bounded reader allows; throws on failure.
    static void ParseUntyped(std::string_view text, Json& value);
    // Parses `text` into the value, skipping members no field stands for; throws on failure.
    static void Decode(const Engine::ValueOpsBase& ops, void* value, std::string_view text,
                       std::string_view typeName);
    static void WarnEncoding(std::string_view reason) noexcept;
    static void WarnDecoding(std::string_view reason, std::string_view text) noexcept;
};

}  // namespace Framework::Data
