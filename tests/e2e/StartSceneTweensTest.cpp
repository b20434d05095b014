// The start scene animates its samples with authored tweens: a square travels
// across the panel changing colour, and a bar fills once the spawner's content
// call has started its timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"

namespace {

using E2E::RunProcess;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Points of the 1280 × 720 frame, rows from the top.
struct Point {
    int x, y;
};
// Both points of a pair share a row, so only the distance travelled or filled tells them apart.
constexpr Point SQUARE_START{353, 263};
constexpr Point SQUARE_FAR{926, 263};
constexpr Point BAR_LEFT{340, 566};
constexpr Point BAR_RIGHT{900, 566};

// One run of the program serves every test here: the suite's set-up saves frames 1, 100 and 240 as
// pictures, and the tests only read pixels from them. At 0.0166667 seconds a frame, these fall
// near 0.02, 1.7 and 4 seconds.
class StartSceneTweensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come before the run, since Shot() builds its paths from this folder.
        data = E2E::MakeTempFolder();
        auto result =
            RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "240",
                        "--data", data, "--scene", E2E::SAMPLES_SCENE, "--screenshot", Shot(1) + "@1",
                        "--screenshot", Shot(100) + "@100", "--screenshot", Shot(240) + "@240"},
                       NO_DISPLAY);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    // The pictures are decoded afresh for each pixel, so the folder must outlast the last test.
    static void TearDownTestSuite() { std::filesystem::remove_all(data); }
    static std::string Shot(int frame) { return data + "/frame" + std::to_string(frame) + ".png"; }
    // Picture rows count from the bottom, so row 263 from the top is read at 720 - 1 - 263 = 456.
    // A picture that fails to decode marks the test failed and yields a default colour instead of
    // dereferencing nothing.
    static Engine::Color32 Pixel(int frame, Point point) {
        auto texture = Engine::ImageCodec::DecodeFile(Shot(frame));
        EXPECT_TRUE(texture) << texture.Error();
        if (!texture) return {};
        return (*texture)->GetPixel(point.x, 720 - 1 - point.y);
    }
    static std::string Describe(Engine::Color32 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    static inline std::string data;
};

TEST_F(StartSceneTweensTest, TheSampleSquareTravelsAcrossThePanelTurningBlue) {
    Engine::Color32 atStart = Pixel(1, SQUARE_START);
    EXPECT_GT(atStart.r, 200) << "white at first: " << Describe(atStart);
    EXPECT_GT(atStart.b, 200) << Describe(atStart);
    Engine::Color32 far = Pixel(100, SQUARE_FAR);
    EXPECT_GT(far.b, 200) << "blue at the far end: " << Describe(far);
    // White has high red as well as high blue, so low red is what proves the colour changed.
    EXPECT_LT(far.r, 160) << Describe(far);
    Engine::Color32 left = Pixel(100, SQUARE_START);
    EXPECT_LT(std::abs(int(left.r) - int(left.g)), 30) << "the start is the panel again: " << Describe(left);
}

TEST_F(StartSceneTweensTest, TheTimerBarFillsOnceItsTimerIsStarted) {
    Engine::Color32 before = Pixel(1, BAR_LEFT);
    EXPECT_GT(before.g, 150) << "empty at first: " << Describe(before);
    // Same point as before: green must drop from above 150 to below 100 as the fill covers it.
    Engine::Color32 filled = Pixel(240, BAR_LEFT);
    EXPECT_GT(filled.r, 150) << "red where it filled: " << Describe(filled);
    EXPECT_LT(filled.g, 100) << Describe(filled);
    Engine::Color32 ahead = Pixel(240, BAR_RIGHT);
    EXPECT_GT(ahead.g, 150) << "not yet full: " << Describe(ahead);
}

}  // namespace
