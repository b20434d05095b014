// A built world map as the world loader puts it on a 1920 × 1080 screen: the
// nine level buttons on their spots with their kinds and numbers; a star
// hidden before the level is finished, a new star shown once the curtain is
// gone and then counted as shown, an old one shown at once; the trophy of a
// completed world; the way back, to the next world and into a level; and the
// map's music fading in. Reads the content build's own output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTypes.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/assets/AssetService.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/Settings.h"
#include "framework/core/StateRulerService.h"
#include "framework/core/TickerController.h"
#include "framework/mvvm/Observer.h"
#include "framework/touch/ButtonBinder.h"
#include "game/navigation/LevelVM.h"
#include "game/navigation/NavigationService.h"
#include "game/navigation/NavigationVM.h"
#include "game/navigation/WorldLoader.h"
#include "game/services/GameTypes.h"
#include "game/worlds/PlanetsService.h"
#include "game/worlds/WorldVM.h"
#include "tools/content/WorldMapTemplate.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Framework::Locator;
using Game::Navigation::LevelVM;
using Game::Navigation::NavigationService;
using Game::Navigation::TransitionStates;
using Game::Navigation::WorldLoader;
using Game::Worlds::LevelModel;
using Game::Worlds::PlanetsService;
using Game::Worlds::StarAwardStates;
using Game::Worlds::WorldModel;
using Json = nlohmann::json;

// Adds no behaviour; it is the component of the scene that the AssetService is constructed with.
class Host : public Engine::Component {
    ENGINE_TYPE(Host, Engine::Component)
};

// Keeps the music asked for instead of playing it.
class MusicRecorder : public Framework::Audio::IAudioService {
public:
    struct Music {
        std::string clip;
        float fade;
    };
    // Hands out a reference to the member, so the recorder has to outlive whoever holds it.
    const std::shared_ptr<Framework::Audio::AudioModel>& Model() const override { return _model; }
    // No source is ever created, so callers get null from here and from PlayMusic.
    Engine::AudioSource* PlaySound(Engine::AudioClip*, float) override { return nullptr; }
    // A null clip is recorded with an empty name instead of being dereferenced.
    Engine::AudioSource* PlayMusic(Engine::AudioClip* clip, float, float fade) override {
        music.push_back({clip ? clip->Name() : "", fade});
        return nullptr;
    }
    void ToggleSounds() override {}
    void ToggleMusic() override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}

    // In the order of the calls, so back() is the latest request. Each test gets a new recorder,
    // but within a test the list grows from world to world.
    std::vector<Music> music;

private:
    std::shared_ptr<Framework::Audio::AudioModel> _model = std::make_shared<Framework::Audio::AudioModel>();
};

// Runs the real loader, navigation and asset service over frames that the tests step by hand.
// Enter selects a world and runs frames until its map is loaded, Arrive then ends the transition;
// At, Button and Star look up nodes in the loaded place. Nothing moves between calls, so a test
// can inspect any moment of a transition.
class WorldMapSceneTest : public ::testing::Test {
public:
    // Runs once, before the first fixture of the suite is constructed, so the types are known
    // before any content is loaded.
    static void SetUpTestSuite() {
        Engine::RegisterRenderTypes();
        Engine::RegisterAudioTypes();
        Engine::RegisterUiTypes();
        Framework::RegisterFrameworkTypes();
        Game::RegisterGameTypes();
    }

protected:
    // Sixty frames are one second of game time: Frames(90) is 1.5 seconds, and the limit of 600
    // frames in RunUntil is ten.
    static constexpr float STEP = 1.0f / 60;

