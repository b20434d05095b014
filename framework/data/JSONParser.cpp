/*
 * Does the type-independent part of JSON conversion for the header's templates, which pass in a
 * value's operations and an untyped pointer. Decoding first builds a Json tree from the text, then
 * fills the value from that tree; encoding goes the other way. Encode, ParseUntyped and Decode let
 * failures out as exceptions, which the templates catch and hand to the two noexcept warning
 * functions.
 */
#include "framework/data/JSONParser.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Framework::Data {

std::string JSONParser::Encode(const Engine::ValueOpsBase& ops, const void* value) {
    Json json;
    ops.write(value, json, Engine::WriteContext{});
    return json.dump();
}

void JSONParser::ParseUntyped(std::string_view text, Json& value) {
    Engine::Result<Json> parsed = Engine::JsonReader::Parse(text, "the JSON text");
    if (!parsed) throw Engine::ContentError(parsed.Error());
    value = std::move(*parsed);
}

void JSONParser::Decode(const Engine::ValueOpsBase& ops, void* value, std::string_view text,
                        std::string_view typeName) {
    Json json;
    ParseUntyped(text, json);
    Engine::ReadContext context;
    context.source = std::string(typeName);
    context.ignoreUnknownFields = true;
    ops.read(value, json, context);
    // This has to follow the read, which is what can leave references pending. Nothing later
    // resolves them here, so the decode fails instead of returning a half-filled value.
    if (context.HasPending()) context.Fail("scene references cannot be read from JSON data");
}

void JSONParser::WarnEncoding(std::string_view reason) noexcept {
    try {
        Engine::Log::Warning("Error encoding JSON: " + std::string(reason));
    } catch (...) {
        // Out of memory while reporting: the caller still gets its failure result.
    }
}

void JSONParser::WarnDecoding(std::string_view reason, std::string_view text) noexcept {
    try {
        Engine::Log::Warning("Error decoding JSON: " + Engine::Text::Excerpt(reason, 200) + " " +
                             Engine::Text::Excerpt(text));
    } catch (...) {
        // As above.
    }
}

}  // namespace Framework::Data
