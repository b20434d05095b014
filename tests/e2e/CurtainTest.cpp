// The curtain when a place cannot be loaded: the package here has no world
// bundles, so choosing the coloring board stops on the curtain with its way
// back and its retry. The start scene is driven by two authored steps added
// to it: one second after start-up it chooses the coloring board, and half a
// second after each failed load it presses one of the curtain's commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
const fs::path SHARE = fs::path(PLANETS_BINARY_DIR) / "share/planets";
constexpr const char* LOAD_FAILED =
    "[Navigation] The place could not be loaded (Name: World.prefab,  BundleName: worlds/99/world)";

Json Observer(const std::string& component, const std::string& name) {
    return {{"_component", {{"ref", component}}}, {"_observableName", name}};
}

// An authored step: when `observed` turns true, after `delay` seconds, `command` is called.
Json Step(const Json& observed, float delay, const Json& command) {
    return {{"type", "ActionStatesBinder"},
            {"fields",
             {{"ExposedProperties", {"ActionObserver", "Delay"}},
              {"_observers", {observed}},
              {"_casesProperties",
               {{{"Evaluators", {{{"Comparer", "Equal"}, {"States", {1}}}}},
                 {"ActionObserver", {{"_action", command}}},
                 {"Delay", delay}}}}}}};
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

bool Light(Engine::Color32 c) {
    return c.r > 220 && c.g > 210 && c.b > 160;
}
bool Green(Engine::Color32 c) {
    return c.g > c.r + 50 && c.g > c.b + 50;
}

struct CurtainCase {
    const char* name;
    const char* command;  // observable pressed after a failure
    const char* component;
    // Failed loads logged in the run: the first, then one for each retry (one
    // every half second from frame 80 to 200); never one a frame.
    size_t minFailures, maxFailures;
    bool lobbyAtEnd;  // else the curtain with its buttons
};

void PrintTo(const CurtainCase& c, std::ostream* out) {
    *out << c.name;
}

class CurtainTest : public ::testing::TestWithParam<CurtainCase> {
protected:
    void SetUp() override {
        _folder = E2E::MakeTempFolder();
        _content = fs::path(_folder) / "content";
        fs::copy(SHARE, _content, fs::copy_options::recursive);
        fs::remove_all(_content / "AssetBundles/Linux/worlds");
    }
    void TearDown() override { fs::remove_all(_folder); }

    // The shipped start scene with the driving steps on its root.
    std::string DrivenScene(const CurtainCase& c) const {
        std::ifstream file(_content / "scenes/start.json");
        std::stringstream text;
        text << file.rdbuf();
        Json scene = Json::parse(text.str());
        Json& components = scene["root"]["components"];
        components.push_back(
            Step(Observer(".:Main", "_ready"), 1.0f, Observer(".:NavigationVM", "_selectColoringBoard")));
        components.push_back(
            Step(Observer("Places:WorldLoader", "_loadFailed"), 0.5f, Observer(c.component, c.command)));
        fs::path path = fs::path(_folder) / "driven.json";
        std::ofstream(path) << scene.dump();
        return path.string();
    }

    std::string _folder;
    fs::path _content;
};

TEST_P(CurtainTest, AFailedLoadWaitsOnTheCurtainForBackOrRetry) {
    const CurtainCase& c = GetParam();
    std::string waiting = _folder + "/waiting.png", end = _folder + "/end.png";
    auto result =
        E2E::RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "200",
                         "--data", _folder + "/data", "--content", _content.string(), "--scene",
                         DrivenScene(c), "--screenshot", waiting + "@100", "--screenshot", end + "@200"},
                        NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
    const size_t failures = Count(result.output, LOAD_FAILED);
    EXPECT_GE(failures, c.minFailures) << result.output;
    EXPECT_LE(failures, c.maxFailures) << result.output;

    // Pixels of the 1280 × 720 pictures, rows from the top: the rims of the
    // curtain's two discs (back left, retry right of the centre) and the body
    // of the lobby's first planet.
    auto at = [](const Engine::Texture& picture, int x, int y) { return picture.GetPixel(x, 719 - y); };
    auto during = Engine::ImageCodec::DecodeFile(waiting);
    ASSERT_TRUE(during) << during.Error();
    EXPECT_TRUE(Light(at(**during, 527, 300))) << "the way back shows while the load has failed";
    EXPECT_TRUE(Light(at(**during, 753, 300))) << "and so does the retry";
    EXPECT_FALSE(Green(at(**during, 640, 280))) << "the curtain covers the lobby";

    auto after = Engine::ImageCodec::DecodeFile(end);
    ASSERT_TRUE(after) << after.Error();
    EXPECT_EQ(Green(at(**after, 640, 280)), c.lobbyAtEnd) << "the lobby's planet";
    EXPECT_EQ(Light(at(**after, 527, 300)), !c.lobbyAtEnd) << "the curtain's way back";
}

INSTANTIATE_TEST_SUITE_P(Commands, CurtainTest,
                         ::testing::Values(CurtainCase{"Back", "_back", ".:NavigationVM", 1, 1, true},
                                           CurtainCase{"Retry", "_retry", "Places:WorldLoader", 3, 6, false}),
                         [](const ::testing::TestParamInfo<CurtainCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
