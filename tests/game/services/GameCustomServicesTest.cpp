#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Guid.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/AttributionProvider.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/audio/AudioService.h"
#include "framework/core/Locator.h"
#include "framework/data/DataTestSupport.h"
#include "game/services/GameCustomServices.h"

namespace {

using Framework::Locator;
using Framework::Analytics::AnalyticsService;
using Framework::Analytics::IAnalyticsService;
using Framework::Audio::IAudioService;
using Framework::Data::PlayerPrefsProxy;
using Framework::Data::PreferenceKeys::ANALYTICS_UID;

class GameCustomServicesTest : public DataTests::PersistenceTest {
protected:
    void SetUp() override { ResetServices(); }
    void TearDown() override {
        Locator::Reset<IAnalyticsService>();
        Locator::Reset<IAudioService>();
    }

    // What start-up does before the game's registrations.
    void ResetServices() {
        Locator::Reset<IAnalyticsService>();
        Locator::Register<IAudioService>(std::make_shared<Framework::Audio::AudioService>());
    }

    std::string StartUp() {
        Game::Services::GameCustomServices services;
        services.Init();
        return services.AnalyticsUserId();
    }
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

}  // namespace
