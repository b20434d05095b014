/*
 * Controls a Tweener directly, without observed states, and checks how it plays a list of steps.
 * Each test builds linear steps that move one node's x, starts a run by index, name or properties,
 * and advances the scene in frames of 0.125 s. A finished step calls a command on the recorder,
 * which logs the node's x, so the log shows both the order of completions and where they happened.
 * Starting a run already advances its first step by one frame, which the frame counts below allow
 * for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/Tweener.h"
#include "framework/tweens/TweensTypes.h"

namespace Framework::Tweens {
namespace {

// Publishes a command that counts its calls and a number to read durations from.
class StepRecorder : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(StepRecorder, Mvvm::ObservableBehaviour)
public:
    StepRecorder() {
        AddObservable("_done", _done);
        AddObservable("_seconds", _seconds, 0.5f);
        _done->Set([this] { log.push_back("done@" + std::to_string(Node()->LocalPosition().x)); });
    }
    // Returns the node being moved, not the one this component sits on.
    Engine::Node* Node() const { return _target; }

    std::shared_ptr<Mvvm::ObservableAction<>> _done;
    std::shared_ptr<Mvvm::Observable<float>> _seconds;
    std::vector<std::string> log;
    Engine::Node* _target = nullptr;
};

// Recorder and moved node are separate, so the command can still be called while the tweener or
// its node's other parts are being changed.
class TweenerTest : public ::testing::Test {
protected:
    // The operation must be registered before a step that names it runs, and the recorder needs
    // its target before a step can complete.
    void SetUp() override {
        Testing::RegisterMoveXOperation();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.125f);
        recorder = scene.CreateNode("Recorder")->AddComponent<StepRecorder>();
        node = scene.CreateNode("Moved");
        recorder->_target = node;
        scene.Frame();  // the clock now reads a steady 0.125 s a frame
    }
    void TearDown() override { Engine::Time::Reset(); }

    // A linear step moving x to `x` in `duration`, reporting its completion to the recorder.
    TweenerSequence Step(const std::string& name, float x, float duration, float delay = 0) {
        TweenerSequence step;
        step.name = name;
        step.equation = EquationEnum::Linear;
        step.duration = duration;
        step.delay = delay;
        TweenTypeValue move;
        move.typeName = "Test/MoveX";
        move.number = x;
        step.tweenTypeValues.push_back(move);
        step.onCompleteAction._action = Mvvm::Observer(recorder, "_done");
        return step;
    }
    Tweener* MakeTweener(std::vector<TweenerSequence> steps) {
        auto* tweener = node->AddComponent<Tweener>();
        tweener->SetTweenerSequences(std::move(steps));
        return tweener;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame();
    }
    float X() const { return node->LocalPosition().x; }

    Engine::Scene scene;
    StepRecorder* recorder = nullptr;
    Engine::Node* node = nullptr;
};

TEST_F(TweenerTest, PlaysTheRunStepAfterStepWithEachCompletionOnce) {
    Tweener* tweener = MakeTweener({Step("out", 4, 0.5f), Step("back", 0, 0.25f)});
    // Index -1 plays the whole list, whatever the length argument says, and a repeat of 0 means
    // one play.
    tweener->StartTweeningSequence(-1, 1, 0);
    EXPECT_FLOAT_EQ(X(), 1) << "the first step advances in the frame it starts";
    EXPECT_TRUE(tweener->IsTweeningObservable().Value());
    // Together with the advance at the start these make the four frames of the 0.5 s step.
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"done@4.000000"}));
    // The second step covers 4 to 0 in two frames, so one frame brings it to 2.
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 2) << "the next step began in the same frame and started from 4";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(recorder->log.size(), 2u);
    EXPECT_FALSE(tweener->IsTweeningObservable().Value());
    Frames(4);
    EXPECT_EQ(recorder->log.size(), 2u);
}

TEST_F(TweenerTest, RepeatPlaysTheRunAgainAndMinusOneForever) {
    Tweener* tweener = MakeTweener({Step("a", 1, 0.125f), Step("b", 0, 0.125f)});
    // The repeat counts extra plays, so 2 gives three in all; with steps one frame long, six
    // frames are enough and ten leave room for an unwanted fourth play.
    tweener->StartTweeningSequence(-1, 1, 2);
    Frames(10);
    EXPECT_EQ(recorder->log.size(), 6u) << "three plays of two steps";
    EXPECT_FALSE(tweener->IsTweeningObservable().Value());

    recorder->log.clear();
    tweener->StartTweeningSequence(-1, 1, -1);
    Frames(40);
    EXPECT_TRUE(tweener->IsTweeningObservable().Value());
    // Each step lasts one frame, so 40 frames must bring at least 40 completions while the run
    // goes on.
    EXPECT_GE(recorder->log.size(), 40u);
}

TEST_F(TweenerTest, RunIsASliceThatNeverPassesTheEnd) {
    Tweener* tweener = MakeTweener({Step("a", 1, 0.125f), Step("b", 2, 0.125f), Step("c", 3, 0.125f)});
    // A length of 5 from index 1 is cut to the two steps that are left.
    tweener->StartTweeningSequence(1, 5, 0);
    Frames(6);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"done@2.000000", "done@3.000000"}));

    recorder->log.clear();
    // The list has three steps, so 3 is the first index past its end.
    tweener->StartTweeningSequence(3, 1, 0);
    Frames(3);
    EXPECT_TRUE(recorder->log.empty()) << "an index past the list starts nothing";
    EXPECT_EQ(tweener->GetSequencesCount(), 3);
}

TEST_F(TweenerTest, StartByNamePlaysOnlyThatSequenceOnceAndUnknownNamesDoNothing) {
    Tweener* tweener = MakeTweener({Step("a", 1, 0.125f), Step("b", 5, 0.125f), Step("c", 9, 0.125f)});
    tweener->StartTweeningSequenceByName("nope");
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(tweener->IsTweeningObservable().Value());
    tweener->StartTweeningSequenceByName("b");
    // Three frames leave time for the neighbouring step to run as well; x staying at 5 with one
    // log entry shows that it did not.
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 5);
    EXPECT_EQ(recorder->log.size(), 1u);
}

TEST_F(TweenerTest, NextTweenStepInterruptsWithCompletionAndStartsFromTheCurrentValue) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1), Step("b", 0, 0.5f)});
    tweener->StartTweeningSequence(-1, 1, 0);
    Frames(1);
    ASSERT_FLOAT_EQ(X(), 2);
    // Ends the first step where it stands and starts the next in the same call: 2 - 2 x 0.25 =
    // 1.5. The unreached 8 is not written.
    tweener->NextTweenStep();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"done@2.000000"}));
    EXPECT_FLOAT_EQ(X(), 1.5f) << "from 2 towards 0, a quarter of the way in the first frame";
}

TEST_F(TweenerTest, StopTweenWithAndWithoutCompletion) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1)});
    tweener->StartTweeningSequence(0, 1, 0);
    // The start has already moved x to 8 x 0.125 = 1, and the stop leaves it there.
    tweener->StopTween(false);
    EXPECT_TRUE(recorder->log.empty());
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1) << "stopped where it was";
    EXPECT_FALSE(tweener->IsTweeningObservable().Value());

    tweener->StartTweeningSequence(0, 1, 0);
    // The second run began at 1, not 0. Stopping it with completion logs once, and a repeated stop
    // has nothing left to complete.
    tweener->StopTween(true);
    EXPECT_EQ(recorder->log.size(), 1u);
    tweener->StopTween(true);
    EXPECT_EQ(recorder->log.size(), 1u) << "no step is playing any more";
}

TEST_F(TweenerTest, DisabledTweenerPausesAndEndOnDisableStopsWithCompletion) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1)});
    tweener->StartTweeningSequence(0, 1, 0);
    // Without EndOnDisable this only pauses: frames pass, x holds, and the tweener still reports
    // that it is tweening.
    tweener->SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_TRUE(tweener->IsTweeningObservable().Value());
    tweener->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 2) << "continues where it paused";

    Tweener::Properties properties;
    properties.SequenceId = 0;
    properties.EndOnDisable = true;
    // A property takes effect only if it is named here, so EndOnDisable needs both the flag and
    // its name.
    tweener->ExposedProperties = {"SequenceId", "EndOnDisable"};
    tweener->OnProperties(properties);
    EXPECT_TRUE(recorder->log.empty()) << "a new case stops the old step without completion";
    // The run asked to end on disable, so this completes the step instead of pausing it.
    tweener->SetEnabled(false);
    EXPECT_EQ(recorder->log.size(), 1u);
    EXPECT_FALSE(tweener->IsTweeningObservable().Value());
}

TEST_F(TweenerTest, PropertiesNotExposedTakeTheirDefaults) {
    Tweener* tweener = MakeTweener({Step("a", 1, 0.125f), Step("b", 2, 0.125f), Step("c", 3, 0.5f)});
    Tweener::Properties properties;
    properties.SequenceId = 2;
    properties.SequenceLength = 4;
    properties.Repeat = 3;
    properties.EndOnDisable = true;
    properties.EndOnStateChange = true;
    // Nothing is exposed yet, so the values set above are ignored and the defaults play the whole
    // list once. The steps last 1, 1 and 4 frames, which the start and six frames cover.
    tweener->OnProperties(properties);
    Frames(6);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"done@1.000000", "done@2.000000", "done@3.000000"}))
        << "nothing exposed: all sequences, once";
    tweener->StartTweeningSequence(2, 1, 0);
    tweener->SetEnabled(false);
    EXPECT_EQ(recorder->log.size(), 3u) << "EndOnDisable was not exposed";
    // Lets the frames below advance the tweener again.
    tweener->SetEnabled(true);

    recorder->log.clear();
    tweener->ExposedProperties = {"SequenceId", "SequenceLength", "Repeat", "EndOnDisable",
                                  "EndOnStateChange"};
    // Index 1 with a length of 4 is cut to steps b and c, and a repeat of 1 plays them twice: 2 x
    // (1 + 4) = 10 frames.
    properties.SequenceId = 1;
    properties.SequenceLength = 4;
    properties.Repeat = 1;
    tweener->OnProperties(properties);
    Frames(10);
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"done@2.000000", "done@3.000000", "done@2.000000", "done@3.000000"}));
    // Started directly, without properties, yet the run still ends below: the flag set by the last
    // OnProperties call stays in force.
    tweener->StartTweeningSequence(2, 1, 0);
    tweener->OnPropertiesNull();
    EXPECT_EQ(recorder->log.size(), 5u) << "EndOnStateChange was exposed";
}

TEST_F(TweenerTest, NoCaseEndsThePlayingStepOnlyWhenTheRunAskedForIt) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1)});
    Tweener::Properties properties;
    properties.SequenceId = 0;
    tweener->ExposedProperties = {"SequenceId"};
    tweener->OnProperties(properties);
    // No case applies now, but this run did not ask to end on a state change, so it keeps playing
    // and logs nothing.
    tweener->OnPropertiesNull();
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_TRUE(tweener->GetTweenerManager().IsTweening());

    properties.EndOnStateChange = true;
    tweener->ExposedProperties = {"SequenceId", "EndOnStateChange"};
    // Starts the run again, this time with the flag exposed, so losing the case now ends it with
    // its completion.
    tweener->OnProperties(properties);
    tweener->OnPropertiesNull();
    EXPECT_EQ(recorder->log.size(), 1u);
    EXPECT_FALSE(tweener->GetTweenerManager().IsTweening());
}

TEST_F(TweenerTest, DurationAndDelayComeFromTheirObserversWhenAskedAndBound) {
    TweenerSequence step = Step("a", 4, 2, 5);
    // The observed number replaces the literal only when the flag is set and the observer is
    // bound; either one alone leaves the literal in use.
    step.useDurationObserver = true;
    step.durationObserver = Mvvm::Observer(recorder, "_seconds");
    step.useDelayObserver = true;  // its observer is not bound: the literal delay stays
    EXPECT_FLOAT_EQ(step.GetDuration(), 0.5f);
    EXPECT_FLOAT_EQ(step.GetDelay(), 5);
    // The literal delay of 5 s would hold the step back for 40 frames, so it is cleared before
    // playing.
    step.delay = 0;
    Tweener* tweener = MakeTweener({step});
    tweener->StartTweeningSequence(0, 1, 0);
    // The start and three frames add up to 0.5 s, the length read from the recorder.
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 4) << "0.5 s from the observer, not the authored 2 s";
}

TEST_F(TweenerTest, DestroyedTweenerEndsItsStepWithCompletion) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1)});
    tweener->StartTweeningSequence(0, 1, 0);
    // Fetched before the tweener is destroyed, because the check below reads it afterwards and
    // must find it set to false.
    auto isTweening = tweener->Observables()->at("_isTweening");
    Engine::DestroyImmediate(tweener);
    EXPECT_EQ(recorder->log.size(), 1u);
    EXPECT_FALSE(isTweening->GetValueObject().As<bool>());
    // Further frames must not move the node once its tweener is gone; x stays where the first
    // advance left it.
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(TweenerTest, PublishesIsTweeningByName) {
    Tweener* tweener = MakeTweener({Step("a", 8, 1)});
    // Finds the flag by its published name, the same way a binder in a scene would, and sees the
    // change made by the start.
    Mvvm::Observer observer(tweener, "_isTweening");
    EXPECT_TRUE(observer.IsSet());
    tweener->StartTweeningSequence(0, 1, 0);
    EXPECT_TRUE(observer.GetValue<bool>());
}

// The first step names its equation and the second gives it as a number, so both spellings are
// read. The second also leaves out delay, curve and tween values.
const char* const SHARED_STEPS = R"({
  "format": 1,
  "asset": { "type": "TweenerSO", "fields": { "_tweenerSequences": [
    { "name": "grow", "equation": "QuadEaseIn", "duration": 0.5, "delay": 0.25,
      "curve": [[0, 0], [1, 2]],
      "tweenTypeValues": [ { "typeName": "Test/MoveX", "number": 3 } ] },
    { "name": "custom", "equation": 31, "duration": 1 } ] } }
})";

TEST_F(TweenerTest, SharedStepsAreReadFromADataAssetAndCopiedWhenTheTweenerIsCreated) {
    // Must come before Parse, which has to find the asset's type by the name written in the text.
    RegisterTweensTypes();
    auto asset = Engine::DataAsset::Parse(SHARED_STEPS, "steps.json");
    // The asset keeps ownership; this pointer is only a typed view and is good for as long as the
    // asset lives.
    auto* shared = dynamic_cast<TweenerSO*>(asset.get());
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->TweenerSequences().size(), 2u);
    const TweenerSequence& grow = shared->TweenerSequences()[0];
    EXPECT_EQ(grow.equation, EquationEnum::QuadEaseIn);
    EXPECT_FLOAT_EQ(grow.delay, 0.25f);
    EXPECT_EQ(grow.curve.Length(), 2);
    ASSERT_EQ(grow.tweenTypeValues.size(), 1u);
    EXPECT_FLOAT_EQ(grow.tweenTypeValues[0].number, 3);
    EXPECT_EQ(shared->TweenerSequences()[1].equation, EquationEnum::Custom);

    // The shared steps are copied when the tweener is created on attaching, so the node stays
    // outside the scene until SetTweenerSO has been called.
    auto detached = std::make_unique<Engine::Node>("Shared");
    auto* tweener = detached->AddComponent<Tweener>();
    tweener->SetTweenerSO(shared);
    scene.Attach(std::move(detached));
    EXPECT_EQ(tweener->GetSequencesCount(), 2);
    EXPECT_EQ(tweener->TweenerSequences()[0].name, "grow");
}

}  // namespace
}  // namespace Framework::Tweens
