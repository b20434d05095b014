/*
 * Drives the StateRulerBehaviour component through a real scene with a fixed 0.1 s step. The
 * fixture registers one evaluation, LEVELS_COMPLETED, with the located StateRulerService; it reads
 * the levelsCompleted member at the time of each evaluation, so a test changes the outcome by
 * writing that member. Results are read back from the published _result observable, after a direct
 * command or after enough scene frames for the delayed evaluation to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"
#include "framework/mvvm/StateRulerBehaviour.h"

namespace {

using namespace Framework;

class StateRulerBehaviourTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetFixedStep(0.1);
        Locator::Reset<StateRulerService>();
        // The lambda captures the fixture, so the service must not outlive it; TearDown drops the
        // service for that reason.
        Locator::Get<StateRulerService>()->AddEvaluation("LEVELS_COMPLETED",
                                                         [this] { return levelsCompleted; });
    }
    void TearDown() override {
        Locator::Reset<StateRulerService>();
        Engine::Time::Reset();
    }

    StateRulerBehaviour* AddRuler(std::string rule, bool onEnable, float delay) {
        auto node = std::make_unique<Engine::Node>("Ruler");
        auto* ruler = node->AddComponent<StateRulerBehaviour>();
        // The fields are filled in before the node joins the scene, because being enabled there is
        // what starts the wait that uses them.
        ruler->_evaluation = std::move(rule);
        ruler->_evaluateOnEnable = onEnable;
        ruler->_delayOnEnable = delay;
        rulerNode = scene.Attach(std::move(node));
        return ruler;
    }

    Engine::Scene scene;
    Engine::Node* rulerNode = nullptr;
    int32_t levelsCompleted = 3;
};

TEST_F(StateRulerBehaviourTest, PublishesResultAndEvaluateBeforeAnyoneStarts) {
    StateRulerBehaviour ruler;
    ASSERT_TRUE(ruler.Observables());
    EXPECT_TRUE(ruler.Observables()->contains("_result"));
    EXPECT_TRUE(ruler.Observables()->contains("_evaluate"));
    EXPECT_FALSE(ruler._result->Value());
}

TEST_F(StateRulerBehaviourTest, TheEvaluateCommandPublishesTheRulesValue) {
    StateRulerBehaviour* ruler = AddRuler("LEVELS_COMPLETED >= 3", false, 0);
    ruler->Observables()->at("_evaluate")->Invoke();
    EXPECT_TRUE(ruler->_result->Value());
    levelsCompleted = 1;
    ruler->Evaluate();
    EXPECT_FALSE(ruler->_result->Value());
}

TEST_F(StateRulerBehaviourTest, AFailingRuleLeavesTheResultAsItWas) {
    StateRulerBehaviour* ruler = AddRuler("LEVELS_COMPLETED >= 3", false, 0);
    ruler->Evaluate();
    // The result is already true here. A failed evaluation that reset it to the default false
    // would therefore be noticed.
    ruler->_evaluation = "LEVELS_COMPLETED => 3";
    EXPECT_THROW(ruler->Evaluate(), Engine::ArgumentError);
    EXPECT_TRUE(ruler->_result->Value());
}

TEST_F(StateRulerBehaviourTest, EvaluatesAfterAFrameItsEndAndTheDelayOnEachEnabling) {
    StateRulerBehaviour* ruler = AddRuler("LEVELS_COMPLETED >= 3", true, 0.25f);
    EXPECT_FALSE(ruler->_result->Value());
    scene.Frame();  // the frame ends: the delay begins
    EXPECT_FALSE(ruler->_result->Value());
    scene.Frame();  // 0.1 s
    scene.Frame();  // 0.2 s
    EXPECT_FALSE(ruler->_result->Value());
    // Two steps give 0.2 s, still short of 0.25 s; the third passes it.
    scene.Frame();  // 0.3 s
    EXPECT_TRUE(ruler->_result->Value());

    // The held result is true, so a rule value of false proves that enabling again led to a second
    // evaluation.
    levelsCompleted = 0;
    rulerNode->SetActive(false);
    rulerNode->SetActive(true);
    // One frame to begin the delay plus three steps of 0.1 s, the same count as above.
    for (int i = 0; i < 4; ++i) scene.Frame();
    EXPECT_FALSE(ruler->_result->Value());
}

TEST_F(StateRulerBehaviourTest, WithoutEvaluateOnEnableNothingIsEvaluatedByItself) {
    StateRulerBehaviour* ruler = AddRuler("LEVELS_COMPLETED >= 3", false, 0);
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_FALSE(ruler->_result->Value());
}

}  // namespace
