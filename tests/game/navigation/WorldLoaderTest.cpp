// The world loader over a small content tree served by the test content
// server: the bundle and asset of every place, the world view model bound on
// a loaded world, the way back to the lobby taking its step at once, a failed
// load waiting with "_loadFailed" for a retry or the way back, and a loader
// destroyed while it loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/assets/AssetServiceTestSupport.h"
#include "framework/assets/LoadingSpinnerService.h"
#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/Observer.h"
#include "game/navigation/NavigationService.h"
#include "game/navigation/NavigationTypes.h"
#include "game/navigation/NavigationVM.h"
#include "game/navigation/WorldLoader.h"
#include "game/worlds/PlanetsService.h"
#include "game/worlds/WorldVM.h"
#include "game/worlds/WorldsTypes.h"
#include "tools/server/ContentServer.h"

namespace {

using namespace AssetServiceTests;
using Framework::Locator;
using Game::Navigation::NavigationModel;
using Game::Navigation::NavigationService;
using Game::Navigation::NavigationVM;
using Game::Navigation::SceneTypes;
using Game::Navigation::TransitionStates;
using Game::Navigation::WorldLoader;
using Game::Worlds::LevelModel;
using Game::Worlds::PlanetsService;
using Game::Worlds::WorldModel;
using Game::Worlds::WorldVM;

// The server's path of world 1's bundle, used to set a fault on that one file. It contains the
// platform's folder, so it fits the Linux layout only.
constexpr const char* WORLD_1_PATH = "/AssetBundles/Linux/worlds/1/world";

// Builds the JSON of a one-node template: Template("Garden", true) gives a root named "Garden"
// with a WorldVM component, and with false the components entry is left out. The root name is
// inserted without escaping, so it must hold no quotes or backslashes.
std::vector<uint8_t> Template(const std::string& root, bool withWorldVM) {
    std::string components = withWorldVM ? R"(, "components": [{"type": "WorldVM"}])" : "";
    return Bytes(R"({"format": 1, "root": {"name": ")" + root + "\"" + components + "}}");
}

class WorldLoaderTest : public AssetServiceTest {
public:
    // Hides the base class's static of the same name, so the base has to be called by hand. The
    // registrations come before any load because the templates name their component by its type,
    // "WorldVM".
    static void SetUpTestSuite() {
        AssetServiceTest::SetUpTestSuite();
        Framework::Mvvm::RegisterMvvmTypes();
        Game::Worlds::RegisterWorldsTypes();
        Game::Navigation::RegisterNavigationTypes();
    }

protected:
    void SetUp() override {
        // The locator outlives a single test, so services are dropped before the new ones are made
        // as well as after the test.
        ResetServices();
        tree.Add("worlds/0/world", {{"World.prefab", Template("Garden", true)}}, {});
        tree.Add("worlds/1/world", {{"World.prefab", Template("Ocean", true)}}, {});
        // A bundle without the template it should hold.
        tree.Add("worlds/2/world", {{"Town.prefab", Template("Town", true)}}, {});
        tree.Add("worlds/99/world", {{"World.prefab", Template("Coloring", true)}}, {});
        tree.Add("worlds/0/level3", {{"Level.prefab", Template("Sort", false)}}, {});
        // Written after the bundles are added so that it covers them, and before the service that
        // is built from it.
        tree.WriteManifest();
        ServiceWithManifest();
        Locator::Register<IAssetService>(service);
        // Has no provider, so the events that navigation sends go nowhere.
        Locator::Register<Framework::Analytics::IAnalyticsService>(
            std::make_shared<Framework::Analytics::AnalyticsService>());
        navigation = Locator::Get<NavigationService>();

        // The loader sits on a child of the node with the view model and hears the transition
        // through an observer. That observer is set before the first frame, in which the
        // components start.
        Engine::Node* places = scene.CreateNode("Places");
        auto* vm = places->AddComponent<NavigationVM>();
        loader = scene.CreateNode("Loader", places)->AddComponent<WorldLoader>();
        loader->_transitionState = Framework::Mvvm::Observer(vm, "_transitionState");
        Frame();
    }
    // The asset service is registered by this fixture and is not part of ResetServices, so it is
    // dropped here.
    void TearDown() override {
        Locator::Reset<IAssetService>();
        ResetServices();
    }
    // Includes the spinner service, so that a process left alive by one test cannot show up in the
    // spinner checks of the next.
    static void ResetServices() {
        Locator::Reset<NavigationService>();
        Locator::Reset<PlanetsService>();
        Locator::Reset<Framework::StateRulerService>();
        Locator::Reset<Framework::Analytics::IAnalyticsService>();
        Locator::Reset<Framework::Assets::LoadingSpinnerService>();
    }

