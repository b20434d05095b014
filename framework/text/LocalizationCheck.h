#pragma once
// The content linter's localization checks: every shipped dictionary
// (`<share>/Localization/<code>.json`) is a JSON object of texts with the same
// keys as the English one, and every LocalizableString a loaded template
// authors (at any depth of a component's fields) names a key each dictionary
// has. One line a problem, as the other checks write them:
//   auto dictionaries = ReadShippedDictionaries(share / "Localization", problems);
//   for (std::string& line : CheckLocalizationKeys(*loaded, "scenes/start.json", dictionaries)) ...
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/ILocalizationService.h"

namespace Engine {
class SceneTemplate;
}

namespace Framework::Text {

using ShippedDictionaries = std::map<std::string, ILocalizationService::Dictionary>;

// The dictionaries that read, by code; the problems of the folder and its files.
ShippedDictionaries ReadShippedDictionaries(const std::filesystem::path& folder,
                                            std::vector<std::string>& problems);

std::vector<std::string> CheckLocalizationKeys(const Engine::SceneTemplate& loaded, std::string_view source,
                                               const ShippedDictionaries& dictionaries);

}  // namespace Framework::Text
