// The shipped word level (world 0, level 5, as the content build makes it) played
// through: each of its three phases shows a word of that phase's repository
// with one slot and one tile a letter, every tile dragged onto its slot lands
// there, the next word follows, and after the third the level finishes with
// its celebration.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bundles/BundleFolderResolver.h"
#include "engine/input/PointerEventData.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/display/ScreenSizeHelper.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"
#include "game/levels/WordsSorting.h"
#include "game/navigation/NavigationTypes.h"
#include "game/worlds/WorldsTypes.h"

namespace LevelsTests {
namespace {

namespace fs = std::filesystem;
using Game::Levels::DragAndDropItemVMBinder;
using Game::Levels::LevelScene;
using Game::Levels::SortingLevel;
using Game::Levels::WordsSorting;

// The English words of world 0 level 5, three a phase.
const std::vector<std::set<std::string>> PHASE_WORDS = {
    {"CAT", "DOG", "DUCK"}, {"COW", "PIG", "FROG"}, {"BEE", "ROSE", "PEAR"}};

class WordLevelContentTest : public LevelsSceneTest {
protected:
    static void SetUpTestSuite() {
        Engine::RegisterEngineTypes();
        Framework::RegisterFrameworkTypes();
        Game::Worlds::RegisterWorldsTypes();
        Game::Navigation::RegisterNavigationTypes();
    }
    void SetUp() override {
        LevelsSceneTest::SetUp();
        // One pixel a scene unit, so a drag's delta moves a tile by as much.
        Framework::Display::ScreenSizeHelper::SetWidth(static_cast<float>(WIDTH));
    }

    // Drags the tile by the way to its free slot, as the pointer would.
    static void DragOnto(DragAndDropItemVMBinder& tile, Engine::Node& slot) {
        Engine::PointerEventData data;
        tile.OnPointerDown(data);
        tile.OnDrag(data);  // leaves the drag threshold
        const Engine::Vector3 way = slot.Position() - tile.GetNode()->Position();
        data.delta = {way.x, way.y};
        tile.OnDrag(data);
        tile.OnPointerUp(data);
    }

    Engine::AudioDeviceOptions Silent() {
        Engine::AudioDeviceOptions options;
        options.driver = "dummy";
        return options;
    }

    Engine::AudioDevice device{Silent()};
    Engine::BundleFolderResolver bundles{fs::path(PLANETS_BINARY_DIR) / "share/planets/AssetBundles/Linux"};
};

TEST_F(WordLevelContentTest, ThreeWordsSpelledTileByTileFinishTheLevel) {
    Engine::Bundle* bundle = bundles.Open("worlds/0/level5");
    ASSERT_NE(bundle, nullptr) << "the content build makes the level bundles";
    std::string error;
    auto* level = bundle->LoadAsset<Engine::SceneTemplate>("Level.prefab", &error);
    ASSERT_NE(level, nullptr) << error;
    EnterLevel();
    Engine::Node* root = Engine::Instantiate(*level, CanvasNode());
    ASSERT_NE(root, nullptr);
    auto* sorting = root->GetComponent<SortingLevel>();
    auto* words = root->GetComponent<WordsSorting>();
    auto* scene = root->GetComponent<LevelScene>();
    ASSERT_TRUE(sorting && words && scene);
    Frames(3);

    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(sorting->CurrentPhase(), phase);
        const std::string word = words->_word->Value();
        EXPECT_EQ(PHASE_WORDS[static_cast<size_t>(phase)].count(word), 1u) << word;
        std::vector<DragAndDropItemVMBinder*> tiles;
        for (DragAndDropItemVMBinder* tile : root->GetComponentsInChildren<DragAndDropItemVMBinder>()) {
            if (!tile->Model()->Done()) tiles.push_back(tile);
        }
        ASSERT_EQ(tiles.size(), word.size()) << "a tile a letter of " << word;
        size_t activeSlots = 0;
        for (const auto& slot : sorting->Containers()) activeSlots += slot.Transform->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(activeSlots, word.size());

        for (DragAndDropItemVMBinder* tile : tiles) {
            Engine::Node* slot = sorting->GetContainerById(tile->Model()->ContainerId);
            ASSERT_NE(slot, nullptr) << "a free slot for every tile";
            DragOnto(*tile, *slot);
            EXPECT_TRUE(tile->Model()->Done());
            Frames(10);
            EXPECT_EQ(tile->GetNode()->Parent(), slot) << "the tile stays in its slot";
        }
        Frames(15);  // the next word a second later
    }
    EXPECT_TRUE(scene->Finished());
    Frames(15);
    EXPECT_EQ(Level()->StarAwardState, StarAwardStates::Pending);
    EXPECT_NE(root->Find("Celebration"), nullptr) << "the celebration shows";
}

}  // namespace
}  // namespace LevelsTests
