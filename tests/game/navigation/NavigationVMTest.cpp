/*
 * Checks the navigation view model against the real navigation service and catalogue of the shared
 * fixture. The helpers look an observable up by its published name, then read it as a typed value
 * or invoke it as a command. One test looks at a view model that was never started, one follows
 * the model's changes into the published values, and one sends commands through two view models
 * that share a single service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/ObservableAction.h"
#include "game/navigation/NavigationVM.h"

namespace {

using namespace NavigationTests;
using Framework::Mvvm::IObservable;
using Framework::Mvvm::IObservableAction;
using Framework::Mvvm::Observable;
using Game::Navigation::NavigationVM;

class NavigationVMTest : public NavigationTest {
protected:
    // The frame lets the new component start; until then its names hold default values and not the
    // model's, such as 0 instead of -1 for "_worldId".
    NavigationVM* AddViewModel() {
        auto* vm = scene.CreateNode("Navigation")->AddComponent<NavigationVM>();
        scene.Frame();
        return vm;
    }

    // A missing name throws with that name in the message, so a renamed observable fails the test
    // instead of dereferencing end().
    static IObservable& Find(NavigationVM& vm, const std::string& name) {
        auto found = vm.Observables()->find(name);
        if (found == vm.Observables()->end()) throw std::runtime_error("no " + name);
        return *found->second;
    }
    template <class T>
    static T Read(NavigationVM& vm, const std::string& name) {
        // T has to be the exact type the name was published with; a near match such as int for an
        // enumeration gives null here and so an exception.
        auto* observable = dynamic_cast<Observable<T>*>(&Find(vm, name));
        if (!observable) throw std::runtime_error(name + " holds another type");
        return observable->Value();
    }
    template <class M>
    static void Call(NavigationVM& vm, const std::string& name, const std::shared_ptr<M>& argument) {
        auto& action = dynamic_cast<IObservableAction&>(Find(vm, name));
        // The argument goes in as its SharedObject base; a null one becomes an empty value that
        // still carries the action's parameter type.
        action.SetParamValue(argument ? Engine::Variant(std::shared_ptr<Engine::SharedObject>(argument))
                                      : Engine::Variant::Empty(action.GetParamValueType()));
        action.Invoke();
    }
    static void Call(NavigationVM& vm, const std::string& name) { Find(vm, name).Invoke(); }
};

TEST_F(NavigationVMTest, PublishesItsFifteenNamesBeforeAnyoneStarts) {
    NavigationVM vm;
    const std::vector<std::string> actions = {"_back",
                                              "_next",
                                              "_setCurrentAreaFinished",
                                              "_selectWorld",
                                              "_selectLevel",
                                              "_nextTransitionState",
                                              "_selectColoringBoard"};
    const std::vector<std::string> values = {
        "_backwards", "_currentAreaFinished", "_world",    "_worldId", "_levelsCompleted",
        "_level",     "_transitionState",     "_sceneType"};
    for (const std::string& name : actions) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Find(vm, name).IsAction());
    }
    for (const std::string& name : values) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Find(vm, name).IsAction());
    }
    // Nothing has been copied from a model yet, so the id is the plain default 0; once started
    // without a world it reads -1.
    EXPECT_EQ(Read<int32_t>(vm, "_worldId"), 0);
    EXPECT_EQ(Read<TransitionStates>(vm, "_transitionState"), TransitionStates::Idle);
    EXPECT_EQ(Read<SceneTypes>(vm, "_sceneType"), SceneTypes::Lobby);
}

TEST_F(NavigationVMTest, CopiesTheModelIntoItsNamesOnEveryChange) {
    NavigationVM& vm = *AddViewModel();
    EXPECT_EQ(Read<int32_t>(vm, "_worldId"), -1);
    EXPECT_EQ(Read<std::shared_ptr<WorldModel>>(vm, "_world"), nullptr);

    // No frame runs between this call and the reads below, so the copy has to happen while the
    // model notifies.
    navigation->SelectWorld(World(2));
    EXPECT_EQ(Read<int32_t>(vm, "_worldId"), 2);
    EXPECT_EQ(Read<std::shared_ptr<WorldModel>>(vm, "_world"), World(2));
    EXPECT_EQ(Read<TransitionStates>(vm, "_transitionState"), TransitionStates::Start);
    Arrive();
    EXPECT_EQ(Read<SceneTypes>(vm, "_sceneType"), SceneTypes::World);

    navigation->SelectLevel(Level(2, 4));
    EXPECT_EQ(Read<std::shared_ptr<LevelModel>>(vm, "_level"), Level(2, 4));
    EXPECT_FALSE(Read<bool>(vm, "_backwards"));
    navigation->SetCurrentAreaFinished();
    EXPECT_TRUE(Read<bool>(vm, "_currentAreaFinished"));
    EXPECT_EQ(Read<int32_t>(vm, "_levelsCompleted"), 1);
    navigation->Back();
    EXPECT_TRUE(Read<bool>(vm, "_backwards"));
    EXPECT_EQ(Read<std::shared_ptr<LevelModel>>(vm, "_level"), nullptr);
}

TEST_F(NavigationVMTest, ItsCommandsCallTheServiceFromAnyOfSeveralViewModels) {
    NavigationVM& lobby = *AddViewModel();
    NavigationVM& curtain = *AddViewModel();

    Call(lobby, "_selectWorld", World(1));
    EXPECT_EQ(model->World, World(1));
    Call(curtain, "_nextTransitionState");
    EXPECT_EQ(model->TransitionState, TransitionStates::Wait);
    // The transition stands at Wait here, so a level can be chosen before the steps are back at
    // Idle.
    Call(lobby, "_selectLevel", Level(1, 2));
    EXPECT_EQ(model->Level, Level(1, 2));
    Call(curtain, "_next");
    EXPECT_EQ(model->Level, Level(1, 3));
    Call(lobby, "_setCurrentAreaFinished");
    EXPECT_EQ(Level(1, 3)->StarAwardState, StarAwardStates::Pending);
    Call(curtain, "_back");
    EXPECT_EQ(model->Level, nullptr);
    // The first way back left the level for world 1; this second one leaves the world.
    Call(lobby, "_back");
    EXPECT_EQ(model->World, nullptr);
    Call(curtain, "_selectColoringBoard");
    ASSERT_TRUE(model->World);
    EXPECT_EQ(model->World->Id, 99);
    EXPECT_EQ(Read<int32_t>(lobby, "_worldId"), 99);
    EXPECT_EQ(Read<int32_t>(curtain, "_worldId"), 99);
}

}  // namespace
