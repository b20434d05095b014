// The game's own sorting levels, as the content build made them: each loads
// from its bundle with what it depends on, makes its first phase (its items
// shown, each with its picture, the hint pointing at one) without a warning or
// an error, and, when every item is dropped on its container, goes through
// all its phases to the celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleAssetResolver.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Screen.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/audio/AudioClipStatesBinder.h"
#include "framework/display/ScreenSizeHelper.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SelectableAnimatedImage.h"
#include "game/levels/SortingLevel.h"
#include "game/navigation/NavigationTypes.h"
#include "game/worlds/WorldsTypes.h"

namespace LevelsTests {
namespace {

namespace fs = std::filesystem;
using Game::Levels::DragAndDropItemVMBinder;
using Game::Levels::LevelScene;
using Game::Levels::SortingLevel;

// This folder also holds a bundle named like the folder itself, "Linux"; LoadLevel reads the
// manifest of all the other bundles' dependencies from it.
const fs::path BUNDLES = fs::path(PLANETS_BINARY_DIR) / "share/planets/AssetBundles/Linux";

// World and level are zero-based and serve twice: as the numbers in the bundle's name and as
// indexes into the world model. The phase count includes the first phase, so a level that never
// changes phase has 1.
struct Plan {
    int world;
    int level;
    size_t firstPhaseItems;
    // It can be smaller than firstPhaseItems: world 2 level 0 shows 6 items, of which 4 have a
    // container and 2 can't be dropped anywhere.
    size_t placeable;  // items of the first phase that have a container
    int phases;
};

// The sorting slots of the level plan (the word levels apart).
const Plan PLAN[] = {
    {0, 0, 8, 8, 1}, {0, 1, 6, 6, 1}, {0, 3, 4, 4, 3}, {1, 0, 8, 8, 1}, {1, 1, 4, 4, 2},
    {1, 3, 9, 9, 1}, {1, 5, 6, 6, 3}, {2, 0, 6, 4, 2}, {2, 1, 9, 9, 1}, {2, 3, 8, 8, 1},
    {2, 5, 6, 4, 3}, {3, 0, 6, 6, 1}, {3, 1, 8, 8, 1}, {3, 5, 8, 8, 1},
};

// Carries the parameter interface for the table of levels, yet SortingLevelInputTest derives from
// it and uses TEST_F. That works as long as nothing in the shared helpers calls GetParam, which is
// valid only inside a TEST_P.
class SortingLevelContentTest : public LevelsSceneTest, public testing::WithParamInterface<Plan> {
protected:
    // The types are registered here, before a test body loads any template. The log subscription
    // comes last, so messages from the set-up itself don't count as problems.
    void SetUp() override {
        LevelsSceneTest::SetUp();
        Engine::RegisterEngineTypes();
        Framework::RegisterFrameworkTypes();
        Game::Worlds::RegisterWorldsTypes();
        Game::Navigation::RegisterNavigationTypes();
        _lines = std::make_unique<Engine::LogSubscription>(
            Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
                // Every kind but the plain one counts, so a warning fails a test just as an error
                // does.
                if (entry.kind != Engine::LogKind::Log) problems.push_back(entry.text);
            }));
    }
    // The subscription ends first, because its listener writes into this fixture; messages logged
    // while the bundles and the scene go away are therefore not collected.
    void TearDown() override {
        _lines.reset();
        _bundles.clear();
        LevelsSceneTest::TearDown();
    }

