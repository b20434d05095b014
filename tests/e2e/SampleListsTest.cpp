// The start scene's two sample lists, run headless: the planet names shown
// through a ListBinder stand one under another, and the pooling list's first
// rows fill the top of its scroll view, clipped at its bottom edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace {

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

const Engine::Color32 ENTRY{0xF4, 0xEB, 0xD0, 0xFF};
const Engine::Color32 ROW{0x80, 0xB0, 0xF0, 0xFF};
const Engine::Color32 LIST{0x2C, 0x3A, 0x6A, 0xFF};
const Engine::Color32 BACKGROUND{0x20, 0x30, 0x60, 0xFF};

struct Sample {
    const char* what;
    int x, y;  // pixels of the 1280 × 720 picture, from its top-left corner
    Engine::Color32 color;
};

TEST(SampleListsTest, TheListsShowTheirEntriesInTheStartScene) {
    std::string data = E2E::MakeTempFolder();
    std::string shot = data + "/lists.png";
    auto result =
        E2E::RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "3", "--data",
                         data, "--scene", E2E::SAMPLES_SCENE, "--screenshot", shot + "@2"},
                        NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;

    auto picture = Engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture) << picture.Error();
    const Engine::Texture& texture = **picture;
    ASSERT_EQ(texture.Width(), 1280);
    ASSERT_EQ(texture.Height(), 720);
    // The planet list sits top left, entries 28 pixels tall every 32; the row list
    // bottom right (below).
    const Sample samples[] = {
        {"planet 0", 40, 70, ENTRY},  {"gap 0-1", 40, 87, LIST},
        {"planet 1", 40, 102, ENTRY}, {"planet 2", 40, 134, ENTRY},
        {"planet 3", 40, 166, ENTRY}, {"planet 4", 40, 198, ENTRY},
        {"gap 3-4", 40, 183, LIST},   {"beside the rows", 1022, 640, LIST},
    };
    for (const Sample& sample : samples) {
        // The picture's rows run from the bottom.
        EXPECT_EQ(texture.GetPixel(sample.x, 719 - sample.y), sample.color) << sample.what;
    }
    // The row list scrolls by itself, so its rows are counted down a column of the
    // viewport (607 to 706): whole rows of 33 pixels with the list between them.
    int rows = 0, run = 0;
    for (int y = 607; y < 707; ++y) {
        const Engine::Color32 shown = texture.GetPixel(1060, 719 - y);
        EXPECT_TRUE(shown == ROW || shown == LIST) << "row list at " << y;
        run = shown == ROW ? run + 1 : 0;
        if (run == 30) ++rows;
    }
    EXPECT_GE(rows, 2) << "at least two whole rows show";
    std::filesystem::remove_all(data);
}

}  // namespace
