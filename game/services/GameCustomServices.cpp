#include "game/services/GameCustomServices.h"

#include <memory>

#include "engine/platform/Device.h"
#include "engine/platform/Guid.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/AttributionProvider.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/assets/IAssetService.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/text/ILocalizationService.h"

namespace Game::Services {

using Framework::Locator;
using namespace Framework::Analytics;

// Each further game service joins here, in its place in the order, as it is built.
void GameCustomServices::Init() {
    Locator::Register<IAnalyticsService>(std::make_shared<AnalyticsService>());
    std::shared_ptr<IAnalyticsService> analytics = Locator::Get<IAnalyticsService>();

    // The first read stores the fresh id, so it stays the same on later starts.
    _analyticsUserId = Framework::Data::PlayerPrefsProxy::GetString(
        Framework::Data::PreferenceKeys::ANALYTICS_UID, Engine::Guid::NewGuid().ToString());

    // The GameAnalytics provider, built with the user id, will take the first place.
    analytics->AddProvider(std::make_shared<EngineAnalyticsProvider>())
        .AddProvider(std::make_shared<AttributionProvider>());
    analytics->Initialize();

    Locator::Get<Framework::Audio::IAudioService>()->SetMusicVolume(MUSIC_VOLUME);

    // A stored language wins over the device's, so the first start's choice stays.
    std::shared_ptr<Framework::Text::ILocalizationService> localization =
        Locator::Get<Framework::Text::ILocalizationService>();
    localization->TryOverrideDefaultLanguage(DefaultLanguage());
    localization->SetDictionaryFromResources();
    // Bundles authored with the English variant load their counterpart in this language.
    Locator::Get<Framework::Assets::IAssetService>()->SetVariant(ENGLISH_VARIANT, localization->Language());
}

std::string GameCustomServices::DefaultLanguage() {
    return Engine::Device::SystemLanguage() == "Spanish" ? "es" : "en";
}

}  // namespace Game::Services
