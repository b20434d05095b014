/*
 * Runs two components in a real scene: one publishes multiply * value + add for an observed
 * number, the other publishes its enabled and started states and calls an observed command. A
 * shared fixture owns the scene and a Source component whose observables are looked up by name.
 * The helpers configure a component on a detached node and attach the node last, so the component
 * wakes with its settings in place. Tests then write to the source, toggle the node or advance
 * frames by hand, and read what the component publishes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/mvvm/MultiplyAddObservable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/OnEnableObservableBehaviour.h"

namespace {

using namespace Framework::Mvvm;

// Offers a number of each kind plus a command. The command starts without a handler, so a test
// chooses when it can be called.
class Source : public ObservableBehaviour {
    ENGINE_TYPE(Source, ObservableBehaviour)
public:
    Source() {
        AddObservable("_float", _float, 0.0f);
        AddObservable("_int", _int, 0);
        AddObservable("_open", _open);
    }
    std::shared_ptr<Observable<float>> _float;
    std::shared_ptr<Observable<int>> _int;
    std::shared_ptr<ObservableAction<>> _open;
};

class ObservableComponentsTest : public testing::Test {
protected:
    // With a fixed step, frame times do not depend on how fast the test runs.
    void SetUp() override { Engine::Time::SetFixedStep(0.02f); }
    // The step is static state and would otherwise carry over into later tests.
    void TearDown() override { Engine::Time::Reset(); }

    // A detached node with a MultiplyAddObservable observing `name`, attached so it wakes.
    MultiplyAddObservable* AddMultiply(const std::string& name, float multiply, float add) {
        auto node = std::make_unique<Engine::Node>("Multiply");
        auto* component = node->AddComponent<MultiplyAddObservable>();
        component->_number = Observer(source, name);
        component->_multiply = multiply;
        component->_add = add;
        // Ownership of the node goes to the scene. `component` stays valid because only the owning
        // pointer moves, not the node.
        scene.Attach(std::move(node));
        return component;
    }

    Engine::Scene scene;
    // Has to be declared after `scene`: members are initialised in declaration order and this
    // initialiser uses it.
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
};

// `source` is both the name to observe and the choice of which observable the test writes to.
struct MultiplyCase {
    const char* source;
    float value;
    float multiply;
    float add;
    float expectedFloat;
    int expectedInt;
};

// The fixture already derives from testing::Test, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam.
class MultiplyAddTest : public ObservableComponentsTest, public testing::WithParamInterface<MultiplyCase> {};

TEST_P(MultiplyAddTest, PublishesTheLinearFunctionAndItsTruncation) {
    const MultiplyCase& c = GetParam();
    MultiplyAddObservable* multiply = AddMultiply(c.source, c.multiply, c.add);
    // Wrapped in a string to compare characters; two `const char*` would compare addresses.
    if (std::string(c.source) == "_float") {
        source->_float->Set(c.value);
    } else {
        // Loses nothing here, since the "_int" cases use whole numbers.
        source->_int->Set(static_cast<int>(c.value));
    }
    EXPECT_FLOAT_EQ(multiply->_numberFloat->Value(), c.expectedFloat);
    EXPECT_EQ(multiply->_numberInt->Value(), c.expectedInt);
}

// Truncation goes towards zero: -2.9 becomes -2, where rounding down would give -3. The last case
// is -3 * 2 + 0.5 = -5.5, published as -5.
INSTANTIATE_TEST_SUITE_P(Sources, MultiplyAddTest,
                         testing::Values(MultiplyCase{"_int", 3, 0.5f, 1, 2.5f, 2},
                                         MultiplyCase{"_float", 3, 0.5f, 1, 2.5f, 2},
                                         MultiplyCase{"_float", 2.9f, 1, 0, 2.9f, 2},
                                         MultiplyCase{"_float", -2.9f, 1, 0, -2.9f, -2},
                                         MultiplyCase{"_int", -3, 2, 0.5f, -5.5f, -5}));

TEST_F(ObservableComponentsTest, MultiplyAddReleasesItsSourceWhenDestroyed) {
    MultiplyAddObservable* multiply = AddMultiply("_float", 2, 0);
    // The component listens to the observable it was given by name and leaves its neighbour alone.
    EXPECT_EQ(source->_float->ListenerCount(), 1u);
    EXPECT_EQ(source->_int->ListenerCount(), 0u);
    // Destroys the component before returning, so the listener count can be checked on the next
    // line.
    Engine::DestroyImmediate(multiply);
    EXPECT_EQ(source->_float->ListenerCount(), 0u);
    source->_float->Set(4);  // would reach a destroyed component otherwise
}

class OnEnableTest : public ObservableComponentsTest {
protected:
    OnEnableObservableBehaviour* AddOnEnable(bool callOnce) {
        auto node = std::make_unique<Engine::Node>("OnEnable");
        auto* component = node->AddComponent<OnEnableObservableBehaviour>();
        component->_callActionOnce = callOnce;
        component->_action._action = Observer(source, "_open");
        // Kept so that tests can switch the node off and on after it has been attached.
        node_ = scene.Attach(std::move(node));
        return component;
    }
    Engine::Node* node_ = nullptr;
};

TEST_F(OnEnableTest, PublishesEnabledAtOnceAndStartedAtTheEndOfTheFirstFrame) {
    OnEnableObservableBehaviour* component = AddOnEnable(false);
    EXPECT_TRUE(component->_isEnabled->Value());
    EXPECT_FALSE(component->_isStarted->Value());
    scene.Frame();
    EXPECT_TRUE(component->_isStarted->Value());
    // The enabled state follows the node at once; no frame is needed in between.
    node_->SetActive(false);
    EXPECT_FALSE(component->_isEnabled->Value());
}

struct OnceCase {
    bool callOnce;
    int expectedCalls;
};

class OnEnableOnceTest : public OnEnableTest, public testing::WithParamInterface<OnceCase> {};

TEST_P(OnEnableOnceTest, CallsTheCommandOnTheFirstOrOnEveryEnabling) {
    int calls = 0;
    // The handler is in place before the component wakes, so no call has to wait for one.
    source->_open->Set([&] { ++calls; });
    AddOnEnable(GetParam().callOnce);
    scene.Frame();
    // Attaching is the first enabling and the loop adds two more. The frame after each gives a
    // pending call its chance to run, which makes 1 call in once mode and 3 otherwise.
    for (int i = 0; i < 2; ++i) {
        node_->SetActive(false);
        node_->SetActive(true);
        scene.Frame();
    }
    EXPECT_EQ(calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Modes, OnEnableOnceTest, testing::Values(OnceCase{true, 1}, OnceCase{false, 3}));

TEST_F(OnEnableTest, WaitsFrameByFrameForTheCommandToGetAHandler) {
    AddOnEnable(true);
    // Two frames pass with no handler set; the call stays pending instead of being dropped.
    scene.Frame();
    scene.Frame();
    int calls = 0;
    // Setting the handler does not run it. The component notices it in the next frame.
    source->_open->Set([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    scene.Frame();
    EXPECT_EQ(calls, 1);
    // A further frame shows that the call was used up and is not repeated.
    scene.Frame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
