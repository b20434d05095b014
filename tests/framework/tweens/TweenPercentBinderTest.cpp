/*
 * Feeds a percentage through the observable `_progress` and checks what TweenPercentBinder makes
 * of it on a bar node. The fixture publishes 0.25 first; AddBar then builds the bar, attaches it
 * and runs one frame, so a test begins with that value already handled. Later calls to Set act at
 * once: the tests read fill and position straight after them, without another frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TweenPercentBinder.h"

namespace Framework::Tweens {
namespace {

class PercentSource : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(PercentSource, Mvvm::ObservableBehaviour)
public:
    PercentSource() { AddObservable("_progress", _progress, 0.0f); }
    std::shared_ptr<Mvvm::Observable<float>> _progress;
};

TweenTypeValue Value(const char* name, float number) {
    TweenTypeValue value;
    value.typeName = name;
    value.number = number;
    return value;
}

class TweenPercentBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = scene.CreateNode("Source")->AddComponent<PercentSource>();
        source->_progress->Set(0.25f);
    }
    // The clock is shared static state and AddBar runs a frame, so it is put back for the next
    // test.
    void TearDown() override { Engine::Time::Reset(); }

    // A bar at x 2 whose fill and position follow "_progress".
    TweenPercentBinder* AddBar(bool invert, EquationEnum equation, std::vector<TweenTypeValue> values) {
        // The binder is filled in while its node is still outside the scene, so source, equation
        // and tween types are in place before it starts. Fill 0 and x 2 become the begin values.
        auto node = std::make_unique<Engine::Node>("Bar");
        node->SetLocalPosition({2, 0, 0});
        image = node->AddComponent<Engine::Image>();
        image->SetFillAmount(0);
        auto* binder = node->AddComponent<TweenPercentBinder>();
        binder->_percent = Mvvm::Observer(source, "_progress");
        binder->_invert = invert;
        binder->_equation = equation;
        binder->_tweenTypeValues = std::move(values);
        bar = scene.Attach(std::move(node));
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    PercentSource* source = nullptr;
    Engine::Node* bar = nullptr;
    Engine::Image* image = nullptr;
};

struct PercentCase {
    const char* name;
    bool invert;
    EquationEnum equation;
    float percent;
    float expectedFraction;  // of the way from the begin values
};

class PercentDrivesTest : public TweenPercentBinderTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentDrivesTest, EveryValueAppliesTheTweenTypesAtThatFraction) {
    const PercentCase& c = GetParam();
    AddBar(c.invert, c.equation, {Value("Image/Fill", 1), Value("Move/X", 10)});
    // The bar has already moved for 0.25 here. In the linear 0.5 case x must become 2 + 8 * 0.5 =
    // 6; measuring from the current x of 4 would give 7.
    source->_progress->Set(c.percent);
    EXPECT_NEAR(image->FillAmount(), c.expectedFraction, 1e-5f);
    EXPECT_NEAR(bar->LocalPosition().x, 2 + 8 * c.expectedFraction, 1e-4f) << "from the x at start";
}

INSTANTIATE_TEST_SUITE_P(Cases, PercentDrivesTest,
                         ::testing::Values(PercentCase{"Linear", false, EquationEnum::Linear, 0.5f, 0.5f},
                                           PercentCase{"Inverted", true, EquationEnum::Linear, 0.75f, 0.25f},
                                           PercentCase{"Eased", false, EquationEnum::QuadEaseIn, 0.5f, 0.25f},
                                           PercentCase{"Full", false, EquationEnum::Linear, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPercentBinderTest, StartingAppliesTheCurrentValueAtOnce) {
    AddBar(false, EquationEnum::Linear, {Value("Image/Fill", 1)});
    EXPECT_NEAR(image->FillAmount(), 0.25f, 1e-5f);
}

TEST_F(TweenPercentBinderTest, WithoutTweenTypesItDoesNotListen) {
    TweenPercentBinder* binder = AddBar(false, EquationEnum::Linear, {});
    source->_progress->Set(0.5f);
    EXPECT_TRUE(binder->GetTweenerManager().TweenerActions().empty());
    EXPECT_FLOAT_EQ(bar->LocalPosition().x, 2);
}

TEST_F(TweenPercentBinderTest, ADestroyedBinderStopsFollowing) {
    TweenPercentBinder* binder = AddBar(false, EquationEnum::Linear, {Value("Move/X", 10)});
    Engine::DestroyImmediate(binder);
    source->_progress->Set(1);
    // x keeps the 4 reached for 0.25; a binder still listening would have moved it to 10.
    EXPECT_FLOAT_EQ(bar->LocalPosition().x, 2 + 8 * 0.25f);
}

}  // namespace
}  // namespace Framework::Tweens
