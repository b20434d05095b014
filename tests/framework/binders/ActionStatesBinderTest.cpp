/*
 * Checks that a binder calls the commands of its matching case, in order and after an optional
 * delay. A flag on a source object drives the binder, and the commands append their names to a
 * list that the tests compare. The binder must be added while the flag is false; setting it to
 * true then makes the case match. Time moves in fixed frames, so a delay can be counted in frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BinderTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/binders/ActionStatesBinder.h"
#include "framework/mvvm/ObservableAction.h"

namespace {

using namespace BinderTests;
using Framework::Binders::ActionStatesBinder;
using Framework::Binders::ActionStatesBinderProperties;
using Comparer = StatesBinderBase::Comparer;

// Publishes commands that write their calls down.
class Commands : public ObservableBehaviour {
    ENGINE_TYPE(Commands, ObservableBehaviour)
public:
    // The commands capture this, so they are valid only as long as this component is.
    Commands() {
        for (const char* name : {"_open", "_close", "_save"}) {
            std::shared_ptr<ObservableAction<>> action;
            // AddObservable fills in the empty pointer, so Set has to come after it.
            AddObservable(name, action);
            action->Set([this, name] { calls.emplace_back(name); });
            actions.push_back(action);
        }
        AddObservable("_step", _step);
        // Logs the argument too, so a state of 4 appears as "_step 4" and shows that the value got
        // through.
        _step->Set([this](const int32_t& step) { calls.push_back("_step " + std::to_string(step)); });
    }
    std::vector<std::shared_ptr<ObservableAction<>>> actions;
    std::shared_ptr<ObservableAction<int32_t>> _step;
    std::vector<std::string> calls;
};

class ActionStatesBinderTest : public testing::Test {
protected:
    void SetUp() override {
        // Time is global state, so it is reset before and after a test; otherwise a time scale set
        // by one would carry over to the next.
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.25);
    }
    void TearDown() override { Engine::Time::Reset(); }

    Framework::Mvvm::ActionObserver Call(const std::string& name, int32_t state = 0) {
        Framework::Mvvm::ActionObserver call;
        call._action = Observer(commands, name);
        // The state is the argument for a command that takes one, such as "_step"; the others are
        // called without it.
        call._actionState = state;
        return call;
    }

    // One case, when "_flag" is true.
    ActionStatesBinder* AddBinder(ActionStatesBinderProperties properties) {
        auto* binder = scene.CreateNode("Binder")->AddComponent<ActionStatesBinder>();
        binder->_observers.emplace_back(source, "_flag");
        // A true flag compares equal to 1. This overwrites any evaluators the caller put in the
        // properties.
        properties.Evaluators = {When(Comparer::Equal, {1})};
        binder->_casesProperties = {std::move(properties)};
        scene.Frame();
        return binder;
    }

    // Must stay declared before the two pointers below, whose initialisers create nodes in it.
    Engine::Scene scene;
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
    Commands* commands = scene.CreateNode("Commands")->AddComponent<Commands>();
};

TEST_F(ActionStatesBinderTest, ExposesItsCommandWhenAdded) {
    // Delay is not exposed by default, so setting its value alone has no effect until "Delay" is
    // added to the exposed properties.
    ActionStatesBinder binder;
    EXPECT_TRUE(binder.IsExposed("ActionObserver"));
    EXPECT_FALSE(binder.IsExposed("Delay"));
}

TEST_F(ActionStatesBinderTest, ACaseCallsItsCommandThenTheListInOrder) {
    ActionStatesBinderProperties properties;
    properties.ActionObserver = Call("_open");
    properties.MultiActionsObserver = {Call("_save"), Call("_step", 4), Call("_close")};
    AddBinder(properties);
    EXPECT_TRUE(commands->calls.empty());
    source->_flag->Set(true);
    EXPECT_EQ(commands->calls, (std::vector<std::string>{"_open", "_save", "_step 4", "_close"}));
    source->_flag->Set(false);  // no case: nothing is called
    EXPECT_EQ(commands->calls.size(), 4u);
}

TEST_F(ActionStatesBinderTest, AnUnboundCommandIsSkipped) {
    // ActionObserver is left unset; the binder must pass over it and still go on to the list.
    ActionStatesBinderProperties properties;
    properties.MultiActionsObserver = {Call("_close")};
    AddBinder(properties);
    source->_flag->Set(true);
    EXPECT_EQ(commands->calls, std::vector<std::string>{"_close"});
}

TEST_F(ActionStatesBinderTest, AnExposedDelayWaitsThatManyScaledSeconds) {
    struct Case {
        const char* name;
        bool exposed;
        float delay;
        float timeScale;
        int framesBeforeCall;  // -1: not within the frames run
    };
    // Frames last 0.25 s.
    const std::vector<Case> cases = {
        {"no delay exposed", false, 0.5f, 1, 0}, {"half a second", true, 0.5f, 1, 2}, {"zero", true, 0, 1, 0},
        {"half time", true, 0.5f, 0.5f, 4},      {"stopped time", true, 0.5f, 0, -1},
    };
    // A frame adds 0.25 s times the time scale. Half a second therefore takes 2 frames at scale 1
    // and 4 at scale 0.5, where a frame adds 0.125 s; at scale 0 it never passes.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        commands->calls.clear();
        // Back to false before the next binder is added, so that setting true below is a change it
        // can react to.
        source->_flag->Set(false);
        Engine::Time::SetTimeScale(each.timeScale);
        ActionStatesBinderProperties properties;
        properties.ActionObserver = Call("_open");
        properties.Delay = each.delay;
        ActionStatesBinder* binder = AddBinder(properties);
        if (each.exposed) binder->ExposedProperties.push_back("Delay");
        source->_flag->Set(true);
        int frames = 0;
        // Zero frames means the call came from within Set. The limit of 8 is twice the longest
        // expected wait and ends the loop when time is stopped.
        while (commands->calls.empty() && frames < 8) {
            scene.Frame();
            ++frames;
        }
        if (each.framesBeforeCall < 0) {
            EXPECT_TRUE(commands->calls.empty());
        } else {
            EXPECT_EQ(commands->calls, std::vector<std::string>{"_open"});
            EXPECT_EQ(frames, each.framesBeforeCall);
        }
        // This binder watches the same flag and would log a second "_open" in the next case if it
        // stayed.
        scene.Destroy(binder->GetNode());
        scene.Frame();
    }
}

}  // namespace