    static std::shared_ptr<WorldModel> World(int id) {
        return Locator::Get<PlanetsService>()->Model()->Worlds->At(static_cast<size_t>(id));
    }
    const NavigationModel& Model() const { return *navigation->Model(); }
    static Framework::Assets::LoadingSpinnerService& Spinner() {
        return *Locator::Get<Framework::Assets::LoadingSpinnerService>();
    }

    // The content's part up to the loader's: the exit played, Wait asked for.
    void ToWait() {
        // Expects a change of place to have just been chosen. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(Model().TransitionState, TransitionStates::Start);
        navigation->NextTransitionState();
    }
    // Ends when loading stops, whether it worked or failed, so callers check IsLoaded themselves.
    // The extra frame lets a node destroyed in the last one go.
    void WaitForLoad() {
        RunUntil([&] { return !loader->IsLoading(); });
        Frame();
    }
    // The content's part once the new place is in: End, then Idle.
    void Arrive() {
        navigation->NextTransitionState();
        navigation->NextTransitionState();
    }
    // Names the living children of the loader's node. A node already destroyed but still listed
    // until the frame's end is skipped, and a test that has set the loader to null gets an empty
    // list.
    std::vector<std::string> Places() const {
        std::vector<std::string> names;
        if (!loader) return names;
        for (const auto& child : loader->GetNode()->Children())
            if (child->IsAlive()) names.push_back(child->Name());
        return names;
    }
    // Bundle and asset have to appear in the same "[Navigation]" warning; two warnings with one
    // name each do not count.
    bool NavigationWarned(const std::string& bundle, const std::string& asset) const {
        for (const std::string& text : warnings) {
            if (text.starts_with("[Navigation]") && text.find(bundle) != std::string::npos &&
                text.find(asset) != std::string::npos)
                return true;
        }
        return false;
    }
    // Goes through the published name and not a method of the loader, so the name "_retry" is
    // tested too.
    void Retry() { Framework::Mvvm::Observer(loader, "_retry").Invoke(); }

    std::shared_ptr<NavigationService> navigation;
    // Owned by the scene. A test that destroys the loader sets this to null.
    WorldLoader* loader = nullptr;
};

// SourceFor is static and works from the model alone, so this needs no fixture, server or loader,
// only a fresh catalogue. World 3 has no bundle in the fixture's tree, which does not matter as
// nothing is loaded.
TEST(WorldLoaderSource, EachPlaceNamesItsBundleAndTemplate) {
    Locator::Reset<PlanetsService>();
    auto worlds = Locator::Get<PlanetsService>()->Model()->Worlds;
    auto coloring = std::make_shared<WorldModel>();
    // The coloring board is a world outside the catalogue list; its id 99 alone leads to
    // "worlds/99/world".
    coloring->Id = 99;
    struct Case {
        const char* place;
        std::shared_ptr<WorldModel> world;
        std::shared_ptr<LevelModel> level;
        AssetSource expected;
    } cases[] = {
        {"lobby", nullptr, nullptr, AssetSource()},
        {"world 0", worlds->At(0), nullptr, AssetSource("World.prefab", "worlds/0/world")},
        {"world 3", worlds->At(3), nullptr, AssetSource("World.prefab", "worlds/3/world")},
        {"coloring board", coloring, nullptr, AssetSource("World.prefab", "worlds/99/world")},
        {"level 0 of world 0", worlds->At(0), worlds->At(0)->Levels->At(0),
         AssetSource("Level.prefab", "worlds/0/level0")},
        {"level 8 of world 2", worlds->At(2), worlds->At(2)->Levels->At(8),
         AssetSource("Level.prefab", "worlds/2/level8")},
    };
    for (const Case& c : cases) {
        NavigationModel model;
        model.World = c.world;
        model.Level = c.level;
        AssetSource source = WorldLoader::SourceFor(model);
        EXPECT_EQ(source.AssetName(), c.expected.AssetName()) << c.place;
        EXPECT_EQ(source.AssetBundleName(), c.expected.AssetBundleName()) << c.place;
    }
    Locator::Reset<PlanetsService>();
}

