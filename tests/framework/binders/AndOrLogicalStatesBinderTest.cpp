/*
 * Checks a binder that reduces several boolean observables to one "_state" and fires "_trigger"
 * when its case holds. AddBinder gives it a single case over "_flag" and "_otherFlag", joined by
 * the logic under test, and counts the firings. The tests flip the flags one by one and compare
 * state and count after each step, so they rely on evaluation happening within Set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BinderTestSupport.h"
#include "engine/scene/Scene.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"

namespace {

using namespace BinderTests;
using Framework::Binders::AndOrLogicalStatesBinder;
using Comparer = StatesBinderBase::Comparer;
using Logic = StatesBinderBase::Logic;

class AndOrLogicalStatesBinderTest : public testing::Test {
protected:
    AndOrLogicalStatesBinder* AddBinder(Logic logic) {
        // The node stays outside the scene until observers, case and listener are in place, so the
        // binder cannot start half configured.
        auto node = std::make_unique<Engine::Node>("Logic");
        auto* binder = node->AddComponent<AndOrLogicalStatesBinder>();
        binder->_observers.emplace_back(source, "_flag");
        binder->_observers.emplace_back(source, "_otherFlag");
        StatesBinderBase::PropertiesBase either;
        either.Logic = logic;
        // The evaluators pair with the observers by position, and each asks for 1, which is how a
        // true flag compares.
        either.Evaluators = {When(Comparer::Equal, {1}), When(Comparer::Equal, {1})};
        binder->_casesProperties = {either};
        // Listening before the node is attached means that a firing during the first evaluation
        // would be counted too.
        binder->_trigger->AddListener(Observable<bool>::Listener([this](const bool&) { ++triggers; }));
        scene.Attach(std::move(node));
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
    int triggers = 0;
};

TEST_F(AndOrLogicalStatesBinderTest, PublishesStateAndTriggerBeforeAnyoneStarts) {
    // This binder has no node and never starts, so both observables must exist from construction
    // for others to bind to them early.
    AndOrLogicalStatesBinder binder;
    ASSERT_TRUE(binder.Observables());
    EXPECT_TRUE(binder.Observables()->contains("_state"));
    EXPECT_TRUE(binder.Observables()->contains("_trigger"));
    EXPECT_FALSE(binder._state->Value());
}

TEST_F(AndOrLogicalStatesBinderTest, AnOrCaseIsTrueWhileEitherIsTrueAndFiresAtEveryChangeWhileItHolds) {
    AndOrLogicalStatesBinder* binder = AddBinder(Logic::OR);
    EXPECT_FALSE(binder->_state->Value());
    EXPECT_EQ(triggers, 0);
    source->_flag->Set(true);
    EXPECT_TRUE(binder->_state->Value());
    EXPECT_EQ(triggers, 1);
    source->_otherFlag->Set(true);
    EXPECT_TRUE(binder->_state->Value());
    EXPECT_EQ(triggers, 2);  // fires again although the state was already true
    source->_flag->Set(false);
    EXPECT_EQ(triggers, 3);
    source->_otherFlag->Set(false);
    EXPECT_FALSE(binder->_state->Value());
    // The flag pairs run (1,0), (1,1), (0,1), (0,0) and the count runs 1, 2, 3, 3: the change that
    // ends the case does not fire.
    EXPECT_EQ(triggers, 3);
}

TEST_F(AndOrLogicalStatesBinderTest, AnAndCaseNeedsBoth) {
    AndOrLogicalStatesBinder* binder = AddBinder(Logic::AND);
    source->_flag->Set(true);
    EXPECT_FALSE(binder->_state->Value());
    source->_otherFlag->Set(true);
    EXPECT_TRUE(binder->_state->Value());
    // The first flag alone leaves the case false and fires nothing, so the count of 1 comes from
    // the second flag.
    EXPECT_EQ(triggers, 1);
}

}  // namespace
