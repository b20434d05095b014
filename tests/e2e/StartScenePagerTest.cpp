// The start scene's pager turns a page every two seconds: its reporter logs
// each new page, and a fixed frame step makes the run repeatable. Its pages are
// made from a list, and the page in the centre of the view stands larger than
// the neighbours peeking in at either side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace {

using E2E::RunProcess;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
const std::string PAGE_LINE = "[Sample] Start/Interface/Panel/Pager reads _page = ";

TEST(StartScenePagerTest, HeadlessAtAFixedStepThePagerLogsPagesOneTwoAndThreeInOrder) {
    std::string data = E2E::MakeTempFolder();
    auto result = RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "400",
                              "--data", data, "--scene", E2E::SAMPLES_SCENE},
                             NO_DISPLAY);
    std::filesystem::remove_all(data);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    std::vector<int> pages;
    for (size_t at = result.output.find(PAGE_LINE); at != std::string::npos;
         at = result.output.find(PAGE_LINE, at + 1)) {
        pages.push_back(std::stoi(result.output.substr(at + PAGE_LINE.size())));
    }
    // Page 0 when the pager starts, then one page per beat of its metronome.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3})) << result.output;
}

// Units of the 1920 × 1080 scene to pixels of the 1280 × 720 picture.
int Pixels(double units) {
    return static_cast<int>(units * 720 / 1080);
}

bool Near(Engine::Color32 a, Engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24;
}

// The height in pixels of the page crossing column x at the view's middle row: the
// run of pixels of the colour found there, counted from the picture's top.
int PageHeightAt(const Engine::Texture& picture, int x, int middle) {
    auto at = [&](int y) { return picture.GetPixel(x, picture.Height() - 1 - y); };
    const Engine::Color32 page = at(middle);
    int top = middle, bottom = middle;
    while (top > 0 && Near(at(top - 1), page)) --top;
    while (bottom + 1 < picture.Height() && Near(at(bottom + 1), page)) ++bottom;
    return bottom - top + 1;
}

TEST(StartScenePagerTest, HeadlessTheCentredPageStandsTallerThanTheNeighboursBesideIt) {
    std::string data = E2E::MakeTempFolder();
    std::string shot = data + "/pager.png";
    // The metronome turns to page 1 at frame 124; by 220 the glide has come to rest.
    auto result = RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "221",
                              "--data", data, "--scene", E2E::SAMPLES_SCENE, "--screenshot", shot + "@220"},
                             NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
    auto decoded = Engine::ImageCodec::DecodeFile(shot);
    std::filesystem::remove_all(data);
    ASSERT_TRUE(decoded) << decoded.Error();
    const Engine::Texture& picture = **decoded;
    ASSERT_EQ(picture.Width(), 1280);
    ASSERT_EQ(picture.Height(), 720);

    // The view spans 1040 to 1340 units across and 500 to 680 down; its pages are
    // 120 units tall, one every 200 units, the centred one (at 1190) scaled by 1.15.
    const int middle = Pixels(590);
    const int centred = PageHeightAt(picture, Pixels(1130), middle);
    const int left = PageHeightAt(picture, Pixels(1050), middle);
    const int right = PageHeightAt(picture, Pixels(1330), middle);
    EXPECT_NEAR(centred, Pixels(120 * 1.15), 3);
    for (int neighbour : {left, right}) {
        EXPECT_NEAR(neighbour, Pixels(120), 3);
        EXPECT_GT(centred, neighbour + 6);
    }
}

}  // namespace
