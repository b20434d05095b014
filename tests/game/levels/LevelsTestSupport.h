#pragma once
// What the level tests share: the touch tests' pointer scene (200 × 100
// pixels, scene units are pixels, whole scene frames on a 0.1 s step, the
// ticker and the input module in place, the level types registered) with fresh navigation, catalogue,
// analytics and audio services; an analytics provider that writes each
// progression as one line ("progression Complete 0 3"); rectangles placed by
// their centre in canvas pixels; and the way into a level of the catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/ProgressionEvent.h"
#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"
#include "framework/touch/TouchTestSupport.h"
#include "game/levels/LevelsTypes.h"
#include "game/navigation/NavigationService.h"
#include "game/worlds/PlanetsService.h"

namespace LevelsTests {

using namespace Framework::Analytics;
using Framework::Locator;
using Game::Navigation::NavigationService;
using Game::Worlds::LevelModel;
using Game::Worlds::PlanetsService;
using Game::Worlds::StarAwardStates;

class ProgressionLines : public IAnalyticsProvider {
public:
    explicit ProgressionLines(std::vector<std::string>* lines) : _lines(lines) {}

    void Initialize() override {}
    void LogEvent(IAnalyticsEvent& event) override { _lines->push_back(event.GetName()); }
    void LogProgression(ProgressionEvent& event) override {
        _lines->push_back(event.GetName() + " " + std::string(Engine::EnumName(event.Status())) + " " +
                          std::to_string(event.WorldId()) + " " + std::to_string(event.LevelId()));
    }
    void LogError(ErrorEvent&) override {}

private:
    std::vector<std::string>* _lines;
};

// Records the music asked for as well as the sounds.
class MusicRecordingAudioService : public TouchTests::RecordingAudioService {
public:
    struct Music {
        Engine::AudioClip* clip;
        float delay;
        float fade;
    };
    Engine::AudioSource* PlayMusic(Engine::AudioClip* clip, float delay, float fade) override {
        music.push_back({clip, delay, fade});
        return nullptr;
    }
    std::vector<Music> music;
};

class LevelsSceneTest : public TouchTests::TouchSceneTest {
protected:
    static constexpr int WORLD_ID = 0;
    static constexpr int LEVEL_ID = 3;

    void SetUp() override {
        TouchSceneTest::SetUp();
        // Templates copy the authored fields of registered types only.
        Game::Levels::RegisterLevelsTypes();
        ResetServices();
        auto analytics = std::make_shared<AnalyticsService>();
        analytics->AddProvider(std::make_shared<ProgressionLines>(&events));
        Locator::Register<IAnalyticsService>(analytics);
        sounds = std::make_shared<MusicRecordingAudioService>();
        Locator::Register<Framework::Audio::IAudioService>(sounds);
        navigation = Locator::Get<NavigationService>();
    }
    void TearDown() override {
        ResetServices();
        TouchSceneTest::TearDown();
    }
    static void ResetServices() {
        Locator::Reset<NavigationService>();
        Locator::Reset<PlanetsService>();
        Locator::Reset<Framework::StateRulerService>();
        Locator::Reset<IAnalyticsService>();
    }

    static std::shared_ptr<LevelModel> Level() {
        return Locator::Get<PlanetsService>()->Model()->Worlds->At(WORLD_ID)->Levels->At(LEVEL_ID);
    }
    // Selects world 0 and its level LEVEL_ID and runs each transition through.
    void EnterLevel() {
        navigation->SelectWorld(Locator::Get<PlanetsService>()->Model()->Worlds->At(WORLD_ID));
        for (int i = 0; i < 3; ++i) navigation->NextTransitionState();
        navigation->SelectLevel(Level());
        for (int i = 0; i < 3; ++i) navigation->NextTransitionState();
    }

    // A rectangle (with an image that takes hits) centred on `centre`, in canvas pixels.
    Engine::RectTransform* AddCentred(Engine::Node* parent, const std::string& name, Engine::Vector2 centre,
                                      Engine::Vector2 size) {
        Engine::Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        node->AddComponent<Engine::Image>();
        return rect;
    }

    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<MusicRecordingAudioService> sounds;
    std::vector<std::string> events;
};

}  // namespace LevelsTests