// The cases are one journey and depend on their order: world 0, a level in it, back to that world,
// then the coloring board. Each one ends at Idle, from where the next one chooses its place.
TEST_F(WorldLoaderTest, WaitLoadsThePlaceUnderTheLoaderAndBindsAWorldsViewModel) {
    struct Case {
        const char* place;
        std::function<void()> select;
        std::string made;
        int worldVMId;  // the id its WorldVM shows; -1: no world view model bound
        SceneTypes sceneType;
    } cases[] = {
        {"world 0", [&] { navigation->SelectWorld(World(0)); }, "World.prefab", 0, SceneTypes::World},
        {"level 3", [&] { navigation->SelectLevel(World(0)->Levels->At(3)); }, "Level.prefab", -1,
         SceneTypes::Level},
        {"back to world 0", [&] { navigation->Back(); }, "World.prefab", 0, SceneTypes::World},
        {"coloring board", [&] { navigation->SelectColoringBoard(); }, "World.prefab", 99,
         SceneTypes::Coloring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // This reference turns false once its node is destroyed, which is how the test sees the
        // old place go. It is empty in the first case, which starts from the lobby.
        Engine::Ref<Engine::Node> before = loader->LoadedObject();
        c.select();
        Frame();
        EXPECT_EQ(Places().size(), before ? 1u : 0u) << "nothing happens before Wait";
        ToWait();
        Frame();
        // Checked after one frame and before waiting for the load, so the old place must go
        // without waiting for the new one.
        EXPECT_FALSE(before) << "the old place goes at Wait";
        WaitForLoad();
        ASSERT_TRUE(loader->IsLoaded()) << Warnings();
        // The created node carries the asset's name and not the template's root name:
        // "World.prefab", not "Garden". A single entry also proves that nothing of the old place
        // is left.
        EXPECT_EQ(Places(), std::vector<std::string>{c.made});
        EXPECT_EQ(Model().TransitionState, TransitionStates::Wait) << "the content asks for End";
        auto* worldVM = loader->LoadedObject()->GetComponent<WorldVM>();
        if (c.worldVMId >= 0) {
            ASSERT_NE(worldVM, nullptr);
            // Compares the pointers, so the view model must hold the very world that was selected
            // and not another with the same id.
            EXPECT_EQ(worldVM->Model(), Model().World);
            EXPECT_EQ(worldVM->_id->Value(), c.worldVMId);
        } else {
            EXPECT_EQ(worldVM, nullptr);
        }
        Arrive();
        EXPECT_EQ(Model().SceneType, c.sceneType);
        EXPECT_FALSE(loader->_loadFailed->Value());
    }
}

TEST_F(WorldLoaderTest, TheWayBackToTheLobbyLoadsNothingAndTakesItsStepAtOnce) {
    navigation->SelectWorld(World(0));
    ToWait();
    WaitForLoad();
    Arrive();
    Engine::Ref<Engine::Node> world = loader->LoadedObject();
    ASSERT_TRUE(world);
    // From here on the counter shows only requests made by the way back.
    server.ResetCounts();

    navigation->Back();
    EXPECT_EQ(Model().TransitionState, TransitionStates::Start);
    ToWait();
    // ToWait asks for a single step and no frame follows, so the loader took the second step, from
    // Wait to End, within that same call.
    EXPECT_EQ(Model().TransitionState, TransitionStates::End) << "taken by the loader";
    EXPECT_EQ(Model().SceneType, SceneTypes::Lobby);
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_FALSE(loader->IsLoading());
    // Gives a late request or a late creation some frames to show itself before the checks for
    // none.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(world);
    EXPECT_TRUE(Places().empty());
    EXPECT_EQ(server.TotalRequests(), 0);
    // One step is enough here, where Arrive would take two, because End has been reached already.
    navigation->NextTransitionState();
    EXPECT_EQ(Model().TransitionState, TransitionStates::Idle);
}

TEST_F(WorldLoaderTest, ContentAskingForEndOnceLoadedInWaitGetsTheNewPlaceNotTheOld) {
    // What the start scene's states binder does, started after the loader:
    // End as soon as the step is Wait and the loader holds its place. It hears
    // the step as an enumeration, which an observable tells before its typed
    // listeners.
    Framework::Mvvm::Observer step(loader->GetNode()->Parent()->GetComponent<NavigationVM>(),
                                   "_transitionState");
    Framework::Mvvm::Observer loaded(loader, "_isLoaded");
    // What the loader holds when End is asked for (the old place is gone by the frame's end).
    std::string loadedAtEnd;
    // Runs on both signals, the step and the loaded flag, and acts when the later of the two
    // arrives. Once it has asked for End the step is no longer Wait, so a further signal for the
    // same place does nothing. The name is noted before the step, while it still shows what the
    // content would have revealed.
    auto askForEnd = [&] {
        if (Model().TransitionState != TransitionStates::Wait || !loader->IsLoaded()) return;
        loadedAtEnd = loader->LoadedObject()->Name();
        navigation->NextTransitionState();
    };
    Engine::Connection onStep = step.Connect<Engine::EnumValue>(
        Engine::Delegate<void(const Engine::EnumValue&)>([&](const Engine::EnumValue&) { askForEnd(); }));
    Engine::Connection onLoaded =
        loaded.Connect<bool>(Engine::Delegate<void(const bool&)>([&](const bool&) { askForEnd(); }));
    // The place left and the place entered have different asset names in the second and third
    // case, so an old place still reported as loaded at Wait would give the wrong name in
    // loadedAtEnd.
    struct Case {
        const char* place;
        std::function<void()> select;
        const char* made;
        SceneTypes sceneType;
    } cases[] = {
        {"world 0", [&] { navigation->SelectWorld(World(0)); }, "World.prefab", SceneTypes::World},
        {"level 3 from its world", [&] { navigation->SelectLevel(World(0)->Levels->At(3)); }, "Level.prefab",
         SceneTypes::Level},
        {"back to world 0", [&] { navigation->Back(); }, "World.prefab", SceneTypes::World},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        loadedAtEnd.clear();
        Engine::Ref<Engine::Node> before = loader->LoadedObject();
        c.select();
        ToWait();
        WaitForLoad();
        EXPECT_EQ(Model().TransitionState, TransitionStates::End);
        EXPECT_EQ(loadedAtEnd, c.made);
        EXPECT_FALSE(before) << "the old place went at Wait";
        EXPECT_EQ(Model().SceneType, c.sceneType);
        // Only the step to Idle is left, as askForEnd has already taken the one to End.
        navigation->NextTransitionState();
        Frame();
        EXPECT_EQ(Places(), std::vector<std::string>{c.made});
    }
}

TEST_F(WorldLoaderTest, AFailedLoadWaitsWithLoadFailedForARetryOrTheWayBack) {
    // The two cases fail at different points: world 1's bundle cannot be fetched until the fault
    // is cleared, while world 2's bundle arrives but holds "Town.prefab" instead of
    // "World.prefab", so a retry cannot help.
    struct Case {
        const char* label;
        int worldId;
        std::string bundle;
        bool retryLoads;  // after the fault is gone
    } cases[] = {
        {"bundle not served", 1, "worlds/1/world", true},
        {"template not in its bundle", 2, "worlds/2/world", false},
    };
    server.SetFault(WORLD_1_PATH, Tools::ContentFault::NotFound);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Leaves only this case's warnings for the check further down.
        warnings.clear();
        navigation->SelectWorld(World(c.worldId));
        ToWait();
        EXPECT_TRUE(Spinner().IsAnyAsyncProcessAlive()) << "the curtain's spinner turns while it loads";
        WaitForLoad();
        EXPECT_FALSE(Spinner().IsAnyAsyncProcessAlive()) << "a failed load stops the spinner";
        EXPECT_TRUE(loader->_loadFailed->Value());
        EXPECT_FALSE(loader->IsLoaded());
        EXPECT_TRUE(Places().empty());
        EXPECT_EQ(Model().TransitionState, TransitionStates::Wait) << "the curtain stays";
        EXPECT_TRUE(NavigationWarned(c.bundle, "World.prefab")) << Warnings();

        server.ClearFaults();
        Retry();
        // Nothing is expected of the other case at this point, as its retry may have failed again
        // already; the spinner merely has to agree with IsLoading.
        if (c.retryLoads) {
            EXPECT_FALSE(loader->_loadFailed->Value()) << "loading again";
        }
        EXPECT_EQ(Spinner().IsAnyAsyncProcessAlive(), loader->IsLoading());
        WaitForLoad();
        EXPECT_FALSE(Spinner().IsAnyAsyncProcessAlive());
        EXPECT_EQ(loader->IsLoaded(), c.retryLoads) << Warnings();
        EXPECT_EQ(loader->_loadFailed->Value(), !c.retryLoads);
        EXPECT_EQ(Places().size(), c.retryLoads ? 1u : 0u);
        if (c.retryLoads) {
            EXPECT_EQ(loader->LoadedObject()->GetComponent<WorldVM>()->Model(), World(c.worldId));
            Engine::Node* loaded = loader->LoadedObject();
            // A retry after success must leave the node alone; loading again would replace the
            // place the player is in.
            Retry();
            EXPECT_FALSE(loader->IsLoading()) << "nothing to retry once loaded";
            EXPECT_EQ(loader->LoadedObject(), loaded);
            Arrive();
        } else {
            // Back moves the step from Wait to Start while the failed load is still marked. The
            // warnings are cleared afterwards, so a retry that wrongly loaded world 2 would be
            // seen by its new warning.
            navigation->Back();
            warnings.clear();
            Retry();
            EXPECT_FALSE(NavigationWarned(c.bundle, "World.prefab"))
                << "no retry once the way back is chosen";
            ToWait();
            EXPECT_FALSE(loader->_loadFailed->Value());
            EXPECT_EQ(Model().TransitionState, TransitionStates::End);
            EXPECT_EQ(Model().SceneType, SceneTypes::Lobby);
            navigation->NextTransitionState();
        }
        // Sets the fault that ClearFaults removed again, so that each case begins with the same
        // server.
        server.SetFault(WORLD_1_PATH, Tools::ContentFault::NotFound);
    }
}

