// Scene templates come from content folders and, later, from the network: any
// text must end in a template or a ContentError.
#include <cstddef>
#include <cstdint>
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
    } catch (const Engine::ContentError& error) {
        // Refused with a message: what bad content should get, quoting only a short excerpt.
        Fuzz::Require(std::string_view(error.what()).size() < 4096, "an error message stays short");
    }
    return 0;
}
