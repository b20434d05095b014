#include "framework/data/JSONParser.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Framework::Data {

std::string JSONParser::Encode(const Engine::ValueOpsBase& ops, const void* value) {
    Json json;
    ops.write(value, json, Engine::WriteContext{});
    return json.dump();
}

void JSONParser::Decode(const Engine::ValueOpsBase& ops, void* value, std::string_view text,
                        std::string_view typeName) {
    Json json = Json::parse(text.begin(), text.end());
    Engine::ReadContext context;
    context.source = std::string(typeName);
    context.ignoreUnknownFields = true;
    ops.read(value, json, context);
    if (!context.pending.empty()) context.Fail("scene references cannot be read from JSON data");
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
        Engine::Log::Warning("Error decoding JSON: " + std::string(reason) + " " + std::string(text));
    } catch (...) {
        // As above.
    }
}

}  // namespace Framework::Data
