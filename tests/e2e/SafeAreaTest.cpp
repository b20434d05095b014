// A tall phone screen run headless: the measurements land in the log and the
// background reaches into the margins the safe area keeps free.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace {

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

TEST(SafeAreaTest, TallPortraitRunLogsTheMeasurementsAndFillsTheTopMargin) {
    std::string data = E2E::MakeTempFolder();
    std::string shot = data + "/tall.png";
    auto result =
        E2E::RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "10", "--data",
                         data, "--scene", E2E::SAMPLES_SCENE, "--size", "1080x2400", "--screenshot", shot},
                        NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[Resolution] Width: 608, Height: 1350, "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("SafeArea: TopMargin: 22, BottomMargin: 22, Height: 1307, "),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("DeviceSize: Large"), std::string::npos) << result.output;

    auto picture = Engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture) << picture.Error();
    const Engine::Texture& texture = **picture;
    ASSERT_EQ(texture.Width(), 1080);
    ASSERT_EQ(texture.Height(), 2400);
    // 22 units of margin are 39 pixels: sample inside it, at both corners and the middle.
    const Engine::Color32 background{0x20, 0x30, 0x60, 0xFF};
    for (int x : {2, 540, 1077}) {
        EXPECT_EQ(texture.GetPixel(x, 2400 - 10), background) << "top margin at x " << x;
        EXPECT_EQ(texture.GetPixel(x, 10), background) << "bottom margin at x " << x;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