    void SetUp() override {
        // Stars, completed worlds and the transition state live in these services, so what an
        // earlier test left behind has to go before anything here asks for them.
        ResetServices();
        // The same size as the canvas's reference resolution, so one canvas unit is one pixel
        // unless a test changes the screen.
        Engine::Screen::Set(1920, 1080);
        Engine::Time::Reset();
        // With a fixed step a frame count stands for the same time on a slow and a fast machine.
        Engine::Time::SetFixedStep(STEP);
        Framework::TickerController::Clear();
        // Hooks the ticker into the scene's frames, so that it advances with Frame() in the
        // animation phase.
        scene.AddSystem(Engine::FramePhase::Animation,
                        Engine::Delegate<void()>::Bind<&Framework::TickerController::Update>());
        host = scene.CreateNode("Main")->AddComponent<Host>();

        Framework::Settings settings;
        settings._allInStreamingAssets = true;
        settings._versionCode = 1;
        assets = std::make_shared<Framework::Assets::AssetService>(settings, host);
        // The content has to be built before this test runs, as the packages are taken from the
        // build folder.
        assets->SetPackageFolder((fs::path(PLANETS_BINARY_DIR) / "share/planets").string());
        assets->SetDeviceCacheFolder(Cache());
        bool manifest = false;
        assets->LoadManifest([&](bool loaded) { manifest = loaded; });
        RunUntil([&] { return assets->IsManifestLoaded(); }, 600);
        // The ASSERT in RunUntil leaves only RunUntil, so this one is needed to end SetUp, and
        // with it the test, when the manifest does not load.
        ASSERT_TRUE(manifest);
        // The services are registered before the navigation and the loader are made, so that
        // look-ups from there on find the test's own.
        Locator::Register<Framework::Assets::IAssetService>(assets);
        music = std::make_shared<MusicRecorder>();
        Locator::Register<Framework::Audio::IAudioService>(music);
        Locator::Register<Framework::Analytics::IAnalyticsService>(
            std::make_shared<Framework::Analytics::AnalyticsService>());
        navigation = Locator::Get<NavigationService>();

        // The places of the start scene: a canvas that follows the width, the loader filling it.
        Engine::Node* canvasNode = scene.CreateNode("Interface");
        canvasNode->AddComponent<Engine::RectTransform>();
        canvas = canvasNode->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution({1920, 1080});
        // Matching the width alone makes the scale the screen width divided by 1920: 1 here, and
        // 0.5625 on a screen 1080 wide.
        canvas->SetMatchWidthOrHeight(0);
        canvas->UpdateCanvas();
        Engine::Node* places = scene.CreateNode("Places", canvasNode);
        auto* placesRect = places->AddComponent<Engine::RectTransform>();
        // Anchors on opposite corners and a size delta of zero stretch the node over the whole
        // canvas, also after the canvas changes its size.
        placesRect->SetAnchorMin({0, 0});
        placesRect->SetAnchorMax({1, 1});
        placesRect->SetSizeDelta({0, 0});
        auto* vm = places->AddComponent<Game::Navigation::NavigationVM>();
        loader = places->AddComponent<WorldLoader>();
        // Ties the loader to the view model's property by name, so changes of the navigation's
        // state reach it. The view model must exist before the observer is made.
        loader->_transitionState = Framework::Mvvm::Observer(vm, "_transitionState");
        // Gives the new components a first frame before a test starts to navigate.
        Frame();
    }
    void TearDown() override {
        // The scene owns the loader, so the plain pointer is cleared before Shutdown.
        loader = nullptr;
        // The scene goes before the services, so components that are being shut down still find
        // those registered.
        scene.Shutdown();
        Locator::Reset<Framework::Assets::IAssetService>();
        Locator::Reset<Framework::Audio::IAudioService>();
        assets.reset();
        ResetServices();
        Framework::TickerController::Clear();
        Engine::Time::Reset();
        Engine::Screen::Reset();
        std::error_code ignored;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(Cache(), ignored);
    }
    // Used at both ends of a test. The asset and audio services are missing here because SetUp
    // registers new ones and TearDown resets them itself.
    static void ResetServices() {
        Locator::Reset<NavigationService>();
        Locator::Reset<PlanetsService>();
        Locator::Reset<Framework::StateRulerService>();
        Locator::Reset<Framework::Analytics::IAnalyticsService>();
    }
    static Engine::AudioDeviceOptions SilentOutput() {
        Engine::AudioDeviceOptions options;
        // SDL's name for the driver without any output, so the tests also run on a machine without
        // a sound device.
        options.driver = "dummy";
        return options;
    }
    // The process id keeps test processes that run side by side out of each other's cache, and
    // gives SetUp and TearDown of one process the same path.
    static fs::path Cache() {
        return fs::temp_directory_path() / ("world-map-scene-" + std::to_string(::getpid()));
    }

