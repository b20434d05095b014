// The game played through its real start scene and built content: from the
// lobby into a world and a level and back with the level's star, a swipe
// through the lobby's pages that the next start remembers, and a world whose
// bundle is missing, which stops on the curtain with the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "PlaythroughHarness.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/core/Locator.h"
#include "framework/display/ScrollRectPageSnap.h"
#include "game/navigation/NavigationModel.h"
#include "game/worlds/PlanetsService.h"

namespace Playthrough {
namespace {

namespace fs = std::filesystem;
using Game::Navigation::SceneTypes;
using Game::Worlds::StarAwardStates;

constexpr const char* LOBBY = "Start/Lobby.prefab";
constexpr const char* PAGER = "Start/Lobby.prefab/Screen/Worlds";
constexpr const char* WORLD = "Start/Places/World.prefab";
constexpr const char* LEVEL = "Start/Places/Level.prefab";
constexpr const char* CURTAIN_FAILED = "Start/Curtain/Panel/Failed";
// The ninth level of a world's map, and the level it opens.
constexpr const char* LEVEL_BUTTON_9 = "Start/Places/World.prefab/Map/Spots/Spot 9/Level Button (8)";
constexpr int LEVEL_9 = 8;

// A change of place takes well under a second of frames; this is ample.
constexpr int PLACE_FRAMES = 300;
// A new place repaints most of the screen.
constexpr double NEW_PICTURE_SHARE = 0.3;

std::string PlanetButton(int page) {
    return std::string(PAGER) + "/Content/World Page (" + std::to_string(page) + ")/Planet Button";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<Game::Worlds::LevelModel> CatalogueLevel(int world, int level) {
    auto planets = Framework::Locator::Get<Game::Worlds::PlanetsService>();
    return planets->Model()->Worlds->At(static_cast<size_t>(world))->Levels->At(static_cast<size_t>(level));
}

class PlaythroughWalkTest : public testing::Test {
protected:
    void StartGame(const PlaythroughOptions& options = {}) {
        game = std::make_unique<PlaythroughHarness>(options);
        ASSERT_TRUE(game->Start());
        ASSERT_TRUE(game->WaitUntil([this] { return Snap() && Snap()->IsInitialized(); }, PLACE_FRAMES,
                                    "the lobby's pages"));
    }

    Framework::Display::ScrollRectPageSnap* Snap() const {
        return game->Get<Framework::Display::ScrollRectPageSnap>(PAGER);
    }

    // Waits for the place and checks what every place must show: the
    // navigation idle in the right scene type, its content alone under the
    // loader, the lobby only in the lobby, and a picture unlike the last one.
    void ArriveAt(SceneTypes type, const char* loadedName, const std::string& pictureName) {
        SCOPED_TRACE(pictureName);
        ASSERT_TRUE(game->WaitForPlace(type, PLACE_FRAMES));
        std::vector<Engine::Node*> places = game->LoadedPlaces();
        if (loadedName) {
            ASSERT_EQ(places.size(), 1u);
            EXPECT_EQ(places[0]->Name(), loadedName);
        } else {
            EXPECT_TRUE(places.empty());
        }
        EXPECT_EQ(LobbyShown(), type == SceneTypes::Lobby);
        EXPECT_FALSE(game->Find(CURTAIN_FAILED)->ActiveInHierarchy());
        std::unique_ptr<Engine::Texture> picture = game->Screenshot(pictureName);
        ASSERT_NE(picture, nullptr);
        if (_lastPicture) {
            EXPECT_GT(PlaythroughHarness::DifferentPixels(*_lastPicture, *picture), NEW_PICTURE_SHARE)
                << pictureName << " looks like the picture before it";
        }
        _lastPicture = std::move(picture);
    }

    // The lobby's node holds its view models; what it shows (sky, pages,
    // buttons) is in its children.
    bool LobbyShown() const {
        Engine::Node* lobby = game->Find(LOBBY);
        if (!lobby || !lobby->ActiveInHierarchy()) return false;
        for (const auto& child : lobby->Children()) {
            if (child->ActiveInHierarchy()) return true;
        }
        return false;
    }

    // A flick across the lobby from right to left: the next page.
    void SwipeToNextPage() {
        const float width = static_cast<float>(Engine::Screen::Width());
        const float height = static_cast<float>(Engine::Screen::Height());
        int page = Snap()->GetCurrentPage();
        // High above the planet, where the flick starts on nothing but the pager.
        ASSERT_TRUE(game->Drag({width * 0.75f, height * 0.8f}, {width * 0.25f, height * 0.8f}, 10));
        ASSERT_TRUE(game->WaitUntil(
            [&] { return Snap()->GetCurrentPage() == page + 1 && std::fabs(PlanetOffCentre(page + 1)) < 1; },
            PLACE_FRAMES, "the next page"));
    }

    float PlanetOffCentre(int page) const {
        Engine::Node* planet = game->Find(PlanetButton(page));
        if (!planet) return 1e9f;
        return PlaythroughHarness::ScreenCentre(*planet).x - static_cast<float>(Engine::Screen::Width()) / 2;
    }

    std::unique_ptr<PlaythroughHarness> game;
    std::unique_ptr<Engine::Texture> _lastPicture;
};

TEST_F(PlaythroughWalkTest, LobbyToALevelAndBackWithItsStarThenAPageTheNextStartReopens) {
    StartGame();
    ArriveAt(SceneTypes::Lobby, nullptr, "lobby");
    EXPECT_EQ(Snap()->GetCurrentPage(), 0);
    EXPECT_EQ(game->Navigation()->World, nullptr);

    ASSERT_TRUE(game->Tap(PlanetButton(0)));
    ArriveAt(SceneTypes::World, "World.prefab", "world 0");
    ASSERT_NE(game->Navigation()->World, nullptr);
    EXPECT_EQ(game->Navigation()->World->Id, 0);
    EXPECT_FALSE(game->Find(std::string(LEVEL_BUTTON_9) + "/Star")->ActiveSelf()) << "no star yet";

    ASSERT_TRUE(game->Tap(LEVEL_BUTTON_9));
    ArriveAt(SceneTypes::Level, "Level.prefab", "level 9");
    ASSERT_NE(game->Navigation()->Level, nullptr);
    EXPECT_EQ(game->Navigation()->Level->Id, LEVEL_9);

    ASSERT_TRUE(game->Tap(std::string(LEVEL) + "/Finish"));
    EXPECT_EQ(CatalogueLevel(0, LEVEL_9)->StarAwardState, StarAwardStates::Pending);
    EXPECT_TRUE(game->Navigation()->CurrentAreaFinished);
    EXPECT_EQ(game->Navigation()->LevelsCompleted, 1);

    ASSERT_TRUE(game->Tap(std::string(LEVEL) + "/Back"));
    // The map shows the new star while it is still Pending, then awards it.
    const std::string star = std::string(LEVEL_BUTTON_9) + "/Star";
    ASSERT_TRUE(game->WaitUntil(
        [&] {
            Engine::Node* node = game->Find(star);
            return node && node->ActiveInHierarchy();
        },
        PLACE_FRAMES, "the star on the map"));
    EXPECT_EQ(CatalogueLevel(0, LEVEL_9)->StarAwardState, StarAwardStates::Pending);
    ASSERT_TRUE(game->WaitUntil(
        [&] { return CatalogueLevel(0, LEVEL_9)->StarAwardState == StarAwardStates::Awarded; }, PLACE_FRAMES,
        "the star awarded"));
    ArriveAt(SceneTypes::World, "World.prefab", "world 0 with the star");
    EXPECT_TRUE(game->Find(star)->ActiveInHierarchy());
    for (int level = 0; level < LEVEL_9; ++level) {
        EXPECT_EQ(CatalogueLevel(0, level)->StarAwardState, StarAwardStates::None) << level;
        std::string other = std::string(WORLD) + "/Map/Spots/Spot " + std::to_string(level + 1) +
                            "/Level Button (" + std::to_string(level) + ")/Star";
        EXPECT_FALSE(game->Find(other)->ActiveSelf()) << other;
    }

    ASSERT_TRUE(game->Tap(std::string(WORLD) + "/Back"));
    ArriveAt(SceneTypes::Lobby, nullptr, "lobby again");
    EXPECT_EQ(game->Navigation()->World, nullptr);

    SwipeToNextPage();
    SwipeToNextPage();
    EXPECT_EQ(Snap()->GetCurrentPage(), 2);
    EXPECT_NEAR(PlanetOffCentre(2), 0, 2);
    std::unique_ptr<Engine::Texture> page2 = game->Screenshot("lobby page 2");
    ASSERT_NE(page2, nullptr);
    EXPECT_GT(PlaythroughHarness::DifferentPixels(*_lastPicture, *page2), 0.05) << "another planet shows";
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_NE(ReadFile(game->DataFolder() / "prefs.json").find("\"LobbyWorldsPage\": 2"), std::string::npos)
        << ReadFile(game->DataFolder() / "prefs.json");

    // The next start on the same data opens on page 2 without a glide: from the
    // frame that lays the pages out the view is there, never passing through
    // the pages between, and stays.
    PlaythroughOptions restart;
    restart.keepData = true;
    StartGame(restart);
    EXPECT_NEAR(PlanetOffCentre(2), 0, 1) << "the frame the pages were laid out in";
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_TRUE(game->RunFrames(1));
        EXPECT_NEAR(PlanetOffCentre(2), 0, 1) << "frame " << frame << " after the pages were laid out";
        EXPECT_EQ(Snap()->GetCurrentPage(), 2);
    }
    EXPECT_FALSE(Snap()->IsMovingToCenterOfPage());
    game->Screenshot("restart on page 2");
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(PlaythroughWalkTest, AMissingWorldStopsOnTheCurtainWithRetryAndBack) {
    PlaythroughOptions options;
    options.content = PlaythroughHarness::CopyBuiltContent();
    const fs::path bundle = PlaythroughHarness::BundleFile(options.content, "worlds/1/world");
    const fs::path away = bundle.string() + ".away";
    ASSERT_TRUE(fs::is_regular_file(bundle)) << bundle;
    fs::rename(bundle, away);
    StartGame(options);
    ArriveAt(SceneTypes::Lobby, nullptr, "lobby");
    SwipeToNextPage();
    ASSERT_EQ(Snap()->GetCurrentPage(), 1);

    auto stopsOnTheCurtain = [&](const std::string& pictureName) {
        ASSERT_TRUE(game->Tap(PlanetButton(1)));
        ASSERT_TRUE(game->WaitUntil([&] { return game->Find(CURTAIN_FAILED)->ActiveInHierarchy(); },
                                    PLACE_FRAMES, "the retry and back buttons"));
        // It stays there: the navigation waits for the child's choice.
        ASSERT_TRUE(game->RunFrames(120));
        EXPECT_EQ(game->Navigation()->TransitionState, Game::Navigation::TransitionStates::Wait);
        EXPECT_TRUE(game->Find(CURTAIN_FAILED)->ActiveInHierarchy());
        EXPECT_TRUE(game->LoadedPlaces().empty());
        game->Screenshot(pictureName);
    };
    // Either way back (the button, or the device's back key) returns to the lobby.
    struct WayBack {
        const char* name;
        std::function<bool()> take;
    };
    for (const WayBack& way :
         {WayBack{"the back button", [&] { return game->Tap(std::string(CURTAIN_FAILED) + "/Back"); }},
          WayBack{"the back key", [&] { return game->PressKey(Engine::KeyCode::Escape); }}}) {
        SCOPED_TRACE(way.name);
        stopsOnTheCurtain(std::string("curtain before ") + way.name);
        ASSERT_TRUE(way.take());
        _lastPicture.reset();
        ArriveAt(SceneTypes::Lobby, nullptr, std::string("lobby after ") + way.name);
        EXPECT_EQ(game->Navigation()->World, nullptr);
        EXPECT_EQ(Snap()->GetCurrentPage(), 1);
    }

    stopsOnTheCurtain("curtain before the retry");
    fs::rename(away, bundle);
    ASSERT_TRUE(game->Tap(std::string(CURTAIN_FAILED) + "/Retry"));
    ArriveAt(SceneTypes::World, "World.prefab", "world 1 after the retry");
    EXPECT_EQ(game->Navigation()->World->Id, 1);
    EXPECT_EQ(game->Quit(), 0);
}

}  // namespace
}  // namespace Playthrough
