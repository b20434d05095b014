// The four word levels as the game loads them, through the asset service, in
// each language: the level comes up with no error line, its voices come from
// the chosen language's bundle only, and the screen shows the word's picture
// and a tile for each of its letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// A start scene that brings up the services and then shows one level bundle's
// "Level.prefab" full screen, loaded the way the navigation loads levels.
std::string LevelScene(int world, int level) {
    return R"({"format": 1,
  "assets": {"Settings": {"type": "Settings", "fields": {"_gameName": "Planets", "_versionCode": 1, "_isLocal": true,
    "_localAssetUrl": "/", "_allInStreamingAssets": true}}},
  "root": {"name": "Words", "components": [
    {"type": "Main", "fields": {"_settings": {"asset": "Settings"}, "_customServices": {"ref": ".:GameCustomServices"},
      "_mainCamera": {"ref": "Main Camera:Camera"}}},
    {"type": "GameCustomServices"},
    {"type": "ExtendedStandaloneInputModule"},
    {"type": "ShowStatesBinder", "fields": {"_observers": [{"_component": {"ref": ".:Main"}, "_observableName": "_ready"}],
      "_casesProperties": [{"Evaluators": [{"Comparer": "Equal", "States": [1]}], "Show": [{"ref": "Interface/Level"}]}]}}],
  "children": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"_orthographicSize": 540}}]},
    {"name": "Interface", "rect": {}, "components": [{"type": "Canvas", "fields": {"_referenceResolution": [1920, 1080]}}],
     "children": [{"name": "Level", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "PrefabAssetSourceBinder", "fields": {"_assetType": "Source",
         "_assetSource": {"assetName": "Level.prefab", "assetBundleName": "worlds/)" +
           std::to_string(world) + "/level" + std::to_string(level) + R"("}}}]}]}]}})";
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool IsTileFace(Engine::Color32 c) {
    return c.r > 245 && c.g > 232 && c.b > 195 && c.b < 225;
}

// Far from the level's ground colour: a part of the word's picture.
bool IsPicture(Engine::Color32 c, Engine::Color32 ground) {
    return std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 120;
}

int Count(const Engine::Texture& shot, int top, int bottom, int left, int right, auto&& test) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += test(shot.GetPixel(x, HEIGHT - 1 - y)) ? 1 : 0;
    }
    return count;
}

struct WordLevel {
    int world;
    int level;
    Engine::Color32 ground;
};

TEST(WordLevelsTest, EachWordLevelComesUpInEitherLanguageWithItsVoicesAndTiles) {
    const WordLevel levels[] = {
        {0, 5, {0xa9, 0xdc, 0x7f, 255}},
        {1, 7, {0x86, 0xcd, 0xf0, 255}},
        {3, 3, {0xf8, 0xcd, 0xea, 255}},
        {3, 7, {0xf8, 0xcd, 0xea, 255}},
    };
    for (const WordLevel& word : levels) {
        for (const std::string language : {"en", "es"}) {
            const std::string other = language == "en" ? "es" : "en";
            const std::string voices = "/AssetBundles/Linux/voices/world" + std::to_string(word.world) + ".";
            SCOPED_TRACE("world " + std::to_string(word.world) + " level " + std::to_string(word.level) +
                         " in " + language);
            const std::string data = E2E::MakeTempFolder();
            WriteText(fs::path(data) / "prefs.json", "{\"language\": \"" + language + "\"}");
            WriteText(fs::path(data) / "words.json", LevelScene(word.world, word.level));
            auto result =
                E2E::RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames",
                                 "200", "--size", "1920x1080", "--data", data, "--scene",
                                 data + "/words.json", "--screenshot", data + "/level.png@190"},
                                NO_DISPLAY);
            ASSERT_EQ(result.exitCode, 0) << result.output;
            EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
            EXPECT_EQ(result.output.find("[exception]"), std::string::npos) << result.output;
            EXPECT_NE(result.output.find(voices + language), std::string::npos) << result.output;
            EXPECT_EQ(result.output.find(voices + other), std::string::npos)
                << "only the chosen language's voices are read\n"
                << result.output;

            auto shot = Engine::ImageCodec::DecodeFile(data + "/level.png");
            ASSERT_TRUE(shot) << shot.Error();
            ASSERT_EQ((*shot)->Width(), WIDTH);
            // The tray below the word holds a 160-pixel tile a letter, three letters at least.
            const int tiles = Count(**shot, 790, 950, 360, 1560, IsTileFace);
            EXPECT_GT(tiles, 3 * 160 * 160 / 2) << "tile face pixels in the tray";
            EXPECT_LT(tiles, 5 * 160 * 160) << "no more than five tiles";
            // The word's picture above the slots.
            EXPECT_GT(Count(**shot, 110, 470, 780, 1140,
                            [&](Engine::Color32 c) { return IsPicture(c, word.ground); }),
                      8000)
                << "the word's picture";
            fs::remove_all(data);
        }
    }
}

}  // namespace
