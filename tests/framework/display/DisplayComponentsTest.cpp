// The components that apply the screen measurements to interface rectangles.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/core/TickerController.h"
#include "framework/display/RectTransformScreenResize.h"
#include "framework/display/SafeAreaExtender.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/display/ScreenSizeHelperVM.h"
#include "framework/display/SplashScreenResize.h"

namespace {

using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;
using namespace Framework::Display;

// Shared base for the display tests: a camera, a canvas and a measured phone screen. The screen
// helper keeps its state statically, so each test resets it before and after.
class DisplayComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetErrorsOnly(true);
        ScreenSizeHelper::Reset();
        Engine::Node* cameraNode = scene.CreateNode("Camera");
        camera = cameraNode->AddComponent<Engine::Camera>();
        // The orthographic size is half the visible height, so 540 shows 1080 units before a
        // measurement widens the camera.
        camera->SetOrthographicSize(540);
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>();
        // A 1080 × 2400 phone with a 100-pixel notch at the top and 60 pixels of gesture bar.
        Screen::Set(1080, 2400, 480, {0, 60, 1080, 2240});
        // The screen and the camera must both be set before the check, because the check measures
        // one and adapts the other.
        ScreenSizeHelper::SetMainCamera(camera);
        ScreenSizeHelper::CheckIfScreenResized();
    }
    void TearDown() override {
        // The helper, the ticker and the screen outlive a test, so they are cleared here to keep
        // listeners and sizes from reaching the next one.
        ScreenSizeHelper::Reset();
        Framework::TickerController::Clear();
        Screen::Reset();
        Engine::Log::SetErrorsOnly(false);
    }
    // Returns the component on an inactive node, so a test can set its flags before enabling makes
    // them count. The caller has to activate the node.
    template <class C>
    C* AddUnder(Engine::Node* parent, Vector2 size, RectTransform** rect = nullptr) {
        Engine::Node* node = scene.CreateNode("Rect", parent);
        node->SetActive(false);
        auto* r = node->AddComponent<RectTransform>();
        r->SetSize(size);
        if (rect) *rect = r;
        return node->AddComponent<C>();
    }

    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    Engine::Node* canvas = nullptr;
};

// Margins are rounded up: 56.25 becomes 57, 33.75 becomes 34 and the width 607.5 becomes 608. The
// height is exact, 2240 * 0.5625 = 1260.
TEST_F(DisplayComponentsTest, TheMeasuredNotchGivesTheExpectedMargins) {
    // s = 1350 / 2400: 100 pixels are 56.25 units, 60 pixels 33.75.
    EXPECT_EQ(ScreenSizeHelper::SafeArea(), (SafeArea{57, 34, 1260, 0, 0, 608}));
}

// The flags and the parent scale are the input; size and position are the expected result for a
// rectangle that starts at 100 × 200.
struct ResizeCase {
    const char* name;
    bool ignoreSafeArea;
    bool ignoreWidth;
    bool ignoreHeight;
    float parentScale;
    Vector2 size;
    Vector3 position;
};

// The base already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RectTransformScreenResizeTest : public DisplayComponentsTest,
                                      public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(RectTransformScreenResizeTest, SizesTheRootToTheSafeAreaOrTheScreen) {
    const ResizeCase& c = GetParam();
    canvas->SetLocalScale({c.parentScale, c.parentScale, 1});
    RectTransform* rect = nullptr;
    // An ignored dimension must keep its starting value, so the 100 and 200 here reappear in the
    // cases that ignore width or height.
    auto* resize = AddUnder<RectTransformScreenResize>(canvas, {100, 200}, &rect);
    resize->_ignoreSafeArea = c.ignoreSafeArea;
    resize->_ignoreWidth = c.ignoreWidth;
    resize->_ignoreHeight = c.ignoreHeight;
    // Enabling applies the size at once, so no frame is needed before the checks.
    resize->GetNode()->SetActive(true);
    // Sizes and offsets are divided by the parent's scale, so they cover the same area on screen:
    // at 1.25, 608 becomes 486.4, 1260 becomes 1008 and -11 becomes -8.8.
    EXPECT_FLOAT_EQ(rect->Size().x, c.size.x);
    EXPECT_FLOAT_EQ(rect->Size().y, c.size.y);
    EXPECT_FLOAT_EQ(resize->GetNode()->LocalPosition().x, c.position.x);
    EXPECT_FLOAT_EQ(resize->GetNode()->LocalPosition().y, c.position.y);
}

