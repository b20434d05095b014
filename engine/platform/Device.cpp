/*
 * Answers questions about the machine and the user's language from system files, uname() and the
 * environment, with a fixed fallback for each. Language lookups share one path: a colon-separated
 * list is split into entries, each entry is cut down to its language code, and the code is looked
 * up in a table. The system variants first choose which environment variables to believe; the
 * locale variants take the text as given. Nothing is cached, so a changed environment shows at the
 * next call.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"

namespace Engine {

namespace {

// Both views point at string literals, so copies of an entry stay valid for the whole run.
struct Language {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes and the English names of their languages.
constexpr Language LANGUAGES[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"bn", "Bengali"},
    {"be", "Belarusian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"cy", "Welsh"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},
    {"fi", "Finnish"},    {"fil", "Filipino"},  {"fo", "Faroese"},    {"fr", "French"},
    {"ga", "Irish"},      {"gl", "Galician"},   {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"mk", "Macedonian"}, {"ms", "Malay"},      {"mt", "Maltese"},    {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},
    {"sw", "Swahili"},    {"ta", "Tamil"},      {"te", "Telugu"},     {"th", "Thai"},
    {"tl", "Tagalog"},    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"ur", "Urdu"},
    {"uz", "Uzbek"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

constexpr Language ENGLISH = {"en", "English"};

// "es_ES.UTF-8@euro" and "es-ES" name the language "es".
std::optional<Language> FindLanguage(std::string_view entry) {
    entry = Text::Trim(entry);
    // Without a separator `end` is npos and substr() takes the whole entry, so plain "fil" works
    // as well as "fil_PH".
    size_t end = entry.find_first_of("_.@-");
    std::string code = Text::ToLowerAscii(entry.substr(0, end));
    // Retired codes that some systems still report.
    if (code == "in") code = "id";
    if (code == "iw") code = "he";
    auto found = std::find_if(std::begin(LANGUAGES), std::end(LANGUAGES),
                              [&](const Language& language) { return language.code == code; });
    // The whole code must match: "english" finds nothing, though it begins with "en".
    if (found == std::end(LANGUAGES)) return std::nullopt;
    return *found;
}

// The first known language of a colon-separated list ("pt_BR:en").
std::optional<Language> FindInList(std::string_view list) {
    // Unknown and empty entries are passed over: "xx::pt_BR:en" tries "xx", then "", then finds
    // "pt" and never reaches "en".
    while (!list.empty()) {
        size_t colon = list.find(':');
        if (auto language = FindLanguage(list.substr(0, colon))) return language;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

// Unset and empty variables both give an empty view, which lets the caller test them alike. The
// view points into the environment itself, so use it before the variable is changed.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

Language SystemLanguageEntry() {
    // The messages locale, as the C library resolves it.
    std::string_view locale = Environment("LC_ALL");
    // The first variable that is not empty decides alone: if LC_ALL names an unknown language,
    // LANG is not consulted.
    if (locale.empty()) locale = Environment("LC_MESSAGES");
    if (locale.empty()) locale = Environment("LANG");
    // LANGUAGE refines a real locale; the untranslated "C" locale ignores it.
    const bool untranslated =
        locale.empty() || locale == "C" || locale == "POSIX" || Text::StartsWith(locale, "C.");
    if (!untranslated) {
        // With LANG=es_ES.UTF-8 and LANGUAGE=pt_BR:en the answer is Portuguese. If LANGUAGE is
        // empty or holds no known code, the locale gives Spanish.
        if (auto language = FindInList(Environment("LANGUAGE"))) return *language;
        if (auto language = FindInList(locale)) return *language;
    }
    return ENGLISH;
}

}  // namespace

std::string Device::ModelFromFile(const std::string& productNameFile) {
    Result<std::string> text = FileSystem::ReadAllText(productNameFile);
    // An unreadable file and a blank one both end as an empty name, and so as "PC".
    std::string_view name = text ? Text::Trim(*text) : std::string_view();
    return name.empty() ? std::string("PC") : std::string(name);
}

std::string Device::Model() {
    return ModelFromFile("/sys/devices/virtual/dmi/id/product_name");
}

std::string Device::OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string Device::SystemLanguage() {
    return std::string(SystemLanguageEntry().name);
}

std::string Device::SystemLanguageCode() {
    return std::string(SystemLanguageEntry().code);
}

std::string Device::LanguageNameFromLocale(std::string_view locale) {
    // "C" and "POSIX" need no special case here: they match no table entry and fall back to
    // English.
    return std::string(FindInList(locale).value_or(ENGLISH).name);
}

std::string Device::LanguageCodeFromLocale(std::string_view locale) {
    return std::string(FindInList(locale).value_or(ENGLISH).code);
}

}  // namespace Engine
