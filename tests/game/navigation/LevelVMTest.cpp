/*
 * Attaches a LevelVM to a scene node, gives it a level and checks both directions of the binding:
 * the level's values read through the view model, and actions on the view model that change the
 * level or navigate. The helper runs one frame after setting the model; what later calls change is
 * read at once, without another frame. Level(world, id) gives the same shared object each time, so
 * a star set through one call is seen through the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NavigationTestSupport.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/ActionObserver.h"
#include "game/navigation/LevelVM.h"

namespace {

using namespace NavigationTests;
using Game::Navigation::LevelVM;

class LevelVMTest : public NavigationTest {
protected:
    LevelVM* AddViewModel(const std::shared_ptr<LevelModel>& level) {
        auto* vm = scene.CreateNode("Level")->AddComponent<LevelVM>();
        vm->SetModel(level);
        scene.Frame();
        return vm;
    }
    // The action takes its argument from the stored parameter, so the value has to be set before
    // Invoke.
    static void SetStar(LevelVM& vm, StarAwardStates state) {
        vm._setStarAwardState->SetParamValue(Engine::Variant(state));
        vm._setStarAwardState->Invoke();
    }
};

TEST_F(LevelVMTest, PublishesTheLevelsIdsAndStar) {
    Level(3, 5)->StarAwardState = StarAwardStates::Pending;
    LevelVM& vm = *AddViewModel(Level(3, 5));
    EXPECT_EQ(vm._id->Value(), 5);
    EXPECT_EQ(vm._worldId->Value(), 3);
    EXPECT_EQ(vm._starAwardState->Value(), StarAwardStates::Pending);
}

TEST_F(LevelVMTest, SettingTheStarAnnouncesOnlyAChange) {
    std::shared_ptr<LevelModel> level = Level(0, 2);
    level->StarAwardState = StarAwardStates::Pending;
    LevelVM& vm = *AddViewModel(level);
    int changes = 0;
    Engine::ScopedConnections listener;
    // Connected after the star was first set to Pending, so the count starts at zero for the calls
    // below.
    listener += level->Connect(LevelModel::ChangeListener([&] { ++changes; }));

    SetStar(vm, StarAwardStates::Pending);
    EXPECT_EQ(changes, 0);
    SetStar(vm, StarAwardStates::Awarded);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(level->StarAwardState, StarAwardStates::Awarded);
    EXPECT_EQ(vm._starAwardState->Value(), StarAwardStates::Awarded);
    SetStar(vm, StarAwardStates::Awarded);
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelVMTest, ContentTurnsTheStarToAwardedThroughAnAuthoredCall) {
    std::shared_ptr<LevelModel> level = Level(2, 6);
    level->StarAwardState = StarAwardStates::Pending;
    LevelVM& vm = *AddViewModel(level);
    Framework::Mvvm::ActionObserver reveal;
    reveal._action = Framework::Mvvm::Observer(&vm, "_setStarAwardState");
    // Authored content holds the state as a plain integer, which the action has to turn back into
    // a star state.
    reveal._actionState = static_cast<int32_t>(StarAwardStates::Awarded);
    reveal.Invoke();
    EXPECT_EQ(level->StarAwardState, StarAwardStates::Awarded);
    EXPECT_EQ(vm._starAwardState->Value(), StarAwardStates::Awarded);
}

TEST_F(LevelVMTest, AListGivesTheLevelAsAnUntypedValue) {
    LevelVM& vm = *AddViewModel(Level(0, 0));
    // The variant holds a pointer to the base type, so the view model has to recover the level
    // from it.
    vm.SetModelObject(Engine::Variant(std::shared_ptr<Engine::SharedObject>(Level(1, 4))));
    EXPECT_EQ(vm.Model(), Level(1, 4));
    EXPECT_EQ(vm._id->Value(), 4);
    EXPECT_EQ(vm._worldId->Value(), 1);
}

TEST_F(LevelVMTest, SelectLevelOpensTheLevelItIsGiven) {
    navigation->SelectWorld(World(1));
    Arrive();
    LevelVM& vm = *AddViewModel(Level(1, 0));
    notifications = 0;
    // The view model shows level 0 but the parameter is level 7, which proves that the parameter
    // decides.
    vm._selectLevel->SetParamValue(Engine::Variant(std::shared_ptr<Engine::SharedObject>(Level(1, 7))));
    vm._selectLevel->Invoke();
    EXPECT_EQ(model->Level, Level(1, 7));
    EXPECT_EQ(model->TransitionState, TransitionStates::Start);
    EXPECT_EQ(notifications, 1);
}

}  // namespace
