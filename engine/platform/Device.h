#pragma once
// Facts about the device the program runs on, for analytics, the language
// default and development-only features: Device::SystemLanguage() is
// "English" or "Spanish", Device::IsDevelopmentBuild() gates the console.
#include <string>
#include <string_view>

namespace Engine {

class Device {
public:
    // The product name the firmware reports, or "PC".
    static std::string Model();
    // Model() read from another file, so that the fallback can be exercised.
    static std::string ModelFromFile(const std::string& productNameFile);
    // Kernel name, release and machine, e.g. "Linux 6.1.0-18-amd64 x86_64".
    static std::string OperatingSystem();

    // The user's language as an English name ("English", "Spanish") and as a
    // two-letter code ("en", "es"), from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
    // in that order of precedence; "English"/"en" when none names a known language.
    static std::string SystemLanguage();
    static std::string SystemLanguageCode();
    // The same for one locale text such as "es_ES.UTF-8" or "pt_BR:en".
    static std::string LanguageNameFromLocale(std::string_view locale);
    static std::string LanguageCodeFromLocale(std::string_view locale);

    static std::string_view PlatformName() { return "Linux"; }

    static constexpr bool IsDevelopmentBuild() {
#ifdef PLANETS_RELEASE
        return false;
#else
        return true;
#endif
    }

    // This program never runs inside a content authoring tool.
    static constexpr bool IsInsideAuthoringTool() {
        return false;
    }

    // A short vibration; desktops have none, so this does nothing.
    static void HapticPulse() {}
};

}  // namespace Engine