    void Frame() { scene.Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The condition is checked before each frame, so one that already holds costs none, and once
    // more after the last. The ASSERT returns only from this helper: callers go on after a timeout
    // and need a check of their own.
    void RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "not done after " << maxFrames << " frames";
    }

    // A world's id serves as its position in the list.
    static std::shared_ptr<WorldModel> World(int id) {
        return Locator::Get<PlanetsService>()->Model()->Worlds->At(static_cast<size_t>(id));
    }
    // Into `world` as the content does it: Wait, the load, then End and Idle.
    void Enter(int world) {
        // Selecting sets the state to Start; the step after it leads to Wait, in which the loader
        // exchanges the places.
        navigation->SelectWorld(World(world));
        navigation->NextTransitionState();
        RunUntil([&] { return Map() != nullptr; }, 600);
        // One more frame after the map has appeared, so its bindings can settle before a test
        // looks.
        Frame();
    }
    // Kept apart from Enter so that a test can look at the loaded map while the curtain is still
    // closed. The two steps are End and Idle.
    void Arrive() {
        navigation->NextTransitionState();
        navigation->NextTransitionState();
    }
    // The loaded place: the node under the loader with the world's view model.
    Engine::Node* Place() const {
        // A place that was replaced may still be among the children while it is no longer alive,
        // so it is passed over.
        for (const auto& child : loader->GetNode()->Children())
            if (child->IsAlive() && child->GetComponent<Game::Worlds::WorldVM>()) return child.get();
        return nullptr;
    }
    Engine::Node* Map() const { return Place() && Place()->FindChild("Map") ? Place() : nullptr; }
    // Follows child names from the place downwards and gives null at the first one missing. For
    // "Map/Wide" the first round takes "Map" and sets start to 4; the second finds no slash, takes
    // "Wide" and sets start to 9, past the size of 8, which ends the loop.
    Engine::Node* At(const std::string& path) const {
        Engine::Node* node = Map();
        size_t start = 0;
        while (node && start <= path.size()) {
            // Without a further slash find gives npos; min turns that into the end of the path, so
            // the last name is taken whole and start cannot overflow.
            size_t slash = std::min(path.find('/', start), path.size());
            std::string name = path.substr(start, slash - start);
            Engine::Node* next = nullptr;
            // Looks at direct children only, and of several with the same name the last one
            // counts.
            for (const auto& child : node->Children())
                if (child->Name() == name) next = child.get();
            node = next;
            start = slash + 1;
        }
        return node;
    }
    // The level button the list put on the level's spot.
    Engine::Node* Button(int level) const {
        // Spots are numbered from 1 and levels from 0, so level 4 sits on "Spot 5".
        Engine::Node* spot = At("Map/Spots/Spot " + std::to_string(level + 1));
        if (!spot) return nullptr;
        for (const auto& child : spot->Children())
            if (child->IsAlive() && child->GetComponent<LevelVM>()) return child.get();
        return nullptr;
    }
    Engine::Node* Star(int level) const {
        Engine::Node* button = Button(level);
        return button ? button->FindChild("Star") : nullptr;
    }
    // Gives an empty text for a missing node, image or sprite and for a disabled image, so a
    // comparison with a file name fails instead of crashing. Whether the node is active is not
    // looked at.
    static std::string SpriteName(Engine::Node* node) {
        auto* image = node ? node->GetComponent<Engine::Image>() : nullptr;
        return image && image->GetSprite() && image->Enabled() ? image->GetSprite()->Name() : "";
    }
    // Invokes the bound action directly, without a touch, so it shows what the button does but not
    // that a finger can reach it. Its ASSERTs leave only this helper.
    static void Press(Engine::Node* node) {
        ASSERT_NE(node, nullptr);
        auto* button = node->GetComponent<Framework::Touch::ButtonBinder>();
        ASSERT_NE(button, nullptr) << node->Path();
        button->_actionObserver.Invoke();
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is.
    static Engine::Vector2 Centre(Engine::Node* node) {
        auto corners = node->GetComponent<Engine::RectTransform>()->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    // Clips load only with a mixer open; SDL's silent one does.
    Engine::AudioDevice device{SilentOutput()};
    // Declared after the device and therefore destroyed before it.
    Engine::Scene scene;
    // Host, loader and canvas are plain pointers to components that the scene owns.
    Host* host = nullptr;
    std::shared_ptr<Framework::Assets::AssetService> assets;
    std::shared_ptr<MusicRecorder> music;
    std::shared_ptr<NavigationService> navigation;
    WorldLoader* loader = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(WorldMapSceneTest, EveryWorldShowsItsLevelsOnTheSpotsOfItsMap) {
    auto text =
        Engine::FileSystem::ReadAllText(fs::path(PLANETS_SOURCE_DIR) / "content/worlds/catalogue.json");
    ASSERT_TRUE(text);
    Json catalogue = Json::parse(*text);
    // All four worlds run in one fixture, so each round has to leave the map again before the next
    // one enters.
    for (int world = 0; world < 4; ++world) {
        SCOPED_TRACE(testing::Message() << "world " << world);
        Enter(world);
        Arrive();
        Frames(2);
        ASSERT_NE(Map(), nullptr);
        // Compares pointers: the map must show the service's own model and not an equal copy.
        EXPECT_EQ(Map()->GetComponent<Game::Worlds::WorldVM>()->Model(), World(world));

        // The picture is 1920 × 1080 units, the spots at their fractions of it.
        auto map = At("Map")->GetComponent<Engine::RectTransform>()->WorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, so both differences are
        // positive.
        float width = map[2].x - map[0].x;
        float height = map[2].y - map[0].y;
        EXPECT_NEAR(width, WorldMapTemplate::MAP_WIDTH, 0.5);
        EXPECT_NEAR(height, WorldMapTemplate::MAP_HEIGHT, 0.5);
        EXPECT_TRUE(At("Map/Wide")->ActiveInHierarchy());
        EXPECT_FALSE(At("Map/Tall")->ActiveInHierarchy());
        std::vector<std::pair<double, double>> spots = WorldMapTemplate::Spots();
        for (int level = 0; level < 9; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            Engine::Node* button = Button(level);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->ActiveInHierarchy());
            EXPECT_EQ(button->GetComponent<LevelVM>()->Model(),
                      World(world)->Levels->At(static_cast<size_t>(level)));
            Engine::Vector2 centre = Centre(button);
            EXPECT_NEAR(centre.x, map[0].x + spots[static_cast<size_t>(level)].first * width, 0.5);
            // World y grows upwards while the spots count from the top edge: a fraction of 0.25 on
            // a map 1080 high lies 270 below the top.
            EXPECT_NEAR(centre.y, map[2].y - spots[static_cast<size_t>(level)].second * height, 0.5);
            auto size = button->GetComponent<Engine::RectTransform>()->SizeDelta();
            EXPECT_GE(std::min(size.x, size.y), 120);

            const Json& entry = catalogue["worlds"][world]["levels"][level];
            // A level in the catalogue is either an object with a "kind" or just the kind as a
            // text.
            std::string kind =
                entry.is_object() ? entry["kind"].get<std::string>() : entry.get<std::string>();
            EXPECT_EQ(SpriteName(button->FindChild("Kind")), kind + ".png");
            // The digits start at 1, so level 0 shows digit_1.png; with nine levels one digit is
            // enough.
            EXPECT_EQ(SpriteName(button->FindChild("Number")), "digit_" + std::to_string(level + 1) + ".png");
        }
        EXPECT_EQ(At("Next") != nullptr, world < 3) << "only the last world has no next arrow";
        ASSERT_FALSE(music->music.empty());
        // The earlier entries belong to the maps of the rounds before, so only the last one
        // counts.
        EXPECT_EQ(music->music.back().clip, "world" + std::to_string(world) + "_map.ogg");
        EXPECT_GT(music->music.back().fade, 0);

        // Back to the lobby: in Wait a single frame is enough to remove the map. The next round's
        // SelectWorld starts a new transition.
        navigation->Back();
        navigation->NextTransitionState();
        Frame();
        EXPECT_EQ(Map(), nullptr);
        navigation->NextTransitionState();
    }
}

TEST_F(WorldMapSceneTest, ATallScreenShowsTheTallMapWithTheLevelsOnItsSpotsAndBiggerCornerButtons) {
    // A phone upright: the canvas stays 1920 units wide and grows to 4267 high.
    Engine::Screen::Set(1080, 2400);
    // The canvas takes the new screen size before the map is loaded into it.
    canvas->UpdateCanvas();
    Enter(0);
    Arrive();
    Frames(3);
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(At("Map/Tall")->ActiveInHierarchy());
    EXPECT_FALSE(At("Map/Wide")->ActiveInHierarchy());
    auto map = At("Map")->GetComponent<Engine::RectTransform>()->WorldCorners();
    float width = map[2].x - map[0].x;
    float height = map[2].y - map[0].y;
    // World units are the screen's pixels here: 1920 canvas units across its 1080.
    float scale = canvas->ScaleFactor();
    EXPECT_NEAR(scale, 1080.0 / 1920, 1e-4);
    EXPECT_NEAR(width, 1920 * scale, 0.5);
    // The tall picture is 9 to 16: 1920 units wide and about 3413 high, which at a scale of 0.5625
    // gives 1080 by 1920 pixels. On a screen 2400 high it leaves 480 pixels uncovered.
    EXPECT_NEAR(height, 1920 * 1920 / 1080.0 * scale, 0.5);
    std::vector<std::pair<double, double>> spots = WorldMapTemplate::TallSpots();
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Engine::Node* button = Button(level);
        ASSERT_NE(button, nullptr);
        Engine::Vector2 centre = Centre(button);
        EXPECT_NEAR(centre.x, map[0].x + spots[static_cast<size_t>(level)].first * width, 0.5);
        EXPECT_NEAR(centre.y, map[2].y - spots[static_cast<size_t>(level)].second * height, 0.5);
    }
    for (const char* corner : {"Back", "Next"}) {
        auto size = At(corner)->GetComponent<Engine::RectTransform>()->SizeDelta();
        // Size deltas are in canvas units, so the scale does not enter; 170 units are about 96
        // pixels on this screen.
        EXPECT_GT(size.x, 170) << corner;
        EXPECT_EQ(size.x, size.y) << corner;
    }
}

TEST_F(WorldMapSceneTest, StarsShowForFinishedLevelsAndANewOneIsRevealedOnceTheCurtainIsGone) {
    auto levels = World(0)->Levels;
    // Set before the map exists, so no RaiseChange is needed; the map finds these states when it
    // is loaded.
    levels->At(1)->StarAwardState = StarAwardStates::Pending;
    levels->At(2)->StarAwardState = StarAwardStates::Awarded;
    Enter(0);
    // Still behind the curtain: the new star waits, unseen.
    Frames(90);
    EXPECT_EQ(levels->At(1)->StarAwardState, StarAwardStates::Pending);
    // The waiting star is hidden by its scale of 0, even after 1.5 seconds with the curtain
    // closed.
    EXPECT_FLOAT_EQ(Star(1)->LocalScale().x, 0);

    Arrive();
    // Five frames are about 0.08 seconds, too short for the star to finish growing.
    Frames(5);
    // Growing, not yet counted as shown.
    EXPECT_EQ(levels->At(1)->StarAwardState, StarAwardStates::Pending);
    // Two more seconds let the growing end, and with it the change from Pending to Awarded.
    Frames(120);

    struct Case {
        int level;
        bool shown;
        StarAwardStates state;
    };
    // Level 1 went from Pending to Awarded by being shown, level 2 was Awarded from the start, and
    // levels 0 and 3 must not be touched by their neighbours' stars.
    for (const Case& test :
         {Case{0, false, StarAwardStates::None}, Case{1, true, StarAwardStates::Awarded},
          Case{2, true, StarAwardStates::Awarded}, Case{3, false, StarAwardStates::None}}) {
        SCOPED_TRACE(testing::Message() << "level " << test.level);
        Engine::Node* star = Star(test.level);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->ActiveInHierarchy(), test.shown);
        EXPECT_EQ(levels->At(static_cast<size_t>(test.level))->StarAwardState, test.state);
        if (test.shown) {
            EXPECT_NEAR(star->LocalScale().x, 1, 1e-3);
            EXPECT_NEAR(star->LocalScale().y, 1, 1e-3);
            EXPECT_EQ(SpriteName(star), "star.png");
        }
    }
}

