#pragma once
// What the navigation tests share: fresh navigation, catalogue, state ruler
// and analytics services for each test, an analytics provider that writes each
// event as one line ("timespent scene_type=level id0=0 id1=3 seconds=7",
// "progression Fail 0 3"), a count of the navigation model's notifications,
// a frame clock in fixed steps, and the way to each kind of place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/ProgressionEvent.h"
#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"
#include "game/navigation/NavigationService.h"
#include "game/worlds/PlanetsService.h"

namespace NavigationTests {

using namespace Framework::Analytics;
using Framework::Locator;
using Game::Navigation::NavigationModel;
using Game::Navigation::NavigationService;
using Game::Navigation::SceneTypes;
using Game::Navigation::TransitionStates;
using Game::Worlds::LevelModel;
using Game::Worlds::PlanetsService;
using Game::Worlds::StarAwardStates;
using Game::Worlds::WorldModel;

class LineProvider : public IAnalyticsProvider {
public:
    explicit LineProvider(std::vector<std::string>* lines) : _lines(lines) {}

    void Initialize() override {}
    void LogEvent(IAnalyticsEvent& event) override {
        std::string line = event.GetName();
        for (const auto& [key, value] : event.GetParams()) line += " " + key + "=" + value.ToString();
        const auto& [metric, amount] = event.GetKeyMetric();
        if (!metric.empty())
            line += " " + metric + "=" + std::to_string(static_cast<int>(std::lround(amount)));
        _lines->push_back(line);
    }
    void LogProgression(ProgressionEvent& event) override {
        _lines->push_back(event.GetName() + " " + std::string(Engine::EnumName(event.Status())) + " " +
                          std::to_string(event.WorldId()) + " " + std::to_string(event.LevelId()));
    }
    void LogError(ErrorEvent&) override {}

private:
    std::vector<std::string>* _lines;
};

enum class Place { Lobby, World, Level, StarredLevel, FinishedLevel, Coloring };

inline const char* PlaceName(Place place) {
    switch (place) {
        case Place::Lobby:
            return "Lobby";
        case Place::World:
            return "World";
        case Place::Level:
            return "Level";
        case Place::StarredLevel:
            return "StarredLevel";
        case Place::FinishedLevel:
            return "FinishedLevel";
        case Place::Coloring:
            return "Coloring";
    }
    return "?";
}

class NavigationTest : public testing::Test {
protected:
    // Every place is reached, and then stayed in, for this long.
    static constexpr int STAY_SECONDS = 7;
    // The level the level places are in.
    static constexpr int LEVEL_ID = 3;

    void SetUp() override {
        ResetServices();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.25);
        auto analytics = std::make_shared<AnalyticsService>();
        analytics->AddProvider(std::make_shared<LineProvider>(&events));
        Locator::Register<IAnalyticsService>(analytics);
        navigation = Locator::Get<NavigationService>();
        model = navigation->Model();
        changes += model->Connect(NavigationModel::ChangeListener([this] { ++notifications; }));
    }
    void TearDown() override {
        changes.Clear();
        ResetServices();
        Engine::Time::Reset();
    }
    static void ResetServices() {
        Locator::Reset<NavigationService>();
        Locator::Reset<PlanetsService>();
        Locator::Reset<Framework::StateRulerService>();
        Locator::Reset<IAnalyticsService>();
    }

    static std::shared_ptr<WorldModel> World(int id) {
        return Locator::Get<PlanetsService>()->Model()->Worlds->At(static_cast<size_t>(id));
    }
    static std::shared_ptr<LevelModel> Level(int worldId, int levelId) {
        return World(worldId)->Levels->At(static_cast<size_t>(levelId));
    }

    // Runs whole seconds of frames on the fixed step.
    void Stay(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) scene.Frame();
    }
    // The content's part of a change of place: the steps to Wait, End and Idle.
    void Arrive() {
        for (int i = 0; i < 3; ++i) navigation->NextTransitionState();
    }

    // Reaches `place` with world 0 (and its level LEVEL_ID), stays there
    // STAY_SECONDS, then forgets what was recorded on the way.
    void GoTo(Place place) {
        switch (place) {
            case Place::Lobby:
                break;
            case Place::World:
                navigation->SelectWorld(World(0));
                Arrive();
                break;
            case Place::Level:
            case Place::StarredLevel:
            case Place::FinishedLevel:
                if (place == Place::StarredLevel)
                    Level(0, LEVEL_ID)->StarAwardState = StarAwardStates::Awarded;
                navigation->SelectWorld(World(0));
                Arrive();
                Stay(3);
                navigation->SelectLevel(Level(0, LEVEL_ID));
                Arrive();
                if (place == Place::FinishedLevel) navigation->SetCurrentAreaFinished();
                break;
            case Place::Coloring:
                navigation->SelectColoringBoard();
                Arrive();
                break;
        }
        Stay(STAY_SECONDS);
        notifications = 0;
        events.clear();
    }

    Engine::Scene scene;
    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<NavigationModel> model;
    Engine::ScopedConnections changes;
    int notifications = 0;
    std::vector<std::string> events;
};

}  // namespace NavigationTests
