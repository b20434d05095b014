/*
 * Describes the fields of a multi-language text asset and finds its entry for a language by a
 * linear search.
 */
#include "framework/text/LocalizationSO.h"

#include <algorithm>

namespace Framework::Text {

void LocalizationSO::LocalizedString::DescribeFields(Engine::Fields<LocalizedString>& fields) {
    fields.Add<&LocalizedString::Language>("Language").Add<&LocalizedString::Localization>("Localization");
}

void LocalizationSO::DescribeFields(Engine::Fields<LocalizationSO>& fields) {
    fields.Add<&LocalizationSO::Languages>("Languages");
}

const LocalizationSO::LocalizedString* LocalizationSO::FindLanguage(std::string_view language) const {
    auto found = std::find_if(Languages.begin(), Languages.end(), [language](const LocalizedString& entry) {
        return entry.Language == language;
    });
    // The pointer refers into Languages, so adding or removing entries can leave it dangling.
    return found == Languages.end() ? nullptr : &*found;
}

}  // namespace Framework::Text
