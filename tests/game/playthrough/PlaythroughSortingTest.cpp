// The first sorting level played through the real game, in either language:
// from the lobby into world 0 and its first level, every item dragged by the
// simulated mouse from where it shows to its container, the celebration with
// its star, and back to the map, where the star shows and is awarded. The
// level speaks its instruction from the chosen language's voices only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PlaythroughHarness.h"
#include "engine/audio/AudioClip.h"
#include "engine/bundles/Bundle.h"
#include "engine/render/Texture.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/IAssetService.h"
#include "framework/audio/AudioClipStatesBinder.h"
#include "framework/core/Locator.h"
#include "game/levels/DragAndDropItemModel.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"
#include "game/navigation/NavigationModel.h"
#include "game/worlds/PlanetsService.h"

namespace Playthrough {
namespace {

using Game::Levels::SortingLevel;
using Game::Navigation::SceneTypes;
using Game::Worlds::StarAwardStates;
using Item = SortingLevel::Item;

constexpr const char* PLANET_0 = "Start/Lobby.prefab/Screen/Worlds/Content/World Page (0)/Planet Button";
constexpr const char* LEVEL = "Start/Places/Level.prefab";
// The first spot of world 0's map opens its first level: fruit | vegetables.
constexpr const char* LEVEL_BUTTON_1 = "Start/Places/World.prefab/Map/Spots/Spot 1/Level Button (0)";
constexpr int WORLD = 0;
constexpr int LEVEL_ID = 0;
constexpr size_t ITEMS = 8;
constexpr const char* INSTRUCTION = "level0.ogg";

constexpr int PLACE_FRAMES = 300;
// One drag: slow enough that the item follows the mouse the whole way.
constexpr int DRAG_FRAMES = 30;
// An item flies into its container over half a second.
constexpr int DROP_FRAMES = 60;
// The celebration waits a second after the last drop.
constexpr int CELEBRATION_FRAMES = 180;
constexpr int CELEBRATION_SHOT_FRAMES = 20;
// The celebration's veil darkens most of the screen.
constexpr double DIMMED_SHARE = 0.5;

std::shared_ptr<Game::Worlds::LevelModel> CatalogueLevel(int world, int level) {
    auto planets = Framework::Locator::Get<Game::Worlds::PlanetsService>();
    return planets->Model()->Worlds->At(static_cast<size_t>(world))->Levels->At(static_cast<size_t>(level));
}

struct Language {
    const char* name;
    // Stored before the first start, so the machine's own language plays no part.
    const char* preferences;
    const char* voices;
};

const Language LANGUAGES[] = {
    {"English", R"({"language": "en"})", "voices/world0.en"},
    {"Spanish", R"({"language": "es"})", "voices/world0.es"},
};

class PlaythroughSortingTest : public testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        PlaythroughOptions options;
        options.preferences = GetParam().preferences;
        game = std::make_unique<PlaythroughHarness>(options);
        ASSERT_TRUE(game->Start());
        ASSERT_TRUE(game->WaitForPlace(SceneTypes::Lobby, PLACE_FRAMES));
        ASSERT_TRUE(game->WaitUntil([&] { return game->Find(PLANET_0) != nullptr; }, PLACE_FRAMES,
                                    "the first planet"));
    }

    SortingLevel* Level() const { return game->Get<SortingLevel>(LEVEL); }

    // The phase's items, once each shows on screen with its binder started.
    std::vector<Item> ShownItems() const {
        SortingLevel* level = Level();
        if (!level || !level->Items()) return {};
        std::vector<Item> items = level->Items()->Items;
        for (const Item& item : items) {
            if (!item->Transform || !item->Transform->ActiveInHierarchy()) return {};
        }
        return items;
    }

    // Drags the item from where it shows to the centre of the first free
    // container of its id and waits until it has flown in and come to rest.
    void DragIntoItsContainer(const Item& item) {
        SCOPED_TRACE("item " + std::to_string(item->Id) + " of container " +
                     std::to_string(item->ContainerId));
        ASSERT_FALSE(item->Done());
        Engine::Node* container = Level()->GetContainerById(item->ContainerId);
        ASSERT_NE(container, nullptr);
        const Engine::Vector2 from = PlaythroughHarness::ScreenCentre(*item->Transform);
        const Engine::Vector2 to = PlaythroughHarness::ScreenCentre(*container);
        ASSERT_TRUE(game->Drag(from, to, DRAG_FRAMES));
        EXPECT_TRUE(item->Done()) << "dropped at (" << to.x << ", " << to.y << ") from (" << from.x << ", "
                                  << from.y << ")";
        EXPECT_EQ(item->ContainerTransform.Get(), container);
        ASSERT_TRUE(game->RunFrames(DROP_FRAMES));
        EXPECT_TRUE(item->Transform->IsChildOf(container)) << "the item rests in its container";
    }

    // Every voices bundle read from the package so far, as the asset service logs it.
    std::vector<std::string> VoicesRead() const {
        constexpr std::string_view LOADING = "[Assets] Loading Local Asset: ";
        std::vector<std::string> read;
        for (const Engine::LogEntry& line : game->LogLines()) {
            std::string_view text = line.text;
            if (!text.starts_with(LOADING)) continue;
            size_t voices = text.find("/voices/");
            if (voices != std::string_view::npos) read.emplace_back(text.substr(voices + 1));
        }
        return read;
    }

    // The clip the speaker says, which content names from the English voices.
    Engine::AudioClip* Instruction() const {
        auto* speaker = game->Get<Framework::Audio::AudioClipStatesBinder>(std::string(LEVEL) + "/Speaker");
        if (!speaker || speaker->_casesProperties.empty()) return nullptr;
        return speaker->_casesProperties[0].AudioClip.Get();
    }

