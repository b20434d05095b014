/*
 * Constructs, describes and prints a key with its default text.
 */
#include "framework/text/LocalizableString.h"

#include <utility>

namespace Framework::Text {

LocalizableString::LocalizableString(std::string localizationKey, std::string defaultString)
    : LocalizationKey(std::move(localizationKey)), DefaultString(std::move(defaultString)) {}

// KeyChecker::Scan recognises a written text by these two names, so renaming one only here makes
// the key check pass over it.
void LocalizableString::DescribeFields(Engine::Fields<LocalizableString>& fields) {
    fields.Add<&LocalizableString::LocalizationKey>("LocalizationKey")
        .Add<&LocalizableString::DefaultString>("DefaultString");
}

std::string LocalizableString::ToString() const {
    return LocalizationKey + " - " + DefaultString;
}

}  // namespace Framework::Text
