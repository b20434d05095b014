/*
 * Checks what Device reports about the language, model, system and build it runs on. Where
 * possible the input is supplied by the test: a locale string, a set of environment variables or a
 * small file. Facts that differ between machines are only compared with what the system itself
 * says, or checked for not being empty.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <fstream>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"

namespace {

using namespace Engine;
using std::nullopt;
using Setting = std::optional<std::string>;

struct LocaleCase {
    const char* locale;
    const char* name;
    const char* code;
};

TEST(DeviceTest, LanguageOfALocaleIsItsEnglishNameAndCode) {
    // Only the language part counts, so the territory, encoding and modifier are dropped and
    // letter case does not matter. In a list separated by colons the first known language wins:
    // "xx_YY:de_DE" skips xx and gives German. The old code iw is reported as he, and anything
    // unknown falls back to English.
    const LocaleCase cases[] = {
        {"en_US.UTF-8", "English", "en"},
        {"es_ES.UTF-8", "Spanish", "es"},
        {"es", "Spanish", "es"},
        {"es-MX", "Spanish", "es"},
        {"fr_FR@euro", "French", "fr"},
        {"DE_de", "German", "de"},
        {"pt_BR:en", "Portuguese", "pt"},
        {"xx_YY:de_DE", "German", "de"},
        {"zh_CN.GB2312", "Chinese", "zh"},
        {"nb_NO.UTF-8", "Norwegian", "nb"},
        {"iw_IL", "Hebrew", "he"},
        {"ru_RU.KOI8-R", "Russian", "ru"},
        {"C", "English", "en"},
        {"POSIX", "English", "en"},
        {"C.UTF-8", "English", "en"},
        {"", "English", "en"},
        {"klingon", "English", "en"},
        {"e", "English", "en"},
    };
    for (const LocaleCase& test : cases) {
        EXPECT_EQ(Device::LanguageNameFromLocale(test.locale), test.name) << test.locale;
        EXPECT_EQ(Device::LanguageCodeFromLocale(test.locale), test.code) << test.locale;
    }
}

// One setting for each variable, where nullopt means unset. An empty string is a separate case,
// though it is expected to behave like an unset variable.
struct EnvironmentCase {
    Setting language;
    Setting all;
    Setting messages;
    Setting lang;
    const char* expectedName;
    const char* expectedCode;
};

TEST(DeviceTest, SystemLanguageFollowsTheLocaleVariablesInOrderOfPrecedence) {
    // LC_ALL comes before LC_MESSAGES, and that before LANG. LANGUAGE overrides the result only
    // when those three select a real locale: "it:en" beats es_ES, but "it" with no locale at all
    // gives English. If LANGUAGE names nothing known, as "xx" does, the locale decides after all.
    const EnvironmentCase cases[] = {
        {nullopt, nullopt, nullopt, "es_ES.UTF-8", "Spanish", "es"},
        {nullopt, "de_DE.UTF-8", nullopt, "es_ES.UTF-8", "German", "de"},
        {nullopt, nullopt, "fr_FR.UTF-8", "es_ES.UTF-8", "French", "fr"},
        {nullopt, "", "", "es_ES.UTF-8", "Spanish", "es"},
        {"it:en", nullopt, nullopt, "es_ES.UTF-8", "Italian", "it"},
        {"xx:ru", nullopt, nullopt, "es_ES.UTF-8", "Russian", "ru"},
        {"xx", nullopt, nullopt, "es_ES.UTF-8", "Spanish", "es"},
        // The untranslated locale ignores LANGUAGE.
        {"it", "C", nullopt, "es_ES.UTF-8", "English", "en"},
        {"it", nullopt, nullopt, nullopt, "English", "en"},
        {nullopt, nullopt, nullopt, "C.UTF-8", "English", "en"},
        {nullopt, nullopt, nullopt, nullopt, "English", "en"},
    };
    for (const EnvironmentCase& test : cases) {
        PlatformTests::ScopedEnvironment environment;
        // All four variables are set in every case, including to nullopt, so the settings of the
        // machine running the test cannot leak in.
        environment.Set("LANGUAGE", test.language);
        environment.Set("LC_ALL", test.all);
        environment.Set("LC_MESSAGES", test.messages);
        environment.Set("LANG", test.lang);
        // Names the failing combination; "-" marks an unset variable, which keeps it apart from an
        // empty one.
        SCOPED_TRACE(::testing::Message()
                     << "LANGUAGE=" << test.language.value_or("-") << " LC_ALL=" << test.all.value_or("-")
                     << " LC_MESSAGES=" << test.messages.value_or("-")
                     << " LANG=" << test.lang.value_or("-"));
        EXPECT_EQ(Device::SystemLanguage(), test.expectedName);
        EXPECT_EQ(Device::SystemLanguageCode(), test.expectedCode);
    }
}

TEST(DeviceTest, ModelIsTheTrimmedProductNameOrPC) {
    PlatformTests::TempFolder folder;
    // The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before the reads below.
    std::ofstream(folder / "named") << "  Laptop 13 (AMD)\n";
    std::ofstream(folder / "blank") << " \n";
    EXPECT_EQ(Device::ModelFromFile((folder / "named").string()), "Laptop 13 (AMD)");
    // A file holding only white space counts as having no name, just like a missing one.
    EXPECT_EQ(Device::ModelFromFile((folder / "blank").string()), "PC");
    EXPECT_EQ(Device::ModelFromFile((folder / "missing").string()), "PC");
    // The real model depends on the machine, so only the promise of some text can be checked.
    EXPECT_FALSE(Device::Model().empty());
}

TEST(DeviceTest, OperatingSystemNamesKernelAndRelease) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    const std::string description = Device::OperatingSystem();
    // Only the beginning is compared, so further detail may follow the release.
    EXPECT_TRUE(Text::StartsWith(description, std::string("Linux ") + names.release)) << description;
}

TEST(DeviceTest, FixedFactsOfThisPlatform) {
    EXPECT_EQ(Device::PlatformName(), "Linux");
    // The expected build kind is chosen by the same macro that the test is compiled with, so the
    // test holds in both configurations.
    EXPECT_FALSE(Device::IsInsideAuthoringTool());
#ifdef PLANETS_RELEASE
    EXPECT_FALSE(Device::IsDevelopmentBuild());
#else
    EXPECT_TRUE(Device::IsDevelopmentBuild());
#endif
}

}  // namespace
