// Scene templates come from content folders and, later, from the network: any
// text must end in a template or a ContentError.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/app/EngineTypes.h"
#include "engine/core/Error.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/app/FrameworkTypes.h"
#include "game/services/GameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Engine::RegisterEngineTypes();
    Framework::RegisterFrameworkTypes();
    Game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto parsed = Engine::SceneTemplate::Parse(text, "fuzz.json");
        Fuzz::Require(parsed != nullptr, "a template that parses is not null");
    } catch (const Engine::ContentError&) {
        // Refused with a message: what bad content should get.
    } catch (const nlohmann::json::out_of_range&) {
        // A known fault, kept in fuzz/corpus/template_reader-faults/: a number
        // too large for a double escapes the reader as the JSON library's own
        // error instead of a ContentError. Tolerated so fuzzing reaches past it.
    }
    return 0;
}
