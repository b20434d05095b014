// The sample gallery comes out of the content bundles: from the package by
// default, and from a content server named with --content, whose bundles are
// then kept on the device so that the next start with the same data folder
// asks only for the manifest.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "tools/server/ContentServer.h"

namespace {

using E2E::RunProcess;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
const std::filesystem::path SHARE = std::filesystem::path(PLANETS_BINARY_DIR) / "share/planets";
constexpr const char* CREATED = "[Sample] created Gallery.prefab under Start/Interface";

E2E::ProcessResult RunWithGallery(const std::string& data, const std::string& shot,
                                  const std::string& content) {
    std::vector<std::string> arguments{
        PLANETS_EXECUTABLE, "--headless",       "--fixed-dt",   "0.02", "--frames", "200", "--data", data,
        "--scene",          E2E::SAMPLES_SCENE, "--screenshot", shot};
    if (!content.empty()) {
        arguments.push_back("--content");
        arguments.push_back(content);
    }
    return RunProcess(arguments, NO_DISPLAY);
}

// The gallery sits at the top centre of the 1280 x 720 frame, above the panel:
// its planet (blue) in the middle, on the frame picture, over the dark background,
// and at its left end the ringed planet the content build made green.
void ExpectGalleryShown(const std::string& shot) {
    auto texture = Engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(texture) << texture.Error();
    ASSERT_EQ((*texture)->Width(), 1280);
    // Rows count from the bottom.
    Engine::Color32 planet = (*texture)->GetPixel(640, 720 - 60);
    Engine::Color32 background = (*texture)->GetPixel(300, 720 - 60);
    EXPECT_GT(planet.b, 180) << "planet " << int(planet.r) << "," << int(planet.g) << "," << int(planet.b);
    EXPECT_LT(planet.r, 120);
    EXPECT_LT(background.b, 100) << "the background stays dark";
    Engine::Color32 ringed = (*texture)->GetPixel(460, 720 - 50);
    EXPECT_GT(ringed.g, 160) << "ringed planet " << int(ringed.r) << "," << int(ringed.g) << ","
                             << int(ringed.b);
    EXPECT_LT(ringed.r, 140);
    EXPECT_LT(ringed.b, 120);
}

TEST(BundleGalleryTest, TheGalleryIsCreatedFromThePackagedBundles) {
    std::string data = E2E::MakeTempFolder();
    auto result = RunWithGallery(data, data + "/gallery.png", "");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(CREATED), std::string::npos) << result.output;
    ExpectGalleryShown(data + "/gallery.png");
    std::filesystem::remove_all(data);
}

TEST(BundleGalleryTest, AContentServerServesTheManifestAndBundlesOnceADevice) {
    Tools::ContentServer server(SHARE);
    std::string data = E2E::MakeTempFolder();
    auto first = RunWithGallery(data, data + "/first.png", server.Url("/"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(CREATED), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[Assets] Loading Manifest Remotely at: " +
                                server.Url("/AssetBundles/Linux/Linux")),
              std::string::npos)
        << first.output;
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/Linux"), 1);
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/samples/gallery"), 1);
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/shared/pictures"), 1);
    ExpectGalleryShown(data + "/first.png");

    server.ResetCounts();
    auto second = RunWithGallery(data, data + "/second.png", server.Url("/"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find(CREATED), std::string::npos) << second.output;
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/Linux"), 1)
        << "the manifest is asked for on every start";
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/samples/gallery"), 0);
    EXPECT_EQ(server.RequestCount("/AssetBundles/Linux/shared/pictures"), 0);
    ExpectGalleryShown(data + "/second.png");
    std::filesystem::remove_all(data);
}

}  // namespace
