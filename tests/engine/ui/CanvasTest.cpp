/*
 * Checks how a canvas picks its scale from the screen size, where it lies in the world for each
 * render mode, and that both modes give the same picture. Most placement tests build a canvas
 * through one helper on a 200 by 100 screen, then compare world corners with numbers worked out
 * from the screen or the camera. Changes to the screen or camera are followed by a layout pass
 * before the results are read. Screen is global, so the fixtures reset it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/render/Display.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using UiTest::AddRect;
using UiTest::ExpectNear;

// The scale is screen pixels per canvas unit, and the canvas size is the screen size divided by
// it: 1280 / (2/3) = 1920.
struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float scale;
    Vector2 canvasSize;
};

class CanvasScaleTest : public testing::TestWithParam<ScaleCase> {
protected:
    void TearDown() override { Screen::Reset(); }
};

TEST_P(CanvasScaleTest, TheReferenceResolutionSetsTheScale) {
    const ScaleCase& c = GetParam();
    Screen::Set(c.width, c.height);
    Scene scene;
    auto* canvas = scene.CreateNode("Canvas")->AddComponent<Canvas>();
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    ExpectNear(canvas->CanvasSize(), c.canvasSize, 0.05f);
    // No RectTransform is added by hand here, so this also relies on the node having one once it
    // has a canvas.
    ExpectNear(canvas->GetNode()->GetComponent<RectTransform>()->Size(), c.canvasSize, 0.05f);
}

// A match of 1 follows the height and 0 the width, measured against 1920 by 1080. On 1280 by 960
// the height gives 960 / 1080, so the canvas is 1440 units wide. Halfway, ratios of 2 and 1 blend
// to 2^0.5 * 1^0.5 = 1.414 rather than their mean of 1.5, and 3840 / 1.414 is 2715.29.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaleTest,
    testing::Values(
        ScaleCase{"ReferenceScreen", 1920, 1080, 1, 1, {1920, 1080}},
        ScaleCase{"SmallerWideScreenFollowsTheHeight", 1280, 720, 1, 2.0f / 3, {1920, 1080}},
        ScaleCase{"SquarerScreenStaysTallerAndNarrower", 1280, 960, 1, 960.0f / 1080, {1440, 1080}},
        ScaleCase{"MatchingTheWidth", 1280, 960, 0, 2.0f / 3, {1920, 1440}},
        ScaleCase{"HalfwayBlendsInLogSpace", 3840, 1080, 0.5f, std::sqrt(2.0f), {2715.29f, 763.68f}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

class CanvasPlacementTest : public testing::Test {
protected:
    void SetUp() override { Screen::Set(200, 100); }
    void TearDown() override { Screen::Reset(); }

    // With the 200 by 100 screen the scale is 100 / 200 = 0.5, so sizes given in canvas units
    // halve when they are read as pixels.
    Canvas* MakeCanvas(CanvasRenderMode mode) {
        Node* node = scene.CreateNode("Canvas");
        node->AddComponent<RectTransform>();
        auto* canvas = node->AddComponent<Canvas>();
        canvas->SetReferenceResolution({400, 200});  // two canvas units a pixel
        canvas->SetRenderMode(mode);
        return canvas;
    }

    Scene scene;
};

TEST_F(CanvasPlacementTest, AnOverlayCanvasCoversTheScreenInPixels) {
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceOverlay);
    auto corners = canvas->GetNode()->GetComponent<RectTransform>()->WorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, here and in the tests below.
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {200, 100, 0});
    EXPECT_EQ(canvas->EventCamera(), nullptr);
}

TEST_F(CanvasPlacementTest, ACameraCanvasCoversWhatTheCameraSees) {
    Node* cameraNode = scene.CreateNode("Camera");
    cameraNode->SetPosition({3, 2, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->EventCamera(), camera);
    auto* rect = canvas->GetNode()->GetComponent<RectTransform>();
    auto corners = rect->WorldCorners();
    // The camera sees 20 by 10 units around (3, 2), so the corners are 3 - 10, 2 - 5 and 3 + 10, 2
    // + 5.
    ExpectNear(corners[0].XY(), {-7, -3});
    ExpectNear(corners[2].XY(), {13, 7});
    // A child in the canvas's top-right corner is at the screen's top-right corner.
    RectTransform* badge = AddRect(canvas->GetNode(), "Badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}});
    badge->GetNode()->AddComponent<Image>();
    ExpectNear(camera->WorldToScreenPoint(badge->WorldCorners()[2]).XY(), {200, 100});
    // The badge is 40 by 20 canvas units, or 20 by 10 pixels, and so covers x 180 to 200 and y 90
    // to 100. The ray at (190, 95) falls inside it and the one at (170, 95) misses it to the left.
    ExpectNear(camera->WorldToScreenPoint(badge->WorldCorners()[0]).XY(), {180, 90});
    auto hits = UiRaycaster::RaycastAll(scene, {190, 95});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node, badge->GetNode());
    EXPECT_TRUE(UiRaycaster::RaycastAll(scene, {170, 95}).empty());
    // The canvas follows the camera at the next layout pass.
    cameraNode->SetPosition({0, 0, -10});
    UiSystem::Layout(scene);
    ExpectNear(rect->WorldCorners()[0].XY(), {-10, -5});
}

TEST_F(CanvasPlacementTest, ACameraCanvasWithoutACameraFallsBackToPixels) {
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    ExpectNear(canvas->GetNode()->GetComponent<RectTransform>()->WorldCorners()[2], {200, 100, 0});
}

TEST_F(CanvasPlacementTest, AScreenResizeReachesStretchedRectanglesAtTheLayoutPass) {
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceOverlay);
    // The anchors span the whole canvas, so the last pair is added to the canvas size: the panel
    // is 20 units smaller each way, 10 on each side.
    RectTransform* panel =
        AddRect(canvas->GetNode(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    int resized = 0;
    panel->RectSizeChanged().Add([&] { ++resized; });
    Screen::Set(400, 100);  // twice as wide: the height still sets the scale
    UiSystem::Layout(scene);
    // The scale stays 0.5, so the canvas is now 800 by 200 and the panel 780 by 180. Its top-right
    // corner is 10 units, or 5 pixels, in from (400, 100).
    ExpectNear(panel->Size(), {780, 180});
    EXPECT_EQ(resized, 1);
    ExpectNear(panel->WorldCorners()[2].XY(), {395, 95});
}

TEST_F(CanvasPlacementTest, ANestedCanvasIsNotARootAndLeavesItsRectangleAlone) {
    Canvas* canvas = MakeCanvas(CanvasRenderMode::ScreenSpaceOverlay);
    RectTransform* inner = AddRect(canvas->GetNode(), "Inner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 30}});
    auto* nested = inner->GetNode()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), canvas);
    // Layout fits a root canvas to the screen. Were the nested one treated the same way, its 30 by
    // 30 rectangle would be overwritten here.
    UiSystem::Layout(scene);
    ExpectNear(inner->Size(), {30, 30});
    ExpectNear(inner->AnchoredPosition(), {10, 10});
}

// The same interface drawn through a camera and straight onto pixels.
TEST_F(CanvasPlacementTest, CameraAndOverlayCanvasesDrawTheSamePicture) {
    DisplayOptions options;
    options.width = 200;
    options.height = 100;
    options.mode = DisplayMode::Headless;
    Display display(options);
    auto render = [&](CanvasRenderMode mode) {
        // A scene of its own for each mode keeps the two canvases from being drawn into one frame.
        Scene local;
        Node* cameraNode = local.CreateNode("Camera");
        // An off-centre position and a size other than the default make the camera path prove
        // itself: a canvas that ignored either would land on different pixels.
        cameraNode->SetPosition({-4, 7, -10});
        cameraNode->AddComponent<Camera>()->SetOrthographicSize(3);
        Node* node = local.CreateNode("Canvas");
        node->AddComponent<RectTransform>();
        auto* canvas = node->AddComponent<Canvas>();
        canvas->SetReferenceResolution({400, 200});
        canvas->SetRenderMode(mode);
        AddRect(node, "Left", {{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {60, -40}})
            ->GetNode()
            ->AddComponent<Image>()
            ->SetColor(Color(1, 0, 0, 1));
        AddRect(node, "Dot", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {24, 24}})
            ->GetNode()
            ->AddComponent<Image>()
            ->SetColor(Color(0, 1, 0, 1));
        UiSystem::Layout(local);
        // Both modes draw with the same renderer, so without clearing, the second frame could keep
        // pixels of the first and hide a difference.
        display.GetRenderer().Clear(Color::Black());
        UiSystem::Render(local, display.GetRenderer());
        return display.GetRenderer().ReadFrame();
    };
    auto overlay = render(CanvasRenderMode::ScreenSpaceOverlay);
    auto camera = render(CanvasRenderMode::ScreenSpaceCamera);
    int differing = 0;
    for (size_t i = 0; i < overlay->PixelView().size(); ++i) {
        if (overlay->PixelView()[i] != camera->PixelView()[i]) {
            // Five failures are enough to locate a mismatch; the rest are just counted. The frame
            // is 200 pixels wide, so i % 200 is the column and i / 200 the row.
            if (differing < 5) ADD_FAILURE() << "at " << i % 200 << "," << i / 200;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // These samples rule out two frames that agree because both are blank. "Left" covers pixels 8
    // to 38 across and 10 to 90 up, "Dot" 183 to 195 across and 5 to 17 up, with rows counted from
    // the bottom, and (100, 50) is bare background.
    EXPECT_EQ(overlay->GetPixel(20, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(overlay->GetPixel(190, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(overlay->GetPixel(100, 50), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
