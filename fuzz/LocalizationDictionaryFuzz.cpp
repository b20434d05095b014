// Language dictionaries are packed with the application, but a stored code
// from the preferences or the console picks which one is read: any text reads
// to a dictionary or to none, and a dictionary answers every one of its keys.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/platform/PackedResources.h"
#include "framework/text/LocalizationService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Framework::Text::LocalizationService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes as a language code: a safe name never climbs out.
    if (Engine::PackedResources::IsSafeName(text)) {
        Fuzz::Require(text.find("..") == std::string_view::npos && text.front() != '/',
                      "a safe name has no way out of the folder");
    }
    std::optional<LocalizationService::Dictionary> dictionary = LocalizationService::ParseDictionary(text);
    if (!dictionary) return 0;
    LocalizationService service;
    service.SetDictionary(dictionary);
    for (const auto& [key, value] : *dictionary) {
        if (key.empty()) continue;
        Fuzz::Require(service.Localize(key, "\x01") == value, "every key of the dictionary is found");
    }
    Fuzz::Require(
        service.Localize("\x01missing", "fallback") == "fallback" || dictionary->contains("\x01missing"),
        "a missing key gives the default");
    return 0;
}
