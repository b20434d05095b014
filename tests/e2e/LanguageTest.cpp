// The start scene's labels come in the device's language on the first start
// with a data folder, and in the stored language on every later start, whatever
// the device says then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace {

constexpr const char* SOUNDS_LABEL =
    "[Sample] Start/Interface/Audio Corner/Controls/Sounds Button/Label shows ";

// The other locale variables take precedence over LANG, so they are emptied; otherwise the
// settings of the machine running the test could decide the language.
E2E::ProcessResult RunUnder(const std::string& locale, const std::string& data) {
    return E2E::RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "30",
                            "--data", data, "--scene", E2E::SAMPLES_SCENE},
                           {"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                            "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=" + locale});
}

// A missing file yields an empty text, so the search for the stored code then fails with nothing
// to show.
std::string StoredPreferences(const std::string& data) {
    std::ifstream file(data + "/prefs.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LanguageTest, TheFirstStartsLanguageStaysWithTheDataFolder) {
    struct Start {
        std::string locale;
        bool freshFolder;
        std::string sounds;    // the audio corner's label
        std::string language;  // the stored code
    };
    // The order matters: a row without a fresh folder starts on what the row before it left. The
    // second row runs under en_US yet expects 'Sonidos', because the first stored "es"; the fourth
    // runs under es_MX yet expects 'Sounds', because the third stored "en".
    const std::vector<Start> starts = {
        {"es_ES.UTF-8", true, "'Sonidos'", "es"},
        {"en_US.UTF-8", false, "'Sonidos'", "es"},
        {"en_US.UTF-8", true, "'Sounds'", "en"},
        {"es_MX.UTF-8", false, "'Sounds'", "en"},
    };
    std::string data;
    for (const Start& start : starts) {
        // The first row has to ask for a fresh folder, since data is an empty path until then.
        // Each later fresh row removes the folder before it, and the last one goes after the loop.
        if (start.freshFolder) {
            if (!data.empty()) std::filesystem::remove_all(data);
            data = E2E::MakeTempFolder();
        }
        E2E::ProcessResult result = RunUnder(start.locale, data);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(SOUNDS_LABEL + start.sounds), std::string::npos) << start.locale << "\n"
                                                                                      << result.output;
        EXPECT_EQ(result.output.find("[Localization] Language"), std::string::npos)
            << "both languages ship their dictionary\n"
            << result.output;
        EXPECT_NE(StoredPreferences(data).find("\"language\": \"" + start.language + "\""), std::string::npos)
            << StoredPreferences(data);
    }
    std::filesystem::remove_all(data);
}

TEST(LanguageTest, AStoredLanguageWithoutDictionaryShowsEnglishWithAWarning) {
    std::string data = E2E::MakeTempFolder();
    std::ofstream(data + "/prefs.json") << R"({"language": "fr"})";
    // The device is Spanish on purpose: falling back to the device's language would show
    // 'Sonidos', so 'Sounds' proves that the fallback is English whatever the locale says.
    E2E::ProcessResult result = RunUnder("es_ES.UTF-8", data);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[Localization] Language 'fr' was not found, downloading 'en' instead!"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(std::string(SOUNDS_LABEL) + "'Sounds'"), std::string::npos) << result.output;
    std::filesystem::remove_all(data);
}

}  // namespace
