// The start scene's Bundles panel and loading spinner, as the player sees them:
// the repository picture and the generated one follow the orbit's laps, and
// the spinner shows while the gallery's bundle is on its way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"
#include "tools/server/ContentServer.h"

namespace {

using E2E::RunProcess;

const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
// The content in the build folder, which the test's own server hands out.
const std::filesystem::path SHARE = std::filesystem::path(PLANETS_BINARY_DIR) / "share/planets";

enum class Shown { Moon, Planet, Star, Orange, Background };

// Lets the checks compare words, so a failure prints "moon" against "planet" instead of two
// numbers.
const char* Name(Shown shown) {
    switch (shown) {
        case Shown::Moon:
            return "moon";
        case Shown::Planet:
            return "planet";
        case Shown::Star:
            return "star";
        case Shown::Orange:
            return "orange";
        case Shown::Background:
            return "background";
    }
    return "?";
}

// The sample pictures are flat colours: a grey moon, a blue planet, a yellow star.
Shown Classify(Engine::Color32 c) {
    // The order matters for the yellows: Star and Orange overlap where green is 171 to 189, and
    // Star wins there. So (255, 180, 50) is a star and (255, 150, 50) is orange. The limits are
    // loose to allow for blending.
    if (c.b > 180 && c.r < 120) return Shown::Planet;
    if (c.r > 200 && c.g > 170 && c.b < 100) return Shown::Star;
    if (c.r > 200 && c.g > 120 && c.g < 190 && c.b < 100) return Shown::Orange;
    if (c.r > 150 && c.g > 150 && c.b > 150) return Shown::Moon;
    return Shown::Background;
}

// Pixels from the top-left corner of the 1280 × 720 frame.
Shown At(const Engine::Texture& shot, int x, int y) {
    // GetPixel counts rows from the bottom, so y is flipped: y = 0 reads row 719 and y = 267 reads
    // row 452.
    return Classify(shot.GetPixel(x, 720 - 1 - y));
}

// Returns null when the file cannot be decoded, with the failure already recorded. Callers must
// check the result before they read pixels. A fatal ASSERT cannot be used here, as it needs a
// function that returns void.
std::unique_ptr<Engine::Texture> Decode(const std::string& file) {
    auto texture = Engine::ImageCodec::DecodeFile(file);
    EXPECT_TRUE(texture) << texture.Error();
    if (!texture) return nullptr;
    EXPECT_EQ((*texture)->Width(), 1280);
    return std::move(*texture);
}

TEST(BundleBindersTest, ScreenshotsAtTwoLapsShowTwoRepositoryPictures) {
    std::string data = E2E::MakeTempFolder();
    // One run takes both pictures, so they show the same orbit at two moments: at 60 frames a
    // second, frame 40 is about 0.7 s in and frame 130 about 2.2 s.
    auto result = RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.0166667", "--frames", "130",
                              "--data", data, "--scene", E2E::SAMPLES_SCENE, "--screenshot",
                              data + "/lap0.png@40", "--screenshot", data + "/lap2.png@130"},
                             NO_DISPLAY);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    struct Shot {
        const char* file;
        Shown repository, generated;
    } shots[] = {{"/lap0.png", Shown::Moon, Shown::Planet}, {"/lap2.png", Shown::Planet, Shown::Star}};
    for (const Shot& shot : shots) {
        // Adds the file's name to any failure in this pass, as both shots share the same checks.
        SCOPED_TRACE(shot.file);
        auto picture = Decode(data + shot.file);
        ASSERT_TRUE(picture);
        EXPECT_STREQ(Name(At(*picture, 1080, 267)), Name(shot.repository))
            << "the sprite repository's picture";
        EXPECT_STREQ(Name(At(*picture, 1200, 267)), Name(shot.generated)) << "the generated source's texture";
    }
    std::filesystem::remove_all(data);
}

// Points on the spinner's ring, right of the panel; the ring is 80 % filled, so
// most of them are orange while it shows.
int SpinnerPoints(const Engine::Texture& shot) {
    int orange = 0;
    for (int i = 0; i < 12; ++i) {
        // Twelve points, 30 degrees apart, on a circle of radius 32 around (1147, 360). Point 0 is
        // (1179, 360) and point 3 is (1147, 392), below the centre because y runs downwards here.
        double angle = i * 3.14159265 / 6;
        int x = 1147 + static_cast<int>(std::lround(32 * std::cos(angle)));
        int y = 360 + static_cast<int>(std::lround(32 * std::sin(angle)));
        orange += At(shot, x, y) == Shown::Orange;
    }
    return orange;
}

TEST(BundleBindersTest, TheSpinnerShowsWhileTheGalleryIsOnItsWayAndGoesOnceItIsThere) {
    Tools::ContentServer server(SHARE);
    std::string data = E2E::MakeTempFolder();
    // Both runs share one data folder, and each captures its last frame, 150, after about 3 s of
    // game time.
    auto run = [&](const std::string& shot) {
        return RunProcess({PLANETS_EXECUTABLE, "--headless", "--fixed-dt", "0.02", "--frames", "150",
                           "--data", data, "--scene", E2E::SAMPLES_SCENE, "--content", server.Url("/"),
                           "--screenshot", data + shot + "@150"},
                          NO_DISPLAY);
    };
    // The fault must be set before the program starts, or the bundle could arrive before the
    // picture is taken.
    server.SetFault("/AssetBundles/Linux/samples/gallery", Tools::ContentFault::Stall);
    auto waiting = run("/waiting.png");
    // A load still waiting must not hold up the exit: the run ends after its frames with code 0.
    EXPECT_EQ(waiting.exitCode, 0) << waiting.output;
    auto during = Decode(data + "/waiting.png");
    ASSERT_TRUE(during);
    // An 80 % ring covers about 9 or 10 of the 12 points; asking for 7 leaves room for points on a
    // blended edge.
    EXPECT_GE(SpinnerPoints(*during), 7) << "the spinner shows while the gallery's bundle does not come";
    EXPECT_EQ(waiting.output.find("[Sample] created Gallery.prefab"), std::string::npos) << waiting.output;

    // The stalled run never received the gallery, so this one has to fetch it from the server, now
    // without the fault.
    server.ClearFaults();
    auto loaded = run("/loaded.png");
    EXPECT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("[Sample] created Gallery.prefab under Start/Interface"), std::string::npos)
        << loaded.output;
    auto after = Decode(data + "/loaded.png");
    ASSERT_TRUE(after);
    EXPECT_EQ(SpinnerPoints(*after), 0) << "no spinner once the gallery is there";
    EXPECT_STREQ(Name(At(*after, 640, 60)), Name(Shown::Planet)) << "the gallery's planet";
    std::filesystem::remove_all(data);
}

}  // namespace
