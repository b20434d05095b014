/*
 * Checks what the game's own registrations do at start-up: the analytics providers they add, the
 * music volume they set, the analytics user id they keep and the language they choose for texts
 * and bundle variants. A start is played by putting fresh framework services into the locator and
 * then running the registrations against them, with the device's language given through
 * environment variables. Services are rebuilt between starts while stored preferences carry over,
 * so whatever a later start still knows has to come from the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Guid.h"
#include "engine/platform/ScopedEnvironment.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/AttributionProvider.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/assets/AssetService.h"
#include "framework/audio/AudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/Settings.h"
#include "framework/data/DataTestSupport.h"
#include "framework/text/LocalizationService.h"
#include "game/services/GameCustomServices.h"

namespace {

using Framework::Locator;
using Framework::Analytics::AnalyticsService;
using Framework::Analytics::IAnalyticsService;
using Framework::Assets::AssetService;
using Framework::Assets::IAssetService;
using Framework::Audio::IAudioService;
using Framework::Data::PlayerPrefsProxy;
using Framework::Data::PreferenceKeys::ANALYTICS_UID;
using Framework::Data::PreferenceKeys::LANGUAGE;
using Framework::Text::ILocalizationService;

// Leaves each test with an en_US device and the framework services registered, but the game's
// registrations not yet run. A test can therefore still change the locale or the preferences
// before it calls StartUp.
class GameCustomServicesTest : public DataTests::PersistenceTest {
protected:
    void SetUp() override {
        Engine::Log::SetErrorsOnly(false);
        std::filesystem::create_directories(ApplicationData() / "Localization");
        // The folder must exist by now, since an output stream does not create it. Both streams
        // are temporaries that close at the end of their statement, so the dictionaries are
        // complete on disk before a start reads them.
        std::ofstream(ApplicationData() / "Localization" / "en.json") << R"({"play": "Play"})";
        std::ofstream(ApplicationData() / "Localization" / "es.json") << R"({"play": "Jugar"})";
        Engine::DataPaths::SetApplicationDataPath(ApplicationData());
        SetSystemLocale("en_US.UTF-8");
        ResetServices();
    }
    // The locator is shared by the whole process, so the slots filled here are emptied for the
    // tests that follow.
    void TearDown() override {
        Locator::Reset<IAnalyticsService>();
        Locator::Reset<IAudioService>();
        Locator::Reset<IAssetService>();
        Locator::Reset<ILocalizationService>();
    }

    std::filesystem::path ApplicationData() const { return _root / "share"; }

    // The device's language, as the desktop tells it.
    void SetSystemLocale(const std::string& locale) {
        // These variables take precedence over LANG. Unless they are cleared, a value from the
        // machine running the tests would decide the language.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) _environment.Set(name, std::nullopt);
        _environment.Set("LANG", locale);
    }

    // What start-up does before the game's registrations.
    void ResetServices() {
        // Analytics is cleared and not replaced, so an instance found after StartUp was registered
        // by that start. The assets and localization fields move to the new instances, so
        // assertions look at the current start and not the one before.
        Locator::Reset<IAnalyticsService>();
        Locator::Register<IAudioService>(std::make_shared<Framework::Audio::AudioService>());
        assets = std::make_shared<AssetService>(settings, nullptr);
        Locator::Register<IAssetService>(assets);
        localization = std::make_shared<Framework::Text::LocalizationService>();
        Locator::Register<ILocalizationService>(localization);
    }

    // The registering object lives only for this call, so the tests judge it by what it leaves in
    // the locator and the store, and by the id returned by value.
    std::string StartUp() {
        Game::Services::GameCustomServices services;
        services.Init();
        return services.AnalyticsUserId();
    }

    PlatformTests::ScopedEnvironment _environment;
    Framework::Settings settings;
    std::shared_ptr<AssetService> assets;
    std::shared_ptr<Framework::Text::LocalizationService> localization;
};

TEST_F(GameCustomServicesTest, RegistersAnalyticsWithItsProvidersInOrderAndSetsTheMusicVolume) {
    StartUp();
    auto analytics = std::dynamic_pointer_cast<AnalyticsService>(Locator::Get<IAnalyticsService>());
    ASSERT_NE(analytics, nullptr);
    ASSERT_EQ(analytics->Providers().size(), 2u);
    EXPECT_NE(dynamic_cast<Framework::Analytics::EngineAnalyticsProvider*>(analytics->Providers()[0].get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Framework::Analytics::AttributionProvider*>(analytics->Providers()[1].get()),
              nullptr);
    EXPECT_FLOAT_EQ(Locator::Get<IAudioService>()->MusicVolume(), 0.25f);
}

TEST_F(GameCustomServicesTest, TheAnalyticsUserIdIsAFreshGuidKeptForTheNextStart) {
    std::string first = StartUp();
    // The text form of a GUID is 32 hexadecimal digits and 4 hyphens, 36 characters.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(Engine::Guid::Parse(first).has_value()) << first;
    EXPECT_EQ(PlayerPrefsProxy::GetString(ANALYTICS_UID), first);

    Restart();
    ResetServices();
    EXPECT_EQ(StartUp(), first);

    // Without the stored id the next start makes another.
    PlayerPrefsProxy::DeleteKey(ANALYTICS_UID);
    Restart();
    ResetServices();
    EXPECT_NE(StartUp(), first);
}

// The language of each start: the device's on the first, the stored one after.
TEST_F(GameCustomServicesTest, TheFirstStartStoresTheDevicesLanguageAndLaterStartsKeepIt) {
    // locale is the input of one start; language and play are what that start must then report and
    // show.
    struct Start {
        const char* locale;
        const char* language;
        const char* play;
    };
    // The starts of a case run in order on the same stored data. In the first case es_ES stores
    // "es", so the en_US start after it still gives "es" and "Jugar".
    struct Case {
        const char* name;
        std::vector<Start> starts;
    };
    const Case cases[] = {
        {"Spanish, then English", {{"es_ES.UTF-8", "es", "Jugar"}, {"en_US.UTF-8", "es", "Jugar"}}},
        {"English, then Spanish", {{"en_US.UTF-8", "en", "Play"}, {"es_MX.UTF-8", "en", "Play"}}},
        {"another language is English", {{"fr_FR.UTF-8", "en", "Play"}}},
        {"an untranslated locale is English", {{"C", "en", "Play"}, {"es_ES.UTF-8", "en", "Play"}}},
    };
    for (const Case& test : cases) {
        // Without this the language stored by the previous case would win, and the first start
        // would not ask the device.
        PlayerPrefsProxy::DeleteAll();
        for (const Start& start : test.starts) {
            Restart();
            SetSystemLocale(start.locale);
            ResetServices();
            StartUp();
            EXPECT_EQ(localization->Language(), start.language) << test.name << ", " << start.locale;
            // The fallback "Play!" differs from both dictionaries' texts, so a match proves that
            // the text came from a loaded dictionary.
            EXPECT_EQ(localization->Localize("play", "Play!"), start.play)
                << test.name << ", " << start.locale;
            EXPECT_EQ(assets->ResolveVariant("samples/greeting.en"),
                      std::string("samples/greeting.") + start.language)
                << "bundles of the English variant follow the language";
            EXPECT_EQ(Store().GetString(LANGUAGE), start.language) << test.name;
        }
    }
}

TEST_F(GameCustomServicesTest, AStoredLanguageWithoutDictionaryShowsEnglishAndStillNamesTheVariant) {
    // Must exist before StartUp, because the warning checked below is logged during it.
    PlatformTests::LogRecorder log;
    PlayerPrefsProxy::SetString(LANGUAGE, "fr");
    SetSystemLocale("es_ES.UTF-8");
    StartUp();
    // The stored "fr" wins over the Spanish device and stays the reported language. Only the texts
    // fall back to en.json; the bundle variant is still named after "fr".
    EXPECT_EQ(localization->Language(), "fr");
    EXPECT_EQ(localization->Localize("play", "Play!"), "Play");
    EXPECT_EQ(assets->ResolveVariant("samples/greeting.en"), "samples/greeting.fr");
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "[Localization] Language 'fr' was not found, downloading 'en' instead!"),
              warnings.end())
        << ::testing::PrintToString(warnings);
}

// Needs no fixture, since DefaultLanguage is static and is asked without any service registered.
// The language part of the locale decides, not the region: ca_ES gives "en" although its region is
// Spain, and es_AR gives "es" without an encoding.
TEST(GameCustomServicesDefaultTest, TheDefaultLanguageIsSpanishOnlyForASpanishDevice) {
    PlatformTests::ScopedEnvironment environment;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.Set(name, std::nullopt);
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"}, {"es_AR", "es"}, {"ca_ES.UTF-8", "en"}, {"pt_BR", "en"}, {"", "en"},
    };
    for (const auto& [locale, expected] : cases) {
        environment.Set("LANG", locale);
        EXPECT_EQ(Game::Services::GameCustomServices::DefaultLanguage(), expected) << locale;
    }
    environment.Set("LANG", "en_US.UTF-8");
    environment.Set("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(Game::Services::GameCustomServices::DefaultLanguage(), "es") << "LC_ALL wins over LANG";
}

}  // namespace
