#pragma once
// One text kept with content in every language, as a data asset; the
// localized asset-source binder shows the entry of the current language:
//   const LocalizationSO::LocalizedString* text = so->FindLanguage(service->Language());
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Text {

class LocalizationSO : public Engine::DataAsset {
    ENGINE_TYPE(LocalizationSO, Engine::DataAsset)

public:
    class LocalizedString {
        ENGINE_RECORD(LocalizedString, void)

    public:
        static void DescribeFields(Engine::Fields<LocalizedString>& fields);

        bool operator==(const LocalizedString& other) const = default;

        // A language code ("en", "es").
        std::string Language;
        std::string Localization;
    };

    static void DescribeFields(Engine::Fields<LocalizationSO>& fields);

    // The first entry whose code equals `language` exactly, or none.
    const LocalizedString* FindLanguage(std::string_view language) const;

    std::vector<LocalizedString> Languages;
};

}  // namespace Framework::Text
