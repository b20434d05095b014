// The game's own start, run headless: the lobby comes up on its own with the
// planet and the lit dot of the page stored last (the first one on a fresh
// data folder), on a landscape and a tall portrait screen, and nothing logs an
// error on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace {

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

enum class Body { Green, Blue, Orange, Purple, Other };

const char* Name(Body body) {
    switch (body) {
        case Body::Green:
            return "green (garden)";
        case Body::Blue:
            return "blue (ocean)";
        case Body::Orange:
            return "orange (town)";
        case Body::Purple:
            return "purple (party)";
        case Body::Other:
            return "no planet";
    }
    return "?";
}

// The ringed planets' bodies: #6cc24a, #3fa9e0, #f39040, #c46ade.
Body Classify(Engine::Color32 c) {
    if (c.g > c.r + 50 && c.g > c.b + 50) return Body::Green;
    if (c.b > c.r + 80 && c.b > c.g + 20) return Body::Blue;
    if (c.r > c.g + 50 && c.g > c.b + 50) return Body::Orange;
    if (c.r > c.g + 60 && c.b > c.g + 60) return Body::Purple;
    return Body::Other;
}

struct LobbyStart {
    const char* name;
    int storedPage;  // -1: a fresh data folder
    int width, height;
    int bodyX, bodyY;  // a point of the planet's body, pixels from the top-left corner
    Body expected;
    int firstDotX, dotSpacing, dotY;  // the page dots' centres
};

void PrintTo(const LobbyStart& c, std::ostream* out) {
    *out << c.name;
}

class LobbyStartTest : public ::testing::TestWithParam<LobbyStart> {};

TEST_P(LobbyStartTest, TheLobbyShowsThePlanetOfTheStoredPageWithoutAnError) {
    const LobbyStart& c = GetParam();
    std::string data = E2E::MakeTempFolder();
    if (c.storedPage >= 0)
        std::ofstream(data + "/prefs.json") << "{\"LobbyWorldsPage\": " << c.storedPage << "}";
    std::string shot = data + "/lobby.png";
    auto result = E2E::RunProcess(
        {PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "30", "--data", data,
         "--size", std::to_string(c.width) + "x" + std::to_string(c.height), "--screenshot", shot},
        NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("[warning] [Assets]"), std::string::npos) << result.output;

    auto picture = Engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture) << picture.Error();
    const Engine::Texture& texture = **picture;
    ASSERT_EQ(texture.Width(), c.width);
    ASSERT_EQ(texture.Height(), c.height);
    // The picture's rows run from the bottom.
    EXPECT_STREQ(Name(Classify(texture.GetPixel(c.bodyX, c.height - 1 - c.bodyY))), Name(c.expected));
    // The dot of the page shown is the lit one, the others stay dim.
    const int page = c.storedPage < 0 ? 0 : c.storedPage;
    for (int dot = 0; dot < 4; ++dot) {
        Engine::Color32 shown = texture.GetPixel(c.firstDotX + dot * c.dotSpacing, c.height - 1 - c.dotY);
        bool lit = shown.r > 220 && shown.g > 190 && shown.b < 160;
        EXPECT_EQ(lit, dot == page) << "dot " << dot << ": " << int(shown.r) << "," << int(shown.g) << ","
                                    << int(shown.b);
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LobbyStartTest,
    ::testing::Values(LobbyStart{"FreshLandscape", -1, 1280, 720, 640, 280, Body::Green, 572, 45, 667},
                      LobbyStart{"StoredPage1", 1, 1280, 720, 640, 280, Body::Blue, 572, 45, 667},
                      LobbyStart{"StoredPage2", 2, 1280, 720, 640, 280, Body::Orange, 572, 45, 667},
                      LobbyStart{"StoredPage3", 3, 1280, 720, 640, 280, Body::Purple, 572, 45, 667},
                      LobbyStart{"FreshTallPortrait", -1, 1080, 2400, 540, 1100, Body::Green, 426, 76, 2269}),
    [](const ::testing::TestParamInfo<LobbyStart>& info) { return std::string(info.param.name); });

}  // namespace
