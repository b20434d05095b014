// Buttons pressed and released with real pointer events: the press and release
// effects, the click action and sound, and one click at a time.
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/touch/ButtonBinder.h"
#include "framework/tweens/TweenerManager.h"

namespace TouchTests {
namespace {

using Engine::Color;
using Engine::Vector2;
using Framework::Touch::ButtonBinder;
using Framework::Tweens::EquationEnum;

// Two buttons side by side: A at x 10..90, B at x 110..190, y 10..90.
class ButtonBinderTest : public TouchSceneTest {
protected:
    // The base set-up comes first because the canvas and the view model used here belong to it.
    // The ten frames of 0.1 s let the buttons start and keep the first click clear of start-up.
    void SetUp() override {
        TouchSceneTest::SetUp();
        a = AddManager<ButtonBinder>(CanvasNode(), "A", {10, 10, 80, 80}, &aChains);
        b = AddManager<ButtonBinder>(CanvasNode(), "B", {110, 10, 80, 80}, &bChains);
        a->_actionObserver = viewModel->Command("_first");
        b->_actionObserver = viewModel->Command("_second");
        // A alone has a click sound, so a recorded sound in these tests can be traced to A.
        a->_clickAudio = &click;
        Frames(10);
    }
    // The slots of pressed buttons are static and shared by all buttons. A slot still taken after
    // a test would leak into the next one, so every test checks here that releases, cancels and
    // destruction gave theirs back.
    void TearDown() override {
        for (auto& slot : ButtonBinder::PressedButtons()) EXPECT_FALSE(slot) << "a slot left taken";
        TouchSceneTest::TearDown();
    }

    static Color ColorOf(ButtonBinder* button) { return button->GetComponent<Engine::Image>()->GetColor(); }
    static float ScaleOf(ButtonBinder* button) { return button->GetNode()->LocalScale().x; }