// Centre offset: (0 - 0) / 2 = 0 across, (34 - 57) / 2 = -11.5, truncated to -11.
INSTANTIATE_TEST_SUITE_P(
    Flags, RectTransformScreenResizeTest,
    ::testing::Values(
        ResizeCase{"SafeArea", false, false, false, 1, {608, 1260}, {0, -11, 0}},
        ResizeCase{"SafeAreaWidthOnly", false, false, true, 1, {608, 200}, {0, -11, 0}},
        ResizeCase{"SafeAreaHeightOnly", false, true, false, 1, {100, 1260}, {0, -11, 0}},
        ResizeCase{"WholeScreen", true, false, false, 1, {608, 1350}, {0, 0, 0}},
        ResizeCase{"WholeScreenHeightOnly", true, true, false, 1, {100, 1350}, {0, 0, 0}},
        ResizeCase{"SafeAreaUnderScale", false, false, false, 1.25f, {486.4f, 1008}, {0, -8.8f, 0}},
        ResizeCase{"WholeScreenUnderScale", true, false, false, 1.25f, {486.4f, 1080}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayComponentsTest, ScreenResizeFollowsChangesUntilDestroyed) {
    RectTransform* rect = nullptr;
    auto* resize = AddUnder<RectTransformScreenResize>(canvas, {100, 200}, &rect);
    resize->_ignoreSafeArea = true;
    resize->GetNode()->SetActive(true);
    Screen::Set(1920, 1080);
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(rect->Size(), Vector2(1920, 1080));
    Engine::Node* node = resize->GetNode();
    scene.Destroy(node);
    // Destruction is complete only after this frame; the empty delegate then shows that the
    // component removed its subscription.
    scene.Frame();
    EXPECT_EQ(ScreenSizeHelper::OnResizeDelegate().Count(), 0u);
    Screen::Set(1080, 1920);
    ScreenSizeHelper::CheckIfScreenResized();  // must not reach the destroyed component
}

TEST_F(DisplayComponentsTest, BothResizersApplyAgainWhenTheParentScaleMovesLater) {
    RectTransform* root = nullptr;
    auto* resize = AddUnder<RectTransformScreenResize>(canvas, {100, 200}, &root);
    resize->GetNode()->SetActive(true);
    RectTransform* background = nullptr;
    auto* extender = AddUnder<SafeAreaExtender>(canvas, {0, 0}, &background);
    // Anchored to the parent's corners, the offsets count from its edges, so a positive
    // OffsetMax().y means the rectangle sticks out above the top.
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    extender->_extendTop = true;
    extender->GetNode()->SetActive(true);
    scene.Frame();
    EXPECT_EQ(root->Size(), Vector2(608, 1260));
    EXPECT_FLOAT_EQ(background->OffsetMax().y, 57);
    // The canvas follows the widened camera only after the resize event ran.
    canvas->SetLocalScale({1.25f, 1.25f, 1});
    // No resize event is sent here, so both components have to notice the new scale by themselves
    // during the frame. The top offset goes from 57 to 57 / 1.25 = 45.6.
    scene.Frame();
    EXPECT_FLOAT_EQ(root->Size().x, 486.4f);
    EXPECT_FLOAT_EQ(root->Size().y, 1008);
    EXPECT_FLOAT_EQ(background->OffsetMax().y, 45.6f);
}

TEST_F(DisplayComponentsTest, SafeAreaExtenderMovesOnlyTheFlaggedEdgesOut) {
    // A flagged edge takes the margin in place of its inset: the top goes from -5 to 57 and not to
    // 52. The side margins are 0 on this screen, so flagged sides end flush at 0, while unflagged
    // edges keep their 5 units.
    struct Case {
        bool top, bottom, left, right;
        Vector2 offsetMin, offsetMax;
    };
    // Stretched over its parent with 5-unit insets everywhere.
    const Case cases[] = {
        {true, false, false, false, {5, 5}, {-5, 57}},
        {false, true, false, false, {5, -34}, {-5, -5}},
        {true, true, true, true, {0, -34}, {0, 57}},
        {false, false, false, false, {5, 5}, {-5, -5}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = nullptr;
        auto* extender = AddUnder<SafeAreaExtender>(canvas, {0, 0}, &rect);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({5, 5});
        rect->SetOffsetMax({-5, -5});
        extender->_extendTop = c.top;
        extender->_extendBottom = c.bottom;
        extender->_extendLeft = c.left;
        extender->_extendRight = c.right;
        extender->GetNode()->SetActive(true);
        EXPECT_EQ(rect->OffsetMin(), c.offsetMin);
        EXPECT_EQ(rect->OffsetMax(), c.offsetMax);
    }
}

TEST_F(DisplayComponentsTest, SafeAreaExtenderDividesByTheParentScaleAndFollowsResizes) {
    canvas->SetLocalScale({2, 2, 1});
    RectTransform* rect = nullptr;
    auto* extender = AddUnder<SafeAreaExtender>(canvas, {0, 0}, &rect);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    extender->_extendTop = true;
    extender->GetNode()->SetActive(true);
    // The margin of 57 units is divided by the parent's scale of 2.
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, 28.5f);
    Screen::Set(1080, 2400, 480, {0, 0, 1080, 2300});
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, 28.5f);  // 100 pixels again, now above a bar-less bottom
    Screen::Set(1080, 2400, 480, {0, 0, 1080, 2200});
    ScreenSizeHelper::CheckIfScreenResized();
    // The margin is rounded up before the division: 113 / 2 = 56.5, where the unrounded 112.5
    // would give 56.25.
    EXPECT_FLOAT_EQ(rect->OffsetMax().y, 56.5f);  // 200 pixels: 112.5 units, ceiling 113
}

TEST_F(DisplayComponentsTest, SplashCoversTwiceTheVisibleAreaInEitherOrientation) {
    struct Case {
        float orthographic, aspect;
        Vector2 size;
    };
    // Only the longer direction is doubled. At 16:9 the view is 1920 × 1080 and the cover 3840 ×
    // 1080; in portrait the width stays at 608 and the height is four times the half height, 4 *
    // 540 = 2160 or 4 * 675 = 2700. A square counts as landscape.
    const Case cases[] = {
        {540, 0.5625f, {608, 2160}},  // portrait: c = ceil(607.5)
        {540, 0.45f, {608, 2700}},    // tall portrait: a = 675
        {540, 16.0f / 9, {3840, 1080}},
        {540, 1, {2160, 1080}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplashScreenResize::CoverSize(c.orthographic, c.aspect), c.size) << c.aspect;
    }
}

TEST_F(DisplayComponentsTest, SplashIsWhiteSizedAndMeasuresWhenItStartsAndEnds) {
    // Undoes the measurement made in SetUp, so the height reads 0 until the splash takes its own.
    ScreenSizeHelper::Reset();
    camera->SetOrthographicSize(540);  // as before any measurement widened it
    Engine::Node* node = scene.CreateNode("Splash", canvas);
    node->SetActive(false);
    auto* rect = node->AddComponent<RectTransform>();
    auto* image = node->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    auto* splash = node->AddComponent<SplashScreenResize>();
    splash->_mainCamera = camera;
    node->SetActive(true);
    EXPECT_EQ(image->GetColor(), Engine::Color(1, 1, 1, 1));
    // The fixture's screen is 1080 × 2400, an aspect of 0.45, which is the tall portrait case of
    // CoverSize.
    EXPECT_EQ(rect->Size(), Vector2(608, 2700));
    // Enabling sets only the colour and the size; the measurement waits for the start in the next
    // frame.
    EXPECT_EQ(ScreenSizeHelper::ScreenHeight(), 0);
    scene.Frame();  // starts
    EXPECT_EQ(ScreenSizeHelper::ScreenHeight(), 2400);
    // The screen changes without a check, so the new height of 1080 can be read below only because
    // the splash measures again as it goes away.
    Screen::Set(1920, 1080);
    scene.Destroy(node);
    scene.Frame();
    EXPECT_EQ(ScreenSizeHelper::ScreenHeight(), 1080);
}

TEST_F(DisplayComponentsTest, ViewModelPublishesTheClassOnceAndTheCheck) {
    Engine::Node* node = scene.CreateNode("VM");
    node->SetActive(false);
    auto* vm = node->AddComponent<ScreenSizeHelperVM>();
    // The class is read when the component is enabled, so before that the observable holds NotSet.
    EXPECT_EQ(vm->DeviceSize()->Value(), DeviceSizeEnum::NotSet);
    node->SetActive(true);
    EXPECT_EQ(vm->DeviceSize()->Value(), DeviceSizeEnum::Medium);  // 3.6 × 8 inches at the 300 cap
    // At 160 dots per inch this screen is 2.5 × 3.75 inches, which moves the helper to Small.
    Screen::Set(400, 600, 160);
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(ScreenSizeHelper::DeviceSize(), DeviceSizeEnum::Small);
    EXPECT_EQ(vm->DeviceSize()->Value(), DeviceSizeEnum::Medium);  // taken once

    Screen::Set(600, 400, 160);
    // Checked first because at() throws for a missing key, which would end the test without naming
    // the cause.
    ASSERT_TRUE(vm->Observables()->contains("_checkIfScreenResized"));
    // The map holds observables through their base type; the cast gives null when the entry is not
    // an action without arguments.
    auto* check = dynamic_cast<Framework::Mvvm::ObservableAction<>*>(
        vm->Observables()->at("_checkIfScreenResized").get());
    ASSERT_NE(check, nullptr);
    // The 600 × 400 screen was set without a check, so the helper still holds the portrait one. It
    // can report landscape only if the action ran the measurement.
    check->Invoke();
    EXPECT_TRUE(ScreenSizeHelper::IsLandscape());
}

}  // namespace
