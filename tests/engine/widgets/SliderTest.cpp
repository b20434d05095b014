/*
 * Drives a Slider through its setters and through simulated mouse input, and checks the value, the
 * change notifications and the anchors of the fill and the handle. Each test gets a fresh scene
 * from SetUp, and `told` gathers what the listener receives, so the whole history of changes is
 * compared at once. The track is 100 wide from x 50, so over the default range of 0 to 1 a pointer
 * at x gives (x - 50) / 100.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/widgets/Slider.h"

namespace Engine::PointerTest {
namespace {

// A track x 50..150 at y 40..60 with a fill and a handle area filling it.
class SliderTest : public PointerSceneTest {
protected:
    void SetUp() override {
        PointerSceneTest::SetUp();
        Node* node = AddBox(canvas->GetNode(), "Slider", {50, 40, 100, 20});
        slider = node->AddComponent<Slider>();
        fill = AddBox(node, "Fill", {50, 40, 100, 20})->GetComponent<RectTransform>();
        Node* area = AddBox(node, "HandleArea", {50, 40, 100, 20});
        handle = AddBox(area, "Handle", {50, 40, 10, 20})->GetComponent<RectTransform>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged().Add([this](float value) { told.push_back(value); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> told;
};

TEST_F(SliderTest, SettingTheValueClampsItAndTellsOnlyChanges) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(3);
    slider->SetValueWithoutNotify(0.5f);
    // Four calls leave two entries: the repeated 0.25 changes nothing, 3 is clamped to 1, and the
    // last call changes the value silently.
    EXPECT_EQ(told, (std::vector<float>{0.25f, 1}));
    EXPECT_EQ(slider->Value(), 0.5f);
}

TEST_F(SliderTest, WholeNumbersRoundAndANarrowerRangeClampsTheValue) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.4f);
    EXPECT_EQ(slider->Value(), 6);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.6f);
    // The value 6 no longer fits, so it moves to 4 and listeners are told, although SetValue was
    // not called.
    slider->SetMaxValue(4);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(told, (std::vector<float>{6, 4}));
}

TEST_F(SliderTest, TheFillAndTheHandleFollowTheValue) {
    slider->SetValue(0.3f);
    EXPECT_EQ(fill->AnchorMin(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().x, 0.3f);
    // The anchors are mirrored at once, without a new value: 1 - 0.3 = 0.7.
    slider->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.7f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointerAtOnce) {
    MouseDown({75, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    MouseMove({78, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 0.28f) << "no drag threshold for a slider";
    // The pointer is far past the track's end at 150, yet the drag continues and the value stops
    // at 1.
    MouseMove({400, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    MouseUp({400, 50});
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    MouseDown({75, 50});
    MouseUp({75, 50});
    slider->SetInteractable(true);
    // The slider's own flag is on again, so the second press is blocked by the group alone.
    slider->GetNode()->AddComponent<CanvasGroup>()->SetInteractable(false);
    MouseDown({100, 50});
    MouseUp({100, 50});
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace Engine::PointerTest
