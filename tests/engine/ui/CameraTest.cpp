/*
 * Pins down how an orthographic camera converts between world, screen and viewport points, which
 * camera counts as the main one, and what Screen reports about a display. The camera tests share a
 * 200 by 100 screen and a camera at (3, 2, -10), and their expected numbers follow from those.
 * Screen is global state, so the tests reset it when they are done.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Error.h"
#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

using UiTest::ExpectNear;

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Set(200, 100);
        Node* node = scene.CreateNode("Main Camera");
        node->SetPosition({3, 2, -10});
        camera = node->AddComponent<Camera>();
    }
    void TearDown() override { Screen::Reset(); }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ShowsHalfItsOrthographicSizeAboveAndBelowTheCentre) {
    // 10 units over 100 pixels: 0.1 units a pixel, 20 units across.
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 0.1f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    ExpectNear(camera->WorldToScreenPoint({3, 2, 0}), {100, 50, 10});
    // The point is 10 units right of the camera and 5 above it, which at 0.1 units a pixel is 100
    // and 50 pixels from the centre (100, 50). The z is the distance in front of the camera: 0 -
    // (-10) = 10.
    ExpectNear(camera->WorldToScreenPoint({13, 7, 0}), {200, 100, 10});
    ExpectNear(camera->WorldToScreenPoint({-7, -3, 5}), {0, 0, 15});
    // Viewport points run from 0 to 1 across the view: 0.5 + 5 / 20 and 0.5 + 2.5 / 10 both give
    // 0.75.
    ExpectNear(camera->WorldToViewportPoint({8, 4.5f, 0}), {0.75f, 0.75f, 10});
    camera->SetOrthographicSize(10);
    // Twice the size halves the offsets from the centre, from 100 and 50 pixels to 50 and 25.
    ExpectNear(camera->WorldToScreenPoint({13, 7, 0}), {150, 75, 10});
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    for (Vector3 screen : {Vector3(0, 0, 10), Vector3(37, 81, 10), Vector3(200, 100, 4)}) {
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
    }
    // The z passed in is a depth from the camera, so 10 lands on world z 0; x is 3 - 100 * 0.1 =
    // -7 and y is 2 + 50 * 0.1 = 7.
    ExpectNear(camera->ScreenToWorldPoint({0, 100, 10}), {-7, 7, 0});
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {3, 2, 0});
}

TEST_F(CameraTest, ATurnedCameraTurnsTheView) {
    camera->GetNode()->SetLocalEulerAngles({0, 0, 90});
    // The camera's right now points up the world's y axis.
    ExpectNear(camera->WorldToScreenPoint({3, 3, 0}), {110, 50, 10});
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheCameraPlaneAndLookForward) {
    Ray ray = camera->ScreenPointToRay({200, 0});
    // The bottom-right pixel corner is 10 units right of the camera and 5 below it, and the origin
    // keeps the camera's own z of -10.
    ExpectNear(ray.origin, {13, -3, -10});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.GetPoint(10), {13, -3, 0});
}

TEST_F(CameraTest, WithoutACameraWorldUnitsAreScreenPixels) {
    ExpectNear(Camera::WorldToScreen(nullptr, {12, 34, 0}), {12, 34, 0});
    ExpectNear(Camera::ScreenToWorld(nullptr, {12, 34}), {12, 34, 0});
    ExpectNear(Camera::WorldToScreen(camera, {3, 2, 0}), {100, 50, 10});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOne) {
    Camera* second = scene.CreateNode("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "re-enabled cameras queue behind";
    // Destroying the node takes its camera out of the queue, so the first camera, enabled again
    // but waiting behind, moves up.
    scene.DestroyImmediate(second->GetNode());
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, OrthographicSizeMustBePositive) {
    EXPECT_THROW(camera->SetOrthographicSize(0), ArgumentError);
    EXPECT_THROW(camera->SetOrthographicSize(-1), ArgumentError);
    // A rejected size must leave the old one in place, here the 5 the camera started with.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
}

TEST(ScreenTest, ReportsTheDisplayAndTheFramePacingAskedFor) {
    DisplayOptions options;
    options.width = 320;
    options.height = 240;
    options.mode = DisplayMode::Headless;
    Display display(options);
    int resizes = 0;
    auto listener = [&](int, int) { ++resizes; };
    Screen::Resized().Add(listener);
    // The first update takes over the display's size and raises Resized once.
    Screen::Update(display);
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 320, 240));
    EXPECT_EQ(Screen::Dpi(), display.Dpi());
    EXPECT_EQ(resizes, 1);
    Screen::Update(display);
    EXPECT_EQ(resizes, 1) << "the same size is no resize";
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::VSyncCount(), 0);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);
    // The listener refers to the local counter and Screen outlives this test, so it has to go
    // before the counter does.
    Screen::Resized().Clear();
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), Screen::DEFAULT_WIDTH);
}

}  // namespace
}  // namespace Engine