    // Opens the level's bundle and every bundle it depends on.
    const Engine::SceneTemplate* LoadLevel(int world, int level) {
        // This bundle is needed only for its manifest and goes away with the local variable, while
        // the level's bundles are kept in _bundles for the whole test.
        auto platform = Engine::Bundle::OpenFile(BUNDLES / "Linux", "Linux");
        if (!platform) {
            ADD_FAILURE() << platform.Error();
            return nullptr;
        }
        auto manifest = Engine::BundleManifest::FromBundle(**platform);
        if (!manifest) {
            ADD_FAILURE() << manifest.Error();
            return nullptr;
        }
        std::string name = "worlds/" + std::to_string(world) + "/level" + std::to_string(level);
        std::vector<std::string> names = manifest->GetAllDependencies(name);
        // The level's own bundle is put last for two reasons: its dependencies are opened and
        // known to the resolver before it, and _bundles.back() is the level's bundle once the loop
        // ends. World 0 level 3 gives "worlds/0/level3" after its dependencies.
        names.push_back(name);
        for (const std::string& bundleName : names) {
            auto opened = Engine::Bundle::OpenFile(BUNDLES / bundleName, bundleName);
            if (!opened) {
                // A fatal assertion needs a void function, so the helper records the failure and
                // returns null; the tests then stop at their own ASSERT_TRUE(made).
                ADD_FAILURE() << opened.Error();
                return nullptr;
            }
            // The vector owns each bundle through a pointer, so the bundle object stays at its
            // address when the vector grows and the reference given to the resolver stays good.
            _bundles.push_back(std::move(*opened));
            _resolver.Add(*_bundles.back());
        }
        std::string error;
        auto* made = _bundles.back()->LoadAsset<Engine::SceneTemplate>("Level.prefab", &error);
        // The log texts are printed with the error, since a failed load may have told its reason
        // only there.
        EXPECT_TRUE(made) << "[" << error << "] " << testing::PrintToString(problems);
        return made;
    }
    // The navigation at the planned level, so that its end is celebrated.
    void Select(int world, int level) {
        auto worlds = Locator::Get<PlanetsService>()->Model()->Worlds;
        navigation->SelectWorld(worlds->At(static_cast<size_t>(world)));
        // The three transition steps after the world come before the level is selected, and the
        // level gets three steps of its own. Nothing is loaded here: the tests put the level's
        // template on the canvas themselves.
        for (int i = 0; i < 3; ++i) navigation->NextTransitionState();
        navigation->SelectLevel(
            worlds->At(static_cast<size_t>(world))->Levels->At(static_cast<size_t>(level)));
        for (int i = 0; i < 3; ++i) navigation->NextTransitionState();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Texts of the collected log entries. The tests compare it with an empty vector instead of
    // asking whether it is empty, so a failure prints the messages.
    std::vector<std::string> problems;

private:
    // The levels' sounds decode only into an open mixer.
    static Engine::AudioDeviceOptions SilentAudio() {
        Engine::AudioDeviceOptions options;
        options.driver = "dummy";
        return options;
    }
    // Made with the fixture, hence open before SetUp and before any level is loaded. Members are
    // destroyed in reverse order, so it also outlives the bundles.
    Engine::AudioDevice _device{SilentAudio()};
    std::vector<std::unique_ptr<Engine::Bundle>> _bundles;
    Engine::BundleAssetResolver _resolver;
    std::unique_ptr<Engine::LogSubscription> _lines;
};

TEST_P(SortingLevelContentTest, LoadsMakesItsFirstPhaseAndPlaysThroughToTheCelebration) {
    const Plan& plan = GetParam();
    // Comes before the level is instantiated; the star award checked at the end is that of the
    // level selected here.
    Select(plan.world, plan.level);
    const Engine::SceneTemplate* made = LoadLevel(plan.world, plan.level);
    ASSERT_TRUE(made);
    Engine::Node* root = Engine::Instantiate(*made, CanvasNode());
    ASSERT_TRUE(root);
    Frames(20);  // the jellyfish swim in for 1.5 s
    auto* level = root->GetComponent<SortingLevel>();
    auto* scene = root->GetComponent<LevelScene>();
    ASSERT_TRUE(level && scene);

    EXPECT_EQ(level->CurrentPhase(), 0);
    ASSERT_EQ(level->Items()->Count(), plan.firstPhaseItems);
    // Counts the items whose container id leads to a free container; the others are legal, but
    // only in the number the plan gives.
    size_t placeable = 0;
    for (size_t i = 0; i < level->Items()->Count(); ++i) {
        const SortingLevel::Item& item = level->Items()->At(i);
        ASSERT_TRUE(item->Transform) << "item " << i << " is shown";
        EXPECT_TRUE(item->Transform->ActiveInHierarchy()) << "item " << i;
        auto* picture = item->Transform->GetComponentInChildren<Game::Levels::SelectableAnimatedImage>();
        ASSERT_TRUE(picture && picture->_image) << "item " << i;
        EXPECT_NE(picture->_image->GetSprite(), nullptr) << "item " << i << " has its picture";
        if (level->GetContainerById(item->ContainerId)) ++placeable;
    }
    EXPECT_EQ(placeable, plan.placeable);
    EXPECT_TRUE(level->_currentItem->Value()) << "the hint has an item to point at";
    // Checked here as well as at the end, so that a problem of loading is told apart from one that
    // arises in play.
    EXPECT_EQ(problems, std::vector<std::string>{});

    // Every current item dropped on its free container, phase after phase.
    int phases = 1;
    // The limit of 100 passes, waits included, keeps a level that never ends from hanging the run;
    // the check of Finished after the loop then fails.
    for (int drops = 0; drops < 100 && !scene->Finished(); ++drops) {
        // Taken by value, because the hint moves on to another item while this one is still being
        // checked.
        const SortingLevel::Item item = level->_currentItem->Value();
        // Between two items or two phases there may be no item to drop, so a few frames are let
        // pass and the hint is read again.
        if (!item || item->Done()) {
            Frames(5);
            continue;
        }
        // Read before the drag, as the phase can change during the frames that follow the drop.
        int phase = level->CurrentPhase();
        Engine::Node* container = level->GetContainerById(item->ContainerId);
        ASSERT_TRUE(container);
        // A press, the drag's first event and one more that carries the item onto its container.
        auto* binder = item->Transform->GetComponent<DragAndDropItemVMBinder>();
        ASSERT_TRUE(binder);
        Engine::PointerEventData data;
        binder->OnPointerDown(data);
        binder->OnDrag(data);
        const Engine::Vector3 way = container->Position() - item->Transform->Position();
        // A pointer's delta is in pixels and the way in scene units. On a screen 960 pixels wide
        // with a helper width of 1920 the factor is 0.5, and a way of 300 units is sent as 150
        // pixels. The cast keeps the division from being done in whole numbers.
        const float pixelsPerUnit =
            static_cast<float>(Engine::Screen::Width()) / Framework::Display::ScreenSizeHelper::Width();
        data.delta = Engine::Vector2{way.x, way.y} * pixelsPerUnit;
        binder->OnDrag(data);
        // Checked with no frame and no release in between: the drag event itself makes the item
        // snap.
        ASSERT_TRUE(item->Done()) << "item " << item->Id << " snaps into its container";
        Frames(25);  // into the container, then the next phase a second later
        // The step that ends the level is not a new phase, hence the test of Finished. With 3
        // phases, the changes from 0 to 1 and from 1 to 2 raise the count from 1 to 3. The change
        // has to fall within the frames just run; one that came during the waiting branch above
        // would not be counted.
        if (level->CurrentPhase() != phase && !scene->Finished()) ++phases;
    }
    EXPECT_TRUE(scene->Finished());
    EXPECT_EQ(phases, plan.phases);
    Frames(15);
    auto worlds = Locator::Get<PlanetsService>()->Model()->Worlds;
    // Finishing only makes the award pending in the model of the level chosen by Select.
    EXPECT_EQ(worlds->At(static_cast<size_t>(plan.world))
                  ->Levels->At(static_cast<size_t>(plan.level))
                  ->StarAwardState,
              StarAwardStates::Pending);
    Engine::Node* celebration = nullptr;
    // Only direct children are looked at, and the child has to be active: a celebration that is
    // there but still hidden doesn't count.
    for (const auto& child : root->Children())
        if (child->Name() == "Celebration" && child->ActiveSelf()) celebration = child.get();
    ASSERT_TRUE(celebration) << "the celebration shows";
    // The fanfare, and one of the praise lines.
    auto binders = celebration->GetComponents<Framework::Audio::AudioClipStatesBinder>();
    // The order of the two components matters below: the first holds one fixed clip, the second a
    // list to choose from.
    ASSERT_EQ(binders.size(), 2u);
    // A null clip counts as not played, so a reference that didn't resolve fails the check even if
    // the record of sounds held a null.
    auto played = [&](Engine::AudioClip* clip) {
        return clip && std::find(sounds->sounds.begin(), sounds->sounds.end(), clip) != sounds->sounds.end();
    };
    EXPECT_TRUE(played(binders[0]->_casesProperties[0].AudioClip.Get()));
    const auto& praise = binders[1]->_casesProperties[0].RandomAudioClip.targets;
    // The line is picked at random, so any one of the list will do.
    EXPECT_TRUE(
        std::any_of(praise.begin(), praise.end(), [&](const auto& clip) { return played(clip.Get()); }));
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// On a screen of the size the levels are made for, a real press and drag
// finds an item by its picture and carries it onto its container, which the
// hint pointed at.
class SortingLevelInputTest : public SortingLevelContentTest {
protected:
    static constexpr int SCREEN_WIDTH = 1920;
    static constexpr int SCREEN_HEIGHT = 1080;

    // Screen, size helper and canvas have to agree for Pixel to hold: 1920 pixels over 1920 units
    // is a factor of 1. The canvas is updated last, when all sizes are set, and before any level
    // is put on it.
    void SetUp() override {
        SortingLevelContentTest::SetUp();
        Engine::Screen::Set(SCREEN_WIDTH, SCREEN_HEIGHT);
        Framework::Display::ScreenSizeHelper::SetWidth(SCREEN_WIDTH);
        Framework::Display::ScreenSizeHelper::SetHeight(SCREEN_HEIGHT);
        canvas->SetReferenceResolution({SCREEN_WIDTH, SCREEN_HEIGHT});
        canvas->UpdateCanvas();
    }
    // The middle of a node's rectangle, in pixels.
    static Engine::Vector2 Centre(const Engine::Node& node) {
        // Corners 0 and 2 lie opposite each other, so their mean is the middle wherever the pivot
        // is: (100, 200) and (180, 240) give (140, 220). Pixel returns the node's position
        // instead.
        const std::array<Engine::Vector3, 4> corners =
            node.GetComponent<Engine::RectTransform>()->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The canvas covers the screen from the scene's origin, a unit a pixel.
    static Engine::Vector2 Pixel(const Engine::Node& node) {
        const Engine::Vector3 at = node.Position();
        return {at.x, at.y};
    }
};

TEST_F(SortingLevelInputTest, APressAndADragCarryTheHintedItemOntoItsContainer) {
    Select(0, 0);
    const Engine::SceneTemplate* made = LoadLevel(0, 0);
    ASSERT_TRUE(made);
    Engine::Node* root = Engine::Instantiate(*made, CanvasNode());
    Frames(10);
    auto* level = root->GetComponent<SortingLevel>();
    ASSERT_TRUE(level);
    const SortingLevel::Item item = level->_currentItem->Value();
    ASSERT_TRUE(item && item->Transform);
    Engine::Node* container = level->_currentContainer->Value().Get();
    // The hint's container and the one found by id must be the same before the drag, or the target
    // below would be the wrong one.
    ASSERT_EQ(container, level->GetContainerById(item->ContainerId));

    // Both points are taken before the press, since the item's own position changes as soon as it
    // is dragged.
    const Engine::Vector2 from = Pixel(*item->Transform);
    const Engine::Vector2 to = Pixel(*container);
    MouseDown(from);
    EXPECT_EQ(item->Status, Game::Levels::ItemModel::Statuses::Selected) << "the press found the item";
    // A short move of 20 pixels starts the drag before the long moves that carry the item.
    MouseMove({from.x, from.y + 20});
    MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    // This holds only while half of the way is longer than the level's snap distance.
    EXPECT_FALSE(item->Done()) << "half way it is still on its way";
    MouseMove(to);
    // The snap comes with the move, while the button is still down; the checks after the release
    // show that letting go doesn't undo it.
    EXPECT_TRUE(item->Done()) << "over its container it snaps in";
    MouseUp(to);
    Frames(10);
    EXPECT_EQ(item->ContainerTransform.Get(), container);
    EXPECT_EQ(item->Transform->Parent(), container) << "the item stays in its container";
    EXPECT_NE(level->_currentItem->Value(), item) << "the hint moves on to the next item";
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SortingLevelInputTest, TheSpeakerSaysTheInstructionASecondInAndAtEachTapAndBackLeavesTheLevel) {
    Select(0, 0);
    const Engine::SceneTemplate* made = LoadLevel(0, 0);
    ASSERT_TRUE(made);
    Engine::Node* root = Engine::Instantiate(*made, CanvasNode());
    Frames(5);
    Engine::Node* speaker = root->FindChild("Speaker");
    ASSERT_TRUE(speaker);
    auto* says = speaker->GetComponent<Framework::Audio::AudioClipStatesBinder>();
    ASSERT_TRUE(says && !says->_casesProperties.empty());
    // The first case of the speaker's binder holds the instruction; the sounds are recognised
    // below by this pointer.
    Engine::AudioClip* instruction = says->_casesProperties[0].AudioClip.Get();
    ASSERT_TRUE(instruction);
    ASSERT_EQ(sounds->music.size(), 1u);
    EXPECT_TRUE(sounds->music[0].clip) << "the world's level loop";
    EXPECT_FLOAT_EQ(sounds->music[0].delay, LevelScene::MUSIC_DELAY);

    // Gives the delay of each play of the instruction, in order. The recorder keeps clips and
    // delays in two parallel lists, so one index serves both.
    auto said = [&] {
        std::vector<float> delays;
        for (size_t i = 0; i < sounds->sounds.size(); ++i)
            if (sounds->sounds[i] == instruction) delays.push_back(sounds->delays[i]);
        return delays;
    };
    // The delay is what the sound was requested with, so the test needn't wait for the second to
    // pass.
    EXPECT_EQ(said(), std::vector<float>{1}) << "a second after the start";
    for (int tap = 0; tap < 2; ++tap) {
        Tap(Centre(*speaker));
        Frames(10);
    }
    // The whole list is compared, so an extra play between the taps would fail too.
    EXPECT_EQ(said(), (std::vector<float>{1, 0, 0})) << "and at once on each tap";

    Tap(Centre(*root->FindChild("Back")));
    Frames(10);
    EXPECT_FALSE(navigation->Model()->Level) << "the way back to the map";
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The pair of numbers makes the test's name, such as World0Level3, and names must be unique within
// a suite: a level may stand in the plan only once.
INSTANTIATE_TEST_SUITE_P(Plan, SortingLevelContentTest, testing::ValuesIn(PLAN), [](const auto& info) {
    return "World" + std::to_string(info.param.world) + "Level" + std::to_string(info.param.level);
});

}  // namespace
}  // namespace LevelsTests
