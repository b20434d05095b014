/*
 * Checks how ScreenSizeHelper turns a simulated screen into a camera framing, visible sizes, safe
 * margins and a device class. Its state is static, so the fixture resets it around each test and
 * collects the log lines that carry its tag. A test normally sets the Screen first and then calls
 * Measure, which hands over the camera and runs the check; later screen changes need another
 * CheckIfScreenResized or a tick of the ticker that Init starts. A table of screens covers the
 * formulas and their limits, and the remaining tests cover density, logging, resize delegates,
 * Init and the reset state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "framework/core/TickerController.h"
#include "framework/display/ScreenSizeHelper.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using Framework::Display::DeviceSizeEnum;
using Framework::Display::SafeArea;
using Framework::Display::ScreenSizeHelper;

class ScreenSizeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The helper outlives the fixture, so a measurement or delegate left by an earlier test
        // would change what counts as a resize here.
        ScreenSizeHelper::Reset();
        Engine::Log::SetErrorsOnly(false);
        Engine::Node* node = scene.CreateNode("Camera");
        node->SetLocalPosition({0, 0, -10});
        camera = node->AddComponent<Engine::Camera>();
        subscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
            // rfind with position 0 only matches at the start of the text, so this keeps the
            // helper's own lines and drops other log output.
            if (entry.text.rfind(ScreenSizeHelper::TAG, 0) == 0) lines.push_back(entry.text);
        });
    }
    void TearDown() override {
        ScreenSizeHelper::Reset();
        // Init registers a repeating check, which must not run on into the next test.
        Framework::TickerController::Clear();
        Screen::Reset();
    }
    // Expects Screen::Set to have been called already. The size goes in before SetMainCamera
    // because the helper frames the camera relative to its original size.
    void Measure(float orthographicSize) {
        camera->SetOrthographicSize(orthographicSize);
        ScreenSizeHelper::SetMainCamera(camera);
        ScreenSizeHelper::CheckIfScreenResized();
    }

    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    Engine::LogSubscription subscription;
    std::vector<std::string> lines;
};

struct ScreenCase {
    const char* name;
    int width;
    int height;
    // 0 stands for an unknown density, which is measured as 160.
    float dpi;
    Rect safe;  // zero size: the whole screen
    float orthographicSize;
    // Below the widening threshold the size grows by (9 / 16) / aspect, which keeps the visible
    // width of a 9:16 screen. For 1080 × 2400 the aspect is 0.45, the factor 1.25, and 540 becomes
    // 675.
    float cameraSize;
    // Visible height is twice the camera size and is not rounded; visible width is height ×
    // aspect, rounded up. At 1080 high and 9:16 that is 607.5, so 608.
    float visibleWidth;
    float visibleHeight;
    // Margins and remaining lengths are rounded up separately, so their sum may exceed the visible
    // side. Without a notch a tall screen gives up 1.6 % at each end: 21.6 of 1350 becomes 22, and
    // 1306.8 becomes 1307. With 100 of 2400 pixels cut off at each end, the margin is 56.25, so
    // 57.
    SafeArea area;  // top, bottom, height, left, right, width
    // In the portrait rows the class follows the width in inches: up to 3 is Small, up to 4.3 is
    // Medium, anything wider is Large. Density is capped at 300 first, so 1080 pixels at 480 dpi
    // count as 3.6 inches and give Medium.
    DeviceSizeEnum size;
};

// Rows in pairs pin each limit from both sides. The wide limit is not the reciprocal of the tall
// one: 1 / 0.515 is about 1.9417, yet 1.941 already gets side margins while 1.940 does not.
const ScreenCase SCREENS[] = {
    {"NineBySixteenAtSizeFive",
     1080,
     1920,
     480,
     {},
     5,
     5,
     6,
     10,
     {0, 0, 10, 0, 0, 6},
     DeviceSizeEnum::Medium},
    {"NineBySixteenAt480Dpi",
     1080,
     1920,
     480,
     {},
     540,
     540,
     608,
     1080,
     {0, 0, 1080, 0, 0, 608},
     DeviceSizeEnum::Medium},
    {"NineBySixteenAt250Dpi",
     1080,
     1920,
     250,
     {},
     540,
     540,
     608,
     1080,
     {0, 0, 1080, 0, 0, 608},
     DeviceSizeEnum::Large},
    {"TallPortraitAtSizeFive",
     1080,
     2400,
     0,
     {},
     5,
     6.25f,
     6,
     12.5f,
     {1, 1, 13, 0, 0, 6},
     DeviceSizeEnum::Large},
    {"TallPortraitWithoutNotch",
     1080,
     2400,
     0,
     {},
     540,
     675,
     608,
     1350,
     {22, 22, 1307, 0, 0, 608},
     DeviceSizeEnum::Large},
    {"TallPortraitWithNotch",
     1080,
     2400,
     0,
     {0, 100, 1080, 2200},
     540,
     675,
     608,
     1350,
     {57, 57, 1238, 0, 0, 608},
     DeviceSizeEnum::Large},
    {"WideLandscapeWithoutNotch",
     2400,
     1080,
     0,
     {},
     540,
     540,
     2400,
     1080,
     {0, 0, 1080, 39, 39, 2324},
     DeviceSizeEnum::Large},
    // Aspect 600 / 1070 is the widening threshold itself: the camera stays.
    {"AspectAtThreshold",
     600,
     1070,
     160,
     {},
     540,
     540,
     606,
     1080,
     {0, 0, 1080, 0, 0, 606},
     DeviceSizeEnum::Medium},
    {"AspectJustBelowThreshold",
     599,
     1070,
     160,
     {},
     540,
     542.5918f,
     608,
     1085.1836f,
     {0, 0, 1086, 0, 0, 608},
     DeviceSizeEnum::Medium},
    {"AspectJustAboveThreshold",
     601,
     1070,
     160,
     {},
     540,
     540,
     607,
     1080,
     {0, 0, 1080, 0, 0, 607},
     DeviceSizeEnum::Medium},
    // W / H at and beyond the tall limit 0.515: the edge margins apply at it, not beyond it.
    {"TallLimitApplies",
     515,
     1000,
     160,
     {},
     540,
     589.8058f,
     608,
     1179.6116f,
     {19, 19, 1142, 0, 0, 608},
     DeviceSizeEnum::Medium},
    {"TallLimitPassed",
     516,
     1000,
     160,
     {},
     540,
     588.6628f,
     608,
     1177.3256f,
     {0, 0, 1178, 0, 0, 608},
     DeviceSizeEnum::Medium},
    {"WideLimitApplies",
     1941,
     1000,
     0,
     {},
     540,
     540,
     2097,
     1080,
     {0, 0, 1080, 34, 34, 2030},
     DeviceSizeEnum::Large},
    {"WideLimitNotReached",
     1940,
     1000,
     0,
     {},
     540,
     540,
     2096,
     1080,
     {0, 0, 1080, 0, 0, 2096},
     DeviceSizeEnum::Large},
    {"ExactlyThreeInches", 480, 800, 160, {}, 5, 5, 6, 10, {0, 0, 10, 0, 0, 6}, DeviceSizeEnum::Small},
    {"JustOverThreeInches", 481, 800, 160, {}, 5, 5, 7, 10, {0, 0, 10, 0, 0, 7}, DeviceSizeEnum::Medium},
    {"ExactlyFourPointThreeInches",
     430,
     700,
     100,
     {},
     5,
     5,
     7,
     10,
     {0, 0, 10, 0, 0, 7},
     DeviceSizeEnum::Medium},
    {"JustOverFourPointThreeInches",
     431,
     700,
     100,
     {},
     5,
     5,
     7,
     10,
     {0, 0, 10, 0, 0, 7},
     DeviceSizeEnum::Large},
};

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenSizeHelperScreens : public ScreenSizeHelperTest,
                                public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizeHelperScreens, FramesTheCameraAndMeasuresSizesMarginsAndClass) {
    const ScreenCase& c = GetParam();
    Screen::Set(c.width, c.height, c.dpi, c.safe);
    Measure(c.orthographicSize);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.cameraSize);
    // The camera's distance scales with its size, so a size of 675 instead of 540 moves z from -10
    // to -12.5.
    EXPECT_FLOAT_EQ(camera->GetNode()->LocalPosition().z, -10 * c.cameraSize / c.orthographicSize);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Width(), c.visibleWidth);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Height(), c.visibleHeight);
    const SafeArea& area = ScreenSizeHelper::SafeArea();
    EXPECT_EQ(area, c.area) << area.ToString();
    EXPECT_EQ(ScreenSizeHelper::DeviceSize(), c.size);
    EXPECT_EQ(ScreenSizeHelper::IsLandscape(), c.width > c.height);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::AspectRatio(),
                    static_cast<float>(c.width) / static_cast<float>(c.height));
    EXPECT_EQ(ScreenSizeHelper::ScreenWidth(), c.width);
    EXPECT_EQ(ScreenSizeHelper::ScreenHeight(), c.height);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeHelperScreens, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

struct DensityCase {
    float dpi;
    // Above the cap of 300 the pixel counts are scaled by density / 300, so 1080 at 480 dpi is
    // reported as 1728. The inches come from the unscaled pixels: 1080 / 300 = 3.6.
    int realWidth;
    int realHeight;
    float widthInches;
    float heightInches;
};

TEST_F(ScreenSizeHelperTest, DensityAboveTheCapIsMeasuredAsTheCapAndUnknownAs160) {
    const DensityCase cases[] = {
        {480, 1728, 3072, 3.6f, 6.4f},
        {250, 1080, 1920, 4.32f, 7.68f},
        {300, 1080, 1920, 3.6f, 6.4f},
        {0, 1080, 1920, 6.75f, 12},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The pixel size is the same in each case, so the old measurement is cleared to make the
        // next one start afresh.
        ScreenSizeHelper::Reset();
        Screen::Set(1080, 1920, c.dpi);
        Measure(540);
        EXPECT_EQ(ScreenSizeHelper::RealWidthPixels(), c.realWidth);
        EXPECT_EQ(ScreenSizeHelper::RealHeightPixels(), c.realHeight);
        EXPECT_FLOAT_EQ(ScreenSizeHelper::RealWidthInches(), c.widthInches);
        EXPECT_FLOAT_EQ(ScreenSizeHelper::RealHeightInches(), c.heightInches);
    }
}

TEST_F(ScreenSizeHelperTest, UnknownDensityIsLoggedOnceAndTheLineShowsTheReportedZero) {
    std::vector<std::string> infos;
    auto all = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) { infos.push_back(entry.text); });
    Screen::Set(1080, 1920, 0);
    Measure(540);
    // Swapping the sides forces a second measurement, still at unknown density, which must add a
    // resolution line but no second note.
    Screen::Set(1920, 1080, 0);
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), std::string(ScreenSizeHelper::UNKNOWN_DPI_LINE)), 1);
    ASSERT_EQ(lines.size(), 3u);  // the density note and two resolution lines
    // Index 0 is the density note, so this is the first resolution line. It shows the reported 0,
    // although the inches are worked out with 160.
    EXPECT_NE(lines[1].find(", Screen.dpi: 0, "), std::string::npos) << lines[1];
}

TEST_F(ScreenSizeHelperTest, PrintsTheResolutionLineWithShortestNumbers) {
    Screen::Set(1080, 2400, 0);
    Measure(540);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "[Resolution] Width: 608, Height: 1350, RealWidthPixels: 1080, RealHeightPixels: 2400, "
              "RealWidthInches: 6.75, RealHeightInches: 15, Screen.dpi: 0, AspectRatio: 0.45, SafeArea: "
              "TopMargin: 22, BottomMargin: 22, Height: 1307, RightMargin: 0, LeftMargin: 0, Width: 608, "
              "DeviceSize: Large, ScaledTargetDPI: 300, Screen.height: 2400, Screen.safeArea.height: 2400");
    // An explicit print needs no screen change and adds just the resolution line, without
    // repeating the density note.
    lines.clear();
    ScreenSizeHelper::PrintResolution();
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ScreenSizeHelperTest, NoChangeGivesNoEventAndNoLine) {
    int calls = 0;
    Engine::Delegate<void()> counter([&calls] { ++calls; });
    ScreenSizeHelper::SetResizeDelegate(counter, true);
    Screen::Set(1080, 1920, 480);
    // The first measurement counts as a change, so the delegate has already run once before the
    // unchanged checks begin.
    Measure(540);
    EXPECT_EQ(calls, 1);
    const size_t logged = lines.size();
    ScreenSizeHelper::CheckIfScreenResized();
    Screen::Set(1080, 1920, 480);  // same pixels again
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lines.size(), logged);
    // A new safe rectangle alone counts as a change.
    Screen::Set(1080, 1920, 480, {0, 0, 1080, 1800});
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lines.size(), logged + 1);
}

TEST_F(ScreenSizeHelperTest, ADoubleRegistrationRunsOnceAndRemovalStopsIt) {
    std::vector<int> order;
    Engine::Delegate<void()> first([&order] { order.push_back(1); });
    Engine::Delegate<void()> second([&order] { order.push_back(2); });
    ScreenSizeHelper::SetResizeDelegate(first, true);
    ScreenSizeHelper::SetResizeDelegate(second, true);
    ScreenSizeHelper::SetResizeDelegate(first, true);  // moves to the end, still once
    Screen::Set(800, 600);
    Measure(5);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    // The list is not cleared between the steps, so the last comparison holds both rounds: 2, 1
    // from the first and only 2 after the removal.
    ScreenSizeHelper::SetResizeDelegate(first, false);
    Screen::Set(600, 800);
    ScreenSizeHelper::CheckIfScreenResized();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2}));
}

TEST_F(ScreenSizeHelperTest, InitAsksForPacingKeepsTheScreenAwakeAndChecksEverySecond) {
    // The starting values differ from the ones Init must set, so the checks below cannot pass by
    // chance.
    Screen::SetTargetFrameRate(30);
    Screen::SetVSyncCount(1);
    Screen::SetSleepTimeout(10);
    Screen::Set(1080, 1920, 480);
    camera->SetOrthographicSize(540);
    ScreenSizeHelper::Init(camera);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::VSyncCount(), 0);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);
    EXPECT_EQ(ScreenSizeHelper::MainCamera(), camera);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::DefaultOrthographicSize(), 540);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::DefaultProspectiveSize(), -10);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Height(), 1080);

    Screen::Set(1080, 2400, 480);
    Framework::TickerController::Tick(0.5f);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Height(), 1080);  // not checked yet
    // The ticks add up to 1.1 seconds, which passes the one-second interval for the first time.
    Framework::TickerController::Tick(0.6f);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Height(), 1350);
    // Going back to 9:16 shows that framing starts from the stored defaults and not from the
    // current camera; otherwise the size would stay at the widened 675.
    Screen::Set(1080, 1920, 480);
    Framework::TickerController::Tick(1.0f);
    EXPECT_FLOAT_EQ(ScreenSizeHelper::Height(), 1080);  // repeats, and the camera is restored
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 540);
    EXPECT_FLOAT_EQ(camera->GetNode()->LocalPosition().z, -10);
}

// Relies on SetUp alone: the fixture's camera exists but has not been handed to the helper, so
// MainCamera is still null.
TEST_F(ScreenSizeHelperTest, EveryValueIsZeroBeforeTheFirstMeasurement) {
    EXPECT_EQ(ScreenSizeHelper::DeviceSize(), DeviceSizeEnum::NotSet);
    EXPECT_EQ(ScreenSizeHelper::Width(), 0);
    EXPECT_EQ(ScreenSizeHelper::Height(), 0);
    EXPECT_EQ(ScreenSizeHelper::SafeArea(), SafeArea{});
    EXPECT_EQ(ScreenSizeHelper::MainCamera(), nullptr);
}

TEST(SafeAreaTest, TextFormPutsRightBeforeLeft) {
    // Left (4) comes before right (5) in the initialiser, the reverse of the text, so different
    // values are needed to show a swap.
    SafeArea area{1, 2, 3, 4, 5, 6.5f};
    EXPECT_EQ(area.ToString(),
              "TopMargin: 1, BottomMargin: 2, Height: 3, RightMargin: 5, LeftMargin: 4, Width: 6.5");
}

}  // namespace
