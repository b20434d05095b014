// A slider bound to an observed float, both ways.
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "framework/touch/SliderBinder.h"

namespace TouchTests {
namespace {

using Framework::Touch::SliderBinder;

class SliderBinderTest : public TouchSceneTest {
protected:
    // The slider covers x 50..150. The binder gets its observers before the first frame, and
    // _amount is already 0.25 by then, so start-up has a value to carry over.
    void SetUp() override {
        TouchSceneTest::SetUp();
        Engine::Node* node = AddBox(CanvasNode(), "Slider", {50, 40, 100, 20});
        slider = node->AddComponent<Engine::Slider>();
        binder = node->AddComponent<SliderBinder>();
        binder->_value = Framework::Mvvm::Observer(viewModel, "_amount");
        binder->_onChangeAction = Framework::Mvvm::Observer(viewModel, "_changed");
        viewModel->_amount->Set(0.25f);
    }

    Engine::Slider* slider = nullptr;
    SliderBinder* binder = nullptr;
};

TEST_F(SliderBinderTest, TheObservedValueMovesTheSlider) {
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // A later change reaches the slider during Set itself; no frame runs before the check.
    viewModel->_amount->Set(0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

struct Move {
    const char* name;
    bool writeBack;
    float observedAfter;
};

class SliderMoveTest : public SliderBinderTest, public testing::WithParamInterface<Move> {};

// Presses on the track and checks both directions: whether the observed value follows the slider,
// and that the action receives the new value.
TEST_P(SliderMoveTest, ASliderMoveWritesBackWhenAskedAndAlwaysCallsTheAction) {
    const Move& row = GetParam();
    binder->_writeBackToObservable = row.writeBack;
    Frame();
    // Drops whatever start-up reported, so the size below counts the move alone.
    viewModel->changes.clear();
    // The press is 75 units into a track of 100, hence 0.75 with a small tolerance.
    MouseDown({125, 50});  // three quarters along the track
    EXPECT_NEAR(slider->Value(), 0.75f, 0.02f) << row.name;
    EXPECT_NEAR(viewModel->_amount->Value(), row.observedAfter, 0.02f) << row.name;
    // Exactly one call even when writing back: the observed value's own change notice must not
    // move the slider again and report a second time.
    ASSERT_EQ(viewModel->changes.size(), 1u) << row.name;
    EXPECT_FLOAT_EQ(viewModel->changes[0], slider->Value()) << row.name;
}

// Without writing back the slider stands at 0.75 while the observed value keeps its 0.25.
INSTANTIATE_TEST_SUITE_P(Moves, SliderMoveTest,
                         testing::Values(Move{"writing back", true, 0.75f},
                                         Move{"not writing back", false, 0.25f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SliderBinderTest, WithoutAnObservedValueTheBinderDoesNothing) {
    // The view model has no observable of this name to offer, so the observer stays unresolved.
    // The slider can still be moved, but neither the action nor _amount hears of it.
    binder->_value = Framework::Mvvm::Observer(viewModel, "_missing");
    Frame();
    slider->SetValue(0.9f);
    EXPECT_TRUE(viewModel->changes.empty());
    EXPECT_FLOAT_EQ(viewModel->_amount->Value(), 0.25f);
}

TEST_F(SliderBinderTest, ADestroyedBinderFollowsNeither) {
    Frame();
    // Destroys the binder alone and leaves the slider on its node. Both links have to end with it,
    // so the slider stays at 0.25 and the observed value at 0.6.
    Engine::DestroyImmediate(binder);
    viewModel->_amount->Set(0.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    slider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(viewModel->_amount->Value(), 0.6f);
}

}  // namespace
}  // namespace TouchTests
