/*
 * Runs an ActiveStatesBinder against the integer observable "_value" and checks which nodes and
 * components end up switched on. AddBinder wires source, cases and targets and then runs one
 * frame, in which the binder makes its first evaluation. After that a test sets the source and
 * reads ActiveSelf, Enabled or the Probe counters at once, because the binder reacts inside the
 * Set call. The content test builds the same wiring from parsed text, so it needs the type names
 * that the suite set-up registers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BinderTestSupport.h"
#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/binders/ActiveStatesBinder.h"
#include "framework/binders/BindersTypes.h"
#include "framework/mvvm/MvvmTypes.h"

namespace {

using namespace BinderTests;
using Framework::Binders::ActiveStatesBinder;
using Framework::Binders::ActiveStatesBinderProperties;
using Comparer = StatesBinderBase::Comparer;

// Counts how often its node (or itself) was switched off and on.
class Probe : public Engine::Component {
    ENGINE_TYPE(Probe, Engine::Component)
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// An engine object that is neither a node nor a component.
class Blob : public Engine::Object {
    ENGINE_TYPE(Blob, Engine::Object)
};

class ActiveStatesBinderTest : public testing::Test {
protected:
    // Registration by type name matters to the content test, whose text names "Source", "Probe"
    // and "ActiveStatesBinder" as strings.
    static void SetUpTestSuite() {
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Engine::RegisterComponent<Source>();
        Engine::RegisterComponent<Probe>();
    }

    // The Probe is added before the node gets its start state, so its counters may have moved
    // before a test begins. Tests therefore read a counter first and compare the difference, not
    // an absolute number.
    Engine::Node* Target(const std::string& name, bool active) {
        Engine::Node* node = scene.CreateNode(name);
        node->AddComponent<Probe>();
        node->SetActive(active);
        return node;
    }
    // Dereferences without a check, so pass only nodes that carry a Probe, such as those made by
    // Target.
    static Probe& ProbeOf(Engine::Node* node) { return *node->GetComponent<Probe>(); }

    // Cases over "_value": 1 → first targets, 2 → second targets; others → none.
    ActiveStatesBinder* AddBinder(std::vector<Engine::Object*> first, std::vector<Engine::Object*> second) {
        auto* binder = scene.CreateNode("Binder")->AddComponent<ActiveStatesBinder>();
        binder->_observers.emplace_back(source, "_value");
        // The cases are stored in this order, so _casesProperties[0] is the one for value 1 and
        // _casesProperties[1] the one for value 2. An empty target list still makes a case.
        for (auto [state, targets] : {std::pair{1, first}, std::pair{2, second}}) {
            ActiveStatesBinderProperties properties;
            properties.Evaluators = {When(Comparer::Equal, {state})};
            for (Engine::Object* target : targets) properties.Component.targets.emplace_back(target);
            binder->_casesProperties.push_back(std::move(properties));
        }
        // Observers and cases must be complete before this frame, as the first evaluation uses
        // them; with "_value" at 0 it matches neither case.
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    // Declared after scene because its initializer creates the node there.
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
};

TEST_F(ActiveStatesBinderTest, ASharedTargetStaysOnWhileTheOthersSwitch) {
    Engine::Node* x = Target("X", false);
    Engine::Node* y = Target("Y", false);
    Engine::Node* z = Target("Z", false);
    AddBinder({x, y}, {y, z});
    source->_value->Set(1);
    EXPECT_TRUE(x->ActiveSelf());
    EXPECT_TRUE(y->ActiveSelf());
    EXPECT_FALSE(z->ActiveSelf());

    // y belongs to both cases. Reading ActiveSelf after the change would miss an off-then-on
    // flicker, so the disable count is compared as well.
    int yDisables = ProbeOf(y).disables;
    source->_value->Set(2);
    EXPECT_FALSE(x->ActiveSelf());
    EXPECT_TRUE(y->ActiveSelf());
    EXPECT_EQ(ProbeOf(y).disables, yDisables);  // never switched off on the way
    EXPECT_TRUE(z->ActiveSelf());
}

TEST_F(ActiveStatesBinderTest, NoCaseSwitchesEveryTargetOff) {
    // Both targets start active, so finding them off proves that the first evaluation acted on the
    // targets of every case.
    Engine::Node* x = Target("X", true);
    Engine::Node* z = Target("Z", true);
    AddBinder({x}, {z});  // "_value" is 0 at the start: no case
    EXPECT_FALSE(x->ActiveSelf());
    EXPECT_FALSE(z->ActiveSelf());
}

TEST_F(ActiveStatesBinderTest, AComponentTargetIsSwitchedByItsEnabledFlagAndItsNodeStaysActive) {
    Engine::Node* holder = Target("Holder", true);
    Probe& probe = ProbeOf(holder);
    AddBinder({&probe}, {});
    EXPECT_FALSE(probe.Enabled());
    source->_value->Set(1);
    EXPECT_TRUE(probe.Enabled());
    // Value 2 has a case with no targets. The probe goes off because it is listed in another case
    // and missing from the one that applies.
    source->_value->Set(2);
    EXPECT_FALSE(probe.Enabled());
    EXPECT_TRUE(holder->ActiveSelf());
}

TEST_F(ActiveStatesBinderTest, ATargetInItsStateAlreadyIsNotTouchedAndEmptyEntriesAreSkipped) {
    Engine::Node* x = Target("X", true);
    Engine::Node* gone = Target("Gone", true);
    ActiveStatesBinder* binder = AddBinder({x, gone}, {});
    // The destroyed node leaves an empty reference in the target list. The later evaluations must
    // pass over it, and the list must keep its two entries.
    scene.Destroy(gone);
    scene.Frame();
    int enables = ProbeOf(x).enables;
    int disables = ProbeOf(x).disables;
    source->_value->Set(1);
    EXPECT_EQ(ProbeOf(x).enables, enables + 1);  // was switched off by the first evaluation
    source->_value->Set(1);
    // Neither 3 nor 0 has a case, and x is already off after the first of them. The run 1, 1, 3, 0
    // therefore adds one enable and one disable in total.
    source->_value->Set(3);
    source->_value->Set(0);
    EXPECT_EQ(ProbeOf(x).disables, disables + 1);
    EXPECT_EQ(binder->_casesProperties[0].Component.targets.size(), 2u);
}

TEST_F(ActiveStatesBinderTest, ATargetThatCannotBeSwitchedIsAnAuthoringError) {
    Blob blob;
    auto* binder = scene.CreateNode("Binder")->AddComponent<ActiveStatesBinder>();
    binder->_observers.emplace_back(source, "_value");
    ActiveStatesBinderProperties properties;
    properties.Evaluators = {When(Comparer::Equal, {1})};
    properties.Component.targets.emplace_back(&blob);
    binder->_casesProperties.push_back(properties);
    scene.Frame();
    // The error reaches the caller of Set, since evaluation runs inside the notification. The
    // frame before it, with "_value" at 0, applies no case.
    EXPECT_THROW(source->_value->Set(1), Engine::TypeError);
}

TEST_F(ActiveStatesBinderTest, ContentNamesNodesAndComponentsAsTargets) {
    // A ref of ".:Source" finds a component on the same node, "Trophy" a child node and
    // "Badge:Probe" a component on a child. The boolean "_flag" is matched as a number, true being
    // 1. The last case has no evaluators and serves as the default through "_hasDefault".
    auto world = Engine::SceneTemplate::Parse(R"({
      "format": 1,
      "root": {
        "name": "World",
        "components": [
          { "type": "Source" },
          { "type": "ActiveStatesBinder", "fields": {
              "_observers": [ { "_component": { "ref": ".:Source" }, "_observableName": "_flag" } ],
              "_hasDefault": true,
              "_casesProperties": [
                { "Evaluators": [ { "Comparer": "Equal", "States": [1] } ],
                  "Component": { "targets": [ { "ref": "Trophy" }, { "ref": "Badge:Probe" } ] } },
                { "Component": { "targets": [] } } ] } } ],
        "children": [
          { "name": "Trophy", "active": false },
          { "name": "Badge", "components": [ { "type": "Probe" } ] } ]
      }
    })",
                                              "world.json");
    Engine::Node* root = Engine::Instantiate(*world, nullptr, &scene);
    scene.Frame();
    Engine::Node* trophy = root->FindChild("Trophy");
    auto* badge = root->FindChild("Badge")->GetComponent<Probe>();
    ASSERT_TRUE(trophy);
    ASSERT_TRUE(badge);
    // While "_flag" is false the default case applies. Its empty target list switches off the
    // Probe on Badge, whose node is not marked inactive in the content.
    EXPECT_FALSE(trophy->ActiveSelf());
    EXPECT_FALSE(badge->Enabled());
    root->GetComponent<Source>()->_flag->Set(true);
    EXPECT_TRUE(trophy->ActiveSelf());
    EXPECT_TRUE(badge->Enabled());
}

}  // namespace