TEST_F(WorldLoaderTest, ALoaderDestroyedWhileItLoadsCreatesNothingAndHearsNoMoreSteps) {
    navigation->SelectWorld(World(0));
    ToWait();
    // If the load were already over, the rest of the test would prove nothing about stopping it.
    ASSERT_TRUE(loader->IsLoading()) << "the bundle comes over the network";
    // Fetched while the loader still exists: destroying the component leaves its node, whose
    // children are checked later.
    Engine::Node* node = loader->GetNode();
    ASSERT_TRUE(Spinner().IsAnyAsyncProcessAlive());
    scene.DestroyImmediate(loader);
    loader = nullptr;
    EXPECT_FALSE(Spinner().IsAnyAsyncProcessAlive()) << "a stopped load leaves no spinner turning";
    // Waits until the bundle is in the cache, when a live loader could have created the place, but
    // for 50 frames at most. The frames after that leave time for a creation that should not come.
    for (int i = 0; i < 50 && !service->IsAssetCached("worlds/0/world"); ++i) Frame();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(node->Children().empty()) << "the stopped load made nothing";

    server.ResetCounts();
    // The stopped load left the step at Wait, so End and Idle are taken by hand before another
    // world is chosen.
    Arrive();
    navigation->SelectWorld(World(3));
    navigation->NextTransitionState();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Model().TransitionState, TransitionStates::Wait);
    EXPECT_EQ(server.TotalRequests(), 0) << "no loader follows the steps any more";
}

}  // namespace
