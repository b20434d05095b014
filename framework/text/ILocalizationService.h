#pragma once
// The current language and its texts. Binders look a text up when they show
// it, and show the default when no service is registered:
//   if (Locator::Exists<ILocalizationService>())
//       text = Locator::Get<ILocalizationService>()->Localize(localizable);
#include <map>
#include <optional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "framework/text/LocalizableString.h"

namespace Framework::Text {

class ILocalizationService {
    ENGINE_INTERFACE(ILocalizationService)
public:
    using Dictionary = std::map<std::string, std::string>;

    virtual ~ILocalizationService() = default;

    // The stored language wins; on the first start `defaultLanguage` is stored and used.
    virtual void TryOverrideDefaultLanguage(const std::string& defaultLanguage) = 0;
    virtual const std::string& Language() const = 0;
    // Changes and stores the language; the dictionary stays until reloaded.
    virtual void SetLanguage(const std::string& language) = 0;
    // Loads the packed dictionary of the current language (English when it has none).
    virtual void SetDictionaryFromResources() = 0;
    // Replaces the dictionary; none means no dictionary (every text its default).
    virtual void SetDictionary(std::optional<Dictionary> dictionary) = 0;
    virtual std::string Localize(const LocalizableString& localizableString) = 0;
    virtual std::string Localize(const std::string& localizationKey, const std::string& defaultString) = 0;
};

}  // namespace Framework::Text
