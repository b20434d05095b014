#include "framework/data/JSONParser.h"

#include "engine/core/Log.h"

namespace Framework::Data {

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