    Engine::AudioClip click;
    ButtonBinder* a = nullptr;
    ButtonBinder* b = nullptr;
    ChainRecorder* aChains = nullptr;
    ChainRecorder* bChains = nullptr;
};

// The two flags switch effects off; pressedScale and pressedGrey are what remains visible at the
// end of the press.
struct Effects {
    const char* name;
    bool disableScale;
    bool disableColor;
    float pressedScale;
    float pressedGrey;
};

class ButtonEffectsTest : public ButtonBinderTest, public testing::WithParamInterface<Effects> {};

TEST_P(ButtonEffectsTest, APressDimsAndShrinksTheButtonAndTheReleaseBringsItBack) {
    const Effects& row = GetParam();
    a->_disableScaleOnPress = row.disableScale;
    a->_disableColorOnPress = row.disableColor;
    MouseDown({50, 50});
    Frames(2);  // 0.3 s: the 0.2 s press has ended
    EXPECT_FLOAT_EQ(ScaleOf(a), row.pressedScale) << row.name;
    // The red channel stands for the grey level. Alpha is checked apart from it, since a press
    // darkens the button but must not make it transparent.
    EXPECT_FLOAT_EQ(ColorOf(a).r, row.pressedGrey) << row.name;
    EXPECT_FLOAT_EQ(ColorOf(a).a, 1) << row.name;
    MouseUp({50, 50});
    // Together with the frame of the release this gives the release tween time to finish, so the
    // exact resting values can be compared.
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1) << row.name;
    EXPECT_EQ(ColorOf(a), Color::White()) << row.name;
    // With both effects off there is nothing to animate and no tweener is made; a single active
    // effect is enough to need one.
    EXPECT_EQ(a->Tweener() == nullptr, row.disableScale && row.disableColor) << row.name;
    EXPECT_EQ(viewModel->firstCalls, 1) << "the click acts whatever the effects: " << row.name;
}

// An effect that is switched off keeps its value at 1, so each row shows that one flag leaves the
// other effect alone: colour only gives scale 1 and grey 0.85.
INSTANTIATE_TEST_SUITE_P(Flags, ButtonEffectsTest,
                         testing::Values(Effects{"both effects", false, false, 0.95f, 0.85f},
                                         Effects{"colour only", true, false, 1, 0.85f},
                                         Effects{"scale only", false, true, 0.95f, 1},
                                         Effects{"neither", true, true, 1, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Where the pointer is let go, and the equation, clicks and sounds that should follow.
struct Release {
    const char* name;
    float releaseX;  // the pointer goes down at x 88 and moves here before the release
    EquationEnum equation;
    int clicks;
    size_t sounds;
};

class ButtonReleaseTest : public ButtonBinderTest, public testing::WithParamInterface<Release> {};

TEST_P(ButtonReleaseTest, AValidReleaseSpringsBackClicksAndSoundsACancelledOneEasesBackSilently) {
    const Release& row = GetParam();
    // Two units inside A's right edge at x 90, so that a move can leave the button and also get
    // far from the down point.
    MouseDown({88, 50});
    // With no other button held, the press takes the first slot.
    EXPECT_EQ(ButtonBinder::PressedButtons()[0].Get(), a);
    MouseMove({row.releaseX, 50});
    MouseUp({row.releaseX, 50});
    ASSERT_NE(a->Tweener(), nullptr);
    EXPECT_EQ(a->Tweener()->Equation(), row.equation) << row.name;
    // Both kinds of release last equally long; the equation is what sets them apart.
    EXPECT_FLOAT_EQ(a->Tweener()->DurationInSeconds(), ButtonBinder::RELEASE_SECONDS) << row.name;
    EXPECT_EQ(viewModel->firstCalls, row.clicks) << row.name;
    // Asserted, because the entries at index 0 are read next.
    ASSERT_EQ(audio->sounds.size(), row.sounds) << row.name;
    if (row.sounds > 0) {
        EXPECT_EQ(audio->sounds[0], &click);
        EXPECT_EQ(audio->delays[0], 0);
    }
    // The slot is given back in both cases, as soon as the release has been handled and before the
    // tween ends.
    EXPECT_FALSE(ButtonBinder::PressedButtons()[0]) << row.name;
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1) << row.name;
}

// Moving from 88 to 86 stays on the button, so the release clicks. Moving to 120 leaves it and
// ends 32 units from the down point, which cancels the touch: it eases back without overshoot,
// action or sound.
INSTANTIATE_TEST_SUITE_P(Releases, ButtonReleaseTest,
                         testing::Values(Release{"released on the button", 86,
                                                 EquationEnum::BackEaseOut_Strong, 1, 1},
                                         Release{"dragged away", 120, EquationEnum::CubicEaseOut, 0, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ButtonBinderTest, AValidReleaseStartsTheSpringFromThePressedSize) {
    MouseDown({50, 50});  // released at once: the press tween has hardly begun
    // The release goes straight to the event system instead of through MouseUp, so the scale is
    // read before a further frame can move the spring on.
    pointer.ReleaseMouseButton(Engine::MouseButton::Left, {50, 50});
    system.Process();
    // Only the press frame has passed, so the 0.2 s press tween is still short of its end. The
    // release must set the full pressed size first, or a quick tap would give a weaker spring than
    // a long press.
    EXPECT_FLOAT_EQ(ScaleOf(a), ButtonBinder::PRESSED_SCALE);
    EXPECT_EQ(a->Tweener()->TweenerActions().size(), 3u) << "colour and the two scale axes";
}

// Two fingers hold two buttons at once. The click on B must go through the slots and cancel A, so
// that two buttons never act together.
TEST_F(ButtonBinderTest, PressingTwoButtonsAndReleasingOneClicksOnlyThatOneAndCancelsTheOther) {
    pointer.PressFinger(1, {50, 50});
    pointer.PressFinger(2, {150, 50});
    Frame();
    EXPECT_EQ(a->State(), States::Down);
    EXPECT_EQ(b->State(), States::Down);
    // The slots fill in the order of the presses, A first and then B, although both presses fall
    // into the same frame.
    EXPECT_EQ(ButtonBinder::PressedButtons()[0].Get(), a);
    EXPECT_EQ(ButtonBinder::PressedButtons()[1].Get(), b);
    pointer.ReleaseFinger(2, {150, 50});
    Frame();
    EXPECT_EQ(viewModel->secondCalls, 1);
    EXPECT_EQ(a->State(), States::Idle) << "cancelled by the other's click";
    // Finger 1 is still down when A is cancelled. Its later release finds A idle and must bring
    // neither the action nor the up chain.
    pointer.ReleaseFinger(1, {50, 50});
    Frame();
    EXPECT_EQ(viewModel->firstCalls, 0);
    EXPECT_EQ(aChains->ups, 0);
    EXPECT_TRUE(audio->sounds.empty()) << "the cancelled button's sound does not play";
}

TEST_F(ButtonBinderTest, AHeldButtonDestroyedBeforeAnotherOnesClickLeavesNoSlotBehind) {
    pointer.PressFinger(1, {50, 50});
    Frame();
    // A goes while finger 1 still holds it, so no release will ever reach it to free its slot; its
    // destruction has to do that.
    Engine::DestroyImmediate(a->GetNode());
    Frame();
    for (auto& slot : ButtonBinder::PressedButtons()) EXPECT_FALSE(slot);
    // B's click looks for other pressed buttons to cancel and must not come upon the destroyed A.
    pointer.PressFinger(2, {150, 50});
    Frame();
    pointer.ReleaseFinger(2, {150, 50});
    Frame();
    EXPECT_EQ(viewModel->secondCalls, 1);
    // Lifts the finger that had pressed A; with its button gone the event system still has to get
    // through the release.
    pointer.ReleaseFinger(1, {50, 50});
    Frame();
}

TEST_F(ButtonBinderTest, DisablingAPressedButtonEndsItsTweenAndCancelsThePress) {
    MouseDown({50, 50});
    // The cancel takes effect inside this call: state and slot are checked without another frame.
    a->SetEnabled(false);
    EXPECT_EQ(a->State(), States::Idle);
    EXPECT_FALSE(ButtonBinder::PressedButtons()[0]);
    MouseUp({50, 50});
    EXPECT_EQ(viewModel->firstCalls, 0);
    // Disabling cut the press tween short, so the button may have been left partly shrunk. Once
    // enabled again it must come back to full size.
    a->SetEnabled(true);
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1);
}

TEST_F(ButtonBinderTest, AClickCallsTheUpChainAfterTheAction) {
    Tap({150, 50});
    // B has no sound, and the action and the up chain must still run once each: the missing clip
    // does not hold up the click.
    EXPECT_EQ(bChains->ups, 1);
    EXPECT_EQ(bChains->downs, 1);
    EXPECT_EQ(viewModel->secondCalls, 1);
    EXPECT_TRUE(audio->sounds.empty()) << "B has no click sound";
}

}  // namespace
}  // namespace TouchTests
