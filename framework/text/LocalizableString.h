#pragma once
// A translatable text as content authors it: the key of the language
// dictionary and the English text shown when there is no translation.
//   LocalizableString play("play", "Play");
//   label->SetText(service->Localize(play));   // "Jugar" in Spanish
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Text {

class LocalizableString {
    ENGINE_RECORD(LocalizableString, void)

public:
    LocalizableString() = default;
    LocalizableString(std::string localizationKey, std::string defaultString);

    static void DescribeFields(Engine::Fields<LocalizableString>& fields);

    // "key - default", for logs and the console.
    std::string ToString() const;

    bool operator==(const LocalizableString& other) const = default;

    std::string LocalizationKey;
    std::string DefaultString;
};

}  // namespace Framework::Text