    // The bundle the asset service fetched for the one that holds `clip`:
    // content names the English voices, the language picks what is read.
    std::string FetchedBundleOf(const Engine::AudioClip* clip) const {
        auto assets = Framework::Locator::Get<Framework::Assets::IAssetService>();
        for (const auto& [name, loader] : assets->CachedAssets()) {
            auto* bundleLoader = dynamic_cast<Framework::Assets::AssetBundleLoader*>(loader.get());
            if (!bundleLoader || !bundleLoader->GetBundle()) continue;
            if (bundleLoader->GetBundle()->LoadAsset<Engine::AudioClip>(INSTRUCTION) == clip) {
                return bundleLoader->Name();
            }
        }
        return {};
    }

    std::unique_ptr<PlaythroughHarness> game;
};

TEST_P(PlaythroughSortingTest, TheFirstLevelSortedByDragsEarnsItsStarOnTheMap) {
    const Language& language = GetParam();
    ASSERT_TRUE(game->Tap(PLANET_0));
    ASSERT_TRUE(game->WaitForPlace(SceneTypes::World, PLACE_FRAMES));
    const std::string star = std::string(LEVEL_BUTTON_1) + "/Star";
    ASSERT_NE(game->Find(star), nullptr);
    EXPECT_FALSE(game->Find(star)->ActiveSelf()) << "no star yet";
    ASSERT_TRUE(game->Tap(LEVEL_BUTTON_1));
    ASSERT_TRUE(game->WaitForPlace(SceneTypes::Level, PLACE_FRAMES));
    ASSERT_EQ(game->Navigation()->Level->Id, LEVEL_ID);
    std::vector<Item> items;
    ASSERT_TRUE(game->WaitUntil(
        [&] {
            items = ShownItems();
            return !items.empty();
        },
        PLACE_FRAMES, "the items"));
    ASSERT_EQ(items.size(), ITEMS);
    EXPECT_EQ(game->CountLogLines("[Analytics] Progression: Start"), 1u);
    std::unique_ptr<Engine::Texture> start = game->Screenshot("level start");
    ASSERT_NE(start, nullptr);

    Engine::AudioClip* instruction = Instruction();
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(FetchedBundleOf(instruction), language.voices);
    std::vector<std::string> voicesRead = VoicesRead();
    EXPECT_EQ(voicesRead, std::vector<std::string>{language.voices}) << "only the chosen language's voices";

    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(DragIntoItsContainer(items[i]));
        if (i + 1 == items.size() / 2) game->Screenshot("half sorted");
        if (i + 1 < items.size()) {
            EXPECT_FALSE(Level()->GetComponent<Game::Levels::LevelScene>()->Finished()) << "after " << i + 1;
        }
    }
    EXPECT_EQ(Level()->_itemsStatus->Value(), Game::Levels::ItemsStatuses::AllItemsDepleted);
    EXPECT_EQ(game->CountLogLines("[Analytics] Progression: Complete"), 1u);
    EXPECT_EQ(game->CountLogLines("[Analytics] Attribution: af_level_achieved sent, af_level: 0"), 1u);

    const std::string back = std::string(LEVEL) + "/Celebration/Back";
    ASSERT_TRUE(game->WaitUntil(
        [&] {
            Engine::Node* button = game->Find(back);
            return button && button->ActiveInHierarchy();
        },
        CELEBRATION_FRAMES, "the celebration"));
    EXPECT_EQ(CatalogueLevel(WORLD, LEVEL_ID)->StarAwardState, StarAwardStates::Pending);
    EXPECT_TRUE(game->Navigation()->CurrentAreaFinished);
    // While the star pops and the sparks fly.
    ASSERT_TRUE(game->RunFrames(CELEBRATION_SHOT_FRAMES));
    std::unique_ptr<Engine::Texture> celebration = game->Screenshot("celebration");
    ASSERT_NE(celebration, nullptr);
    EXPECT_GT(PlaythroughHarness::DifferentPixels(*start, *celebration), DIMMED_SHARE)
        << "the celebration dims the level behind it";

    ASSERT_TRUE(game->Tap(back));
    ASSERT_TRUE(game->WaitUntil(
        [&] {
            Engine::Node* node = game->Find(star);
            return node && node->ActiveInHierarchy();
        },
        PLACE_FRAMES, "the star on the map"));
    EXPECT_EQ(CatalogueLevel(WORLD, LEVEL_ID)->StarAwardState, StarAwardStates::Pending);
    ASSERT_TRUE(game->WaitUntil(
        [&] { return CatalogueLevel(WORLD, LEVEL_ID)->StarAwardState == StarAwardStates::Awarded; },
        PLACE_FRAMES, "the star awarded"));
    ASSERT_TRUE(game->WaitForPlace(SceneTypes::World, PLACE_FRAMES));
    game->Screenshot("map with the star");
    EXPECT_EQ(game->CountLogLines("[Analytics] Progression: Fail"), 0u) << "a finished level is no failure";
    for (const Engine::LogEntry& line : game->LogLines()) {
        const bool failed = line.kind == Engine::LogKind::Error || line.kind == Engine::LogKind::Assert ||
                            line.kind == Engine::LogKind::Exception ||
                            (line.kind == Engine::LogKind::Warning && line.text.starts_with("[Assets]"));
        EXPECT_FALSE(failed) << Engine::LogKindName(line.kind) << ": " << line.text;
    }
    EXPECT_EQ(game->Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlaythroughSortingTest, testing::ValuesIn(LANGUAGES),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.name; });

}  // namespace
}  // namespace Playthrough