TEST_F(WorldMapSceneTest, TheTrophyShowsOnceTheWorldIsCompleted) {
    Enter(1);
    Arrive();
    Frames(2);
    // The trophy's node is there from the start and merely inactive, so its absence would be a
    // different error.
    ASSERT_NE(At("Trophy"), nullptr);
    EXPECT_FALSE(At("Trophy")->ActiveInHierarchy());
    World(1)->Completed = true;
    // Writing the field tells nobody; the views bound to the model follow only after this call.
    World(1)->RaiseChange();
    Frames(2);
    EXPECT_TRUE(At("Trophy")->ActiveInHierarchy());
    EXPECT_EQ(SpriteName(At("Trophy")), "trophy.png");
}

TEST_F(WorldMapSceneTest, TheButtonsLeadIntoTheLevelToTheNextWorldAndBack) {
    struct Case {
        const char* button;
        std::function<void(const Game::Navigation::NavigationModel&)> check;
    };
    const std::vector<Case> cases = {
        {"level 5",
         [](const auto& model) {
             // "level 5" is counted from 1 for the reader, the list from 0, hence index 4.
             EXPECT_EQ(model.Level, World(0)->Levels->At(4));
             EXPECT_EQ(model.World, World(0));
         }},
        {"Next",
         [](const auto& model) {
             EXPECT_EQ(model.World, World(1));
             EXPECT_FALSE(model.Backwards);
         }},
        {"Back",
         [](const auto& model) {
             EXPECT_EQ(model.World, nullptr);
             EXPECT_TRUE(model.Backwards);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        Enter(0);
        Arrive();
        Frames(2);
        // "level 5" is only a label, not the name of a node, so that button is found by its index;
        // the other two are children of the place itself.
        Press(std::string(test.button) == "level 5" ? Button(4) : At(test.button));
        // A press only begins the transition. The place stays until the next step, so the model
        // can be checked while the map is still loaded.
        EXPECT_EQ(navigation->Model()->TransitionState, TransitionStates::Start);
        // Has to come before the clean-up, which overwrites the level and the world.
        test.check(*navigation->Model());
        // Back to the lobby for the next case.
        navigation->SelectLevel(nullptr);
        // Level and world are both cleared, or the level chosen in the first case would remain
        // selected in the next.
        navigation->SelectWorld(nullptr);
        navigation->NextTransitionState();
        Frame();
        navigation->NextTransitionState();
    }
}

TEST_F(WorldMapSceneTest, TheColoringBoardStandInHasItsWayBack) {
    navigation->SelectColoringBoard();
    navigation->NextTransitionState();
    // Waits for Place() and not through Enter, which waits for a map that this place does not
    // have.
    RunUntil([&] { return Place() != nullptr; }, 600);
    Engine::Node* coloring = Place();
    ASSERT_NE(coloring, nullptr);
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(coloring->GetComponent<Game::Worlds::WorldVM>()->Model()->Id, WorldMapTemplate::COLORING_WORLD);
    Arrive();
    // FindChild on the place itself, because At starts from Map(), which is null here.
    Press(coloring->FindChild("Back"));
    EXPECT_EQ(navigation->Model()->World, nullptr);
}

}  // namespace
}  // namespace Tools
