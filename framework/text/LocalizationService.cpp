/*
 * Reads and stores the language code in the preferences, loads that language's JSON texts from the
 * packed resources and answers lookups from them. Choosing a language and loading its texts are
 * separate steps: after a change, lookups go on using the earlier dictionary until a new one is
 * installed. Both ways of installing one end in the same replacement step, which keeps the texts,
 * the language they are reported under and the list of missing keys in agreement. A lookup that
 * finds nothing gives back the caller's default text.
 */
#include "framework/text/LocalizationService.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/PackedResources.h"
#include "framework/data/JSONParser.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/devtools/GameConsole.h"

namespace Framework::Text {

namespace {

using Data::PlayerPrefsProxy;
using Data::PreferenceKeys::LANGUAGE;

// A code may hold any byte (it comes from the store and the console); a NUL
// would cut the log line short.
std::string Printable(std::string_view code) {
    // Works on a copy for the log line; the code that is stored keeps its bytes.
    std::string printable(code);
    for (char& letter : printable) {
        if (letter == '\0') letter = '?';
    }
    return printable;
}

std::string ResourceName(std::string_view language) {
    return std::string(LocalizationService::RESOURCE_FOLDER) + std::string(language);
}

}  // namespace

// The shared cell holds only the service's address, so it does not keep the service alive; it goes
// when the service does.
LocalizationService::LocalizationService() : _consoleTarget(std::make_shared<LocalizationService*>(this)) {
    if (!Devtools::GameConsole::IsInitialized()) return;
    // The callback must capture the weak pointer: a shared one would keep the cell alive, and the
    // lock below would succeed after the service is gone.
    std::weak_ptr<LocalizationService*> target = _consoleTarget;
    Devtools::GameConsole::AddCallback(
        CONSOLE_CATEGORY, CONSOLE_COMMAND,
        [target](const std::string& language) {
            if (std::shared_ptr<LocalizationService*> service = target.lock())
                (*service)->SetLanguage(language);
        },
        CONSOLE_HELP);
}

void LocalizationService::TryOverrideDefaultLanguage(const std::string& defaultLanguage) {
    // Reading a missing key stores the default, so the first start's choice stays.
    _language = PlayerPrefsProxy::GetString(LANGUAGE, defaultLanguage);
}

void LocalizationService::SetLanguage(const std::string& language) {
    // Choosing the current language again writes neither a log line nor the preference.
    if (language == _language) return;
    Engine::Log::Info(std::string(TAG) + "Setting Language to '" + Printable(language) + "'");
    _language = language;
    PlayerPrefsProxy::SetString(LANGUAGE, language);
}

void LocalizationService::SetDictionaryFromResources() {
    // Tracks which language is really loaded. With "fr" chosen and no such resource, _language
    // stays "fr" while the dictionary is recorded as "en".
    std::string dictionaryLanguage = _language;
    Engine::Result<std::string> text = Engine::PackedResources::LoadText(ResourceName(_language));
    // When the default itself is the missing one, a second load of the same resource would gain
    // nothing, so it is skipped.
    if (!text && _language != DEFAULT_LANGUAGE) {
        Engine::Log::Warning(std::string(TAG) + "Language '" + Printable(_language) +
                             "' was not found, downloading '" + std::string(DEFAULT_LANGUAGE) + "' instead!");
        dictionaryLanguage = DEFAULT_LANGUAGE;
        text = Engine::PackedResources::LoadText(ResourceName(DEFAULT_LANGUAGE));
    }
    // The fallback covers only a resource that fails to load: one that loads but does not parse
    // installs no dictionary, and lookups then return their defaults.
    ReplaceDictionary(text ? ParseDictionary(*text) : std::nullopt, std::move(dictionaryLanguage));
}

std::optional<LocalizationService::Dictionary> LocalizationService::ParseDictionary(std::string_view text) {
    // Read untyped first: a typed read would take null for an empty text.
    std::optional<Data::JSONParser::Json> json =
        Data::JSONParser::FromJsonString<Data::JSONParser::Json>(text);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Engine::Log::Warning(std::string(TAG) + "A dictionary must be a JSON object, not " +
                             json->type_name());
        return std::nullopt;
    }
    Dictionary dictionary;
    for (const auto& [key, value] : json->items()) {
        // One bad entry rejects the whole dictionary: {"a": "x", "b": 3} gives none, not a
        // dictionary holding only "a".
        if (!value.is_string()) {
            Engine::Log::Warning(std::string(TAG) + "The entry '" + key + "' of a dictionary is not a text");
            return std::nullopt;
        }
        dictionary.emplace(key, value.get<std::string>());
    }
    return dictionary;
}

void LocalizationService::SetDictionary(std::optional<Dictionary> dictionary) {
    // Texts handed in directly are reported under the language chosen at that moment.
    ReplaceDictionary(std::move(dictionary), _language);
}

void LocalizationService::ReplaceDictionary(std::optional<Dictionary> dictionary,
                                            std::string dictionaryLanguage) {
    _dictionary = std::move(dictionary);
    _dictionaryLanguage = std::move(dictionaryLanguage);
    // The reported keys belong to the old dictionary. Kept, they would silence the log line for a
    // key that the new one lacks too.
    _reportedMissingKeys.clear();
}

std::string LocalizationService::Localize(const LocalizableString& localizableString) {
    return Localize(localizableString.LocalizationKey, localizableString.DefaultString);
}

std::string LocalizationService::Localize(const std::string& localizationKey,
                                          const std::string& defaultString) {
    // An empty dictionary is one that was never read: every key would be missing.
    if (!_dictionary || _dictionary->empty() || localizationKey.empty()) return defaultString;
    auto found = _dictionary->find(localizationKey);
    if (found != _dictionary->end()) return found->second;
    // The insert succeeds only the first time, so a text looked up every frame logs its missing
    // key once per dictionary.
    if (_reportedMissingKeys.insert(localizationKey).second) {
        Engine::Log::Info(std::string(TAG) + "Missing key '" + Printable(localizationKey) + "' in '" +
                          Printable(_dictionaryLanguage) + "'");
    }
    return defaultString;
}

}  // namespace Framework::Text
