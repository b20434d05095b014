/*
 * Places a Tweener in a live scene and lets an observed number choose what it plays. Setting the
 * source's state makes the tweener compare it with its cases; a match hands over properties that
 * name a step, and the step moves the node's x. When a step completes, its action calls back into
 * the source, which logs where the node stood. The tests read that log and the node's position to
 * tell a step that was cut short from one that was ended with its completion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/binders/StatesBinderBase.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/Tweener.h"

namespace Framework::Tweens {
namespace {

using Binders::StatesBinderBase;

// Publishes the state a tweener observes and a command that logs where the node was
// when a step completed.
class StateSource : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(StateSource, Mvvm::ObservableBehaviour)
public:
    StateSource() {
        // AddObservable fills the pointer it is given, so the command below can be used only after
        // it has been added.
        AddObservable("_state", _state, 0);
        AddObservable("_done", _done);
        // The cast drops the fraction, so expected log entries are whole numbers. The node pointer
        // must be set before a step can complete.
        _done->Set([this] { log.push_back(static_cast<int>(_moved->LocalPosition().x)); });
    }
    std::shared_ptr<Mvvm::Observable<int>> _state;
    std::shared_ptr<Mvvm::ObservableAction<>> _done;
    std::vector<int> log;
    Engine::Node* _moved = nullptr;
};

class TweenerStatesTest : public ::testing::Test {
protected:
    // The operation is registered first because the steps refer to it by name, and the source must
    // exist before a step can observe its command.
    void SetUp() override {
        Testing::RegisterMoveXOperation();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.125f);
        source = scene.CreateNode("Source")->AddComponent<StateSource>();
        scene.Frame();
    }
    void TearDown() override { Engine::Time::Reset(); }

    TweenerSequence Step(float x, float duration) {
        TweenerSequence step;
        step.equation = EquationEnum::Linear;
        step.duration = duration;
        TweenTypeValue move;
        move.typeName = "Test/MoveX";
        move.number = x;
        step.tweenTypeValues.push_back(move);
        step.onCompleteAction._action = Mvvm::Observer(source, "_done");
        return step;
    }
    // Builds a case that holds when the observed state equals one number. Which of the properties
    // count is decided by the tweener's list of exposed names.
    static Tweener::Properties Case(int state, int32_t sequenceId, bool endOnStateChange) {
        Tweener::Properties properties;
        StatesBinderBase::Evaluator when;
        when.Comparer = StatesBinderBase::Comparer::Equal;
        when.States = {state};
        properties.Evaluators = {when};
        properties.SequenceId = sequenceId;
        properties.EndOnStateChange = endOnStateChange;
        return properties;
    }
    // A tweener observing "_state": state 1 plays step 0 (ended by a state change),
    // state 2 plays step 1.
    Tweener* AddTweener() {
        // The node is built outside the scene so that steps, observer and cases are all in place
        // before attaching brings the tweener to life. The scene then owns the node, and the raw
        // pointers kept here stay usable.
        auto node = std::make_unique<Engine::Node>("Moved");
        source->_moved = node.get();
        auto* tweener = node->AddComponent<Tweener>();
        tweener->SetTweenerSequences({Step(8, 1), Step(-8, 1)});
        tweener->_observers.emplace_back(source, "_state");
        tweener->ExposedProperties = {"SequenceId", "EndOnStateChange"};
        tweener->_casesProperties = {Case(1, 0, true), Case(2, 1, false)};
        scene.Attach(std::move(node));
        scene.Frame();
        return tweener;
    }
    float X() const { return source->_moved->LocalPosition().x; }

    Engine::Scene scene;
    StateSource* source = nullptr;
};

TEST_F(TweenerStatesTest, IsAStatesBinderWhoseCasesStartRunsWhenTheObservedStateChanges) {
    Tweener* tweener = AddTweener();
    EXPECT_NE(dynamic_cast<StatesBinderBase*>(static_cast<Engine::Component*>(tweener)), nullptr);
    EXPECT_FALSE(tweener->GetTweenerManager().IsTweening()) << "state 0 selects no case";

    // No frame runs between this and the checks: setting the state picks the case, starts the step
    // and advances it by 8 x 0.125 = 1 at once.
    source->_state->Set(1);
    EXPECT_TRUE(tweener->IsTweeningObservable().Value());
    EXPECT_FLOAT_EQ(X(), 1) << "the case's step advanced in the frame it started";

    source->_state->Set(2);
    EXPECT_TRUE(source->log.empty()) << "a new case stops the old step without its completion";
    // The range is -8 - 1 = -9, and an eighth of it from 1 gives 1 - 1.125 = -0.125.
    EXPECT_FLOAT_EQ(X(), -0.125f) << "the second step started from where the first stopped (1, towards -8)";
    for (int i = 0; i < 8; ++i) scene.Frame();
    EXPECT_FLOAT_EQ(X(), -8);
    EXPECT_EQ(source->log, std::vector<int>{-8});
}

TEST_F(TweenerStatesTest, NoCaseEndsTheStepOfACaseThatAskedForIt) {
    Tweener* tweener = AddTweener();
    source->_state->Set(1);
    scene.Frame();
    // No case matches 3. The run of state 1 asked to end on a state change, so it completes at x =
    // 2 instead of playing on to 8.
    source->_state->Set(3);
    EXPECT_EQ(source->log, std::vector<int>{2}) << "ended where it was, with its completion";
    EXPECT_FALSE(tweener->GetTweenerManager().IsTweening());
}

TEST_F(TweenerStatesTest, DestroyingTheTweenerStopsObservingTheState) {
    Tweener* tweener = AddTweener();
    source->_state->Set(1);
    // Removes only the component, so the node can still be read. The playing step ends with its
    // completion at x = 1, and the later state change must neither start a step nor log.
    Engine::DestroyImmediate(tweener);
    EXPECT_EQ(source->log, std::vector<int>{1});
    source->_state->Set(2);
    EXPECT_EQ(source->log, std::vector<int>{1});
    EXPECT_FLOAT_EQ(X(), 1);
}

}  // namespace
}  // namespace Framework::Tweens
