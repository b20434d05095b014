#pragma once
// The language dictionary of the running game: the chosen language is kept in
// the preferences store under "language", its texts come from the packed
// resource "Localization/<code>", and a lookup falls back to the text's
// default. Start-up picks the language once; the language menu changes it:
//   service->TryOverrideDefaultLanguage(deviceIsSpanish ? "es" : "en");
//   service->SetDictionaryFromResources();
// Nothing is announced on a change: texts already shown keep their language
// until their screen is rebuilt.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/SharedObject.h"
#include "framework/text/ILocalizationService.h"

namespace Framework::Text {

class LocalizationService : public Engine::SharedObject, public ILocalizationService {
    ENGINE_TYPE(LocalizationService, Engine::SharedObject, ILocalizationService)

public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "en";
    static constexpr std::string_view RESOURCE_FOLDER = "Localization/";
    static constexpr std::string_view TAG = "[Localization] ";
    static constexpr std::string_view CONSOLE_CATEGORY = "Localization";
    static constexpr std::string_view CONSOLE_COMMAND = "Set Language";
    static constexpr std::string_view CONSOLE_HELP =
        "Set the localization string locale, for example: en. Requires restart!";

    // Registers the console command when a console is already running.
    LocalizationService();

    void TryOverrideDefaultLanguage(const std::string& defaultLanguage) override;
    const std::string& Language() const override { return _language; }
    void SetLanguage(const std::string& language) override;
    void SetDictionaryFromResources() override;
    void SetDictionary(std::optional<Dictionary> dictionary) override;
    std::string Localize(const LocalizableString& localizableString) override;
    std::string Localize(const std::string& localizationKey, const std::string& defaultString) override;

    // None when no dictionary could be read.
    const std::optional<Dictionary>& CurrentDictionary() const { return _dictionary; }

    // The dictionary text of one language resource: none when it is not a
    // JSON object of texts (after the JSON reader's warning).
    static std::optional<Dictionary> ParseDictionary(std::string_view text);

private:
    void ReplaceDictionary(std::optional<Dictionary> dictionary, std::string dictionaryLanguage);

    std::optional<Dictionary> _dictionary = Dictionary();
    std::string _language = std::string(DEFAULT_LANGUAGE);
    // The language the dictionary was read for, named by the missing-key line.
    std::string _dictionaryLanguage = std::string(DEFAULT_LANGUAGE);
    // Keys already reported missing in this dictionary: one line each.
    std::set<std::string, std::less<>> _reportedMissingKeys;
    // The console's command reaches the service through this, so a console
    // that outlives the service finds nothing instead of a dangling pointer.
    std::shared_ptr<LocalizationService*> _consoleTarget;
};

}  // namespace Framework::Text
