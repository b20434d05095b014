/*
 * Checks that the lobby's view models publish the catalogue's own objects and follow changes to
 * them. The worlds come from the PlanetsService in the Locator, which the fixture resets around
 * each test so that a completed world does not leak into the next. View models are added to nodes
 * of a scene, and one frame is run before their values are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Variant.h"
#include "engine/scene/Scene.h"
#include "framework/core/Locator.h"
#include "game/worlds/PlanetsService.h"
#include "game/worlds/PlanetsVM.h"
#include "game/worlds/WorldVM.h"

namespace {

using Framework::Locator;
using Game::Worlds::LevelModel;
using Game::Worlds::PlanetsService;
using Game::Worlds::PlanetsVM;
using Game::Worlds::WorldModel;
using Game::Worlds::WorldVM;

class WorldsViewModelsTest : public testing::Test {
protected:
    void SetUp() override { Locator::Reset<PlanetsService>(); }
    void TearDown() override { Locator::Reset<PlanetsService>(); }

    static std::shared_ptr<WorldModel> World(size_t id) {
        return Locator::Get<PlanetsService>()->Model()->Worlds->At(id);
    }

    Engine::Scene scene;
};

TEST_F(WorldsViewModelsTest, ThePlanetsViewModelPublishesTheCataloguesOwnWorldList) {
    // A view model that is on no node and has seen no frame must already list its observables by
    // name.
    PlanetsVM unstarted;
    EXPECT_TRUE(unstarted.Observables()->contains("_worlds"));

    auto* vm = scene.CreateNode("Lobby")->AddComponent<PlanetsVM>();
    scene.Frame();
    auto* worlds = vm->SetList<std::shared_ptr<WorldModel>>("_worlds");
    ASSERT_TRUE(worlds);
    // The list pointers are compared, so a copy with equal worlds would fail.
    EXPECT_EQ(worlds->Value(), Locator::Get<PlanetsService>()->Model()->Worlds);
    EXPECT_EQ(worlds->GetAtIndex(3), World(3));
}

TEST_F(WorldsViewModelsTest, AWorldViewModelFollowsItsWorld) {
    WorldVM unstarted;
    for (const char* name : {"_id", "_completed", "_levels"})
        EXPECT_TRUE(unstarted.Observables()->contains(name));

    auto* vm = scene.CreateNode("World")->AddComponent<WorldVM>();
    vm->SetModel(World(2));
    scene.Frame();
    EXPECT_EQ(vm->_id->Value(), 2);
    EXPECT_FALSE(vm->_completed->Value());
    EXPECT_EQ(vm->_levels->Value(), World(2)->Levels);

    int levelsNotified = 0;
    Engine::ScopedConnections listener;
    listener +=
        vm->_levels->Connect(Framework::Mvvm::ObservableList<std::shared_ptr<LevelModel>>::Base::Listener(
            [&](const std::shared_ptr<Framework::Mvvm::IList>&) { ++levelsNotified; }));
    // Connecting may itself call the listener, so the count starts again from zero here.
    levelsNotified = 0;
    World(2)->Completed = true;
    // No frame is run between raising the change and reading the value, so the update has to
    // arrive at once.
    World(2)->RaiseChange();
    EXPECT_TRUE(vm->_completed->Value());
    // The same list: the level buttons stay as they are.
    EXPECT_EQ(levelsNotified, 0);

    vm->SetModel(World(0));
    EXPECT_EQ(vm->_id->Value(), 0);
    // World 2 was completed above and world 0 was not, so false shows that the old model's value
    // was replaced.
    EXPECT_FALSE(vm->_completed->Value());
    EXPECT_EQ(vm->_levels->Value(), World(0)->Levels);
    // World 0 has a list of its own, so this switch counts as the one notification.
    EXPECT_EQ(levelsNotified, 1);

    // What the lobby's list of worlds does for each planet.
    vm->SetModelObject(Engine::Variant(std::shared_ptr<Engine::SharedObject>(World(3))));
    // The world handed over inside a Variant must arrive as the same object that the typed
    // SetModel would take.
    EXPECT_EQ(vm->Model(), World(3));
    EXPECT_EQ(vm->_id->Value(), 3);
}

}  // namespace
