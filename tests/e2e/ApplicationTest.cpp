/*
 * Starts the built program as a child process and judges it from outside, by its exit code, its
 * printed text and the files it leaves. Headless builds the usual command line and NO_DISPLAY the
 * environment, and RunProcess returns the exit code and output that the checks read. Most runs get
 * a new temporary folder as their data folder, so stored preferences do not pass from one test to
 * another; the test removes it at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProcessRunner.h"

namespace {

using E2E::RunProcess;

const std::string EXECUTABLE = PLANETS_EXECUTABLE;

// Puts the program's path and the common options before `extra`. The fixed step of 0.02 s ties
// game time to the frame count, 50 frames to a second, so the tests can expect messages at exact
// frames.
std::vector<std::string> Headless(std::initializer_list<std::string> extra) {
    std::vector<std::string> arguments{EXECUTABLE, "--headless", "--fixed-dt", "0.02"};
    arguments.insert(arguments.end(), extra);
    return arguments;
}

// An empty DISPLAY and SDL's dummy drivers keep the child off the machine's screen and sound
// device.
const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

TEST(ApplicationTest, RunsTheSamplesSceneForTheGivenFramesAndQuitsCleanly) {
    std::string data = E2E::MakeTempFolder();
    std::string shot = data + "/frame.png";
    // The "@50" suffix picks the frame to capture; the file itself is named without it, which is
    // why `shot` is kept apart for the checks below.
    auto result = RunProcess(Headless({"--frames", "100", "--data", data, "--scene", E2E::SAMPLES_SCENE,
                                       "--screenshot", shot + "@50"}),
                             NO_DISPLAY);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Routines ran (a heartbeat each second of game time) and the template was instantiated.
    EXPECT_NE(result.output.find("[Sample] frame loop running 1 at frame 51"), std::string::npos)
        << result.output;
    // The first heartbeat comes at frame 51, after 50 steps of 0.02 s. A second would need frame
    // 101, one more than this run has.
    EXPECT_EQ(result.output.find("frame loop running 2"), std::string::npos)
        << "100 frames are 2 s of game time";
    EXPECT_NE(result.output.find("spawned Start/Orbit/Planet (2)"), std::string::npos) << result.output;
    // Main registers the services one frame after it starts, then raises "_ready".
    EXPECT_NE(result.output.find("Start reads _ready = false at frame 1"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Start reads _ready = true at frame 2"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Application ending after 2 seconds!"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // A size above 100 bytes rules out an empty or barely begun file; the picture's content is not
    // checked here.
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    std::filesystem::remove_all(data);
}

TEST(ApplicationTest, BadStartScenesAndArgumentsExitNonZeroWithTheMessageOnStderr) {
    std::string data = E2E::MakeTempFolder();
    std::string broken = data + "/broken.json";
    // The file is valid JSON with a known format, so the failure comes from the component's type
    // name and not from parsing.
    std::ofstream(broken) << R"({"format": 1, "root": {"components": [{"type": "NoSuchThing"}]}})";
    // Exit code 1 stands for a run that failed on its scene, 2 for arguments that were refused,
    // and 0 for the help text, which is a success.
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {Headless({"--frames", "5", "--data", data, "--scene", data + "/missing.json"}), 1,
         "cannot read the start scene"},
        {Headless({"--frames", "5", "--data", data, "--scene", broken}), 1,
         "unknown component type \"NoSuchThing\""},
        {Headless({"--frames", "zero"}), 2, "--frames expects a number"},
        {Headless({"--bogus"}), 2, "unknown option \"--bogus\""},
        {{EXECUTABLE, "--help"}, 0, "--screenshot FILE[@N]"},
    };
    for (const Case& c : cases) {
        auto result = RunProcess(c.arguments, NO_DISPLAY);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
    std::filesystem::remove_all(data);
}

// Whatever goes wrong at the door, the exit code says so and the output stays a
// few lines.
TEST(ApplicationTest, RunsThatCannotDoWhatWasAskedExitNonZeroWithAShortReason) {
    std::string data = E2E::MakeTempFolder();
    constexpr size_t MAX_OUTPUT = 4096;
    // A row holds one message, so the unwritable screenshot is run twice: once for our own words
    // with the path, once for the system's reason. The row with `data + "@2"` names the folder
    // itself as the picture. The late screenshot is tried with --screenshot both after and before
    // --frames, so the check must not depend on the order of the options.
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {Headless({"--frames", "3", "--data", data, "--screenshot", data + "/missing/shot.png"}), 1,
         "cannot write the screenshot " + data + "/missing/shot.png: "},
        {Headless({"--frames", "3", "--data", data, "--screenshot", data + "/missing/shot.png"}), 1,
         "No such file or directory"},
        {Headless({"--frames", "3", "--data", data, "--screenshot", data + "@2"}), 1, "Is a directory"},
        {Headless({"--frames", "5", "--data", data, "--screenshot", data + "/late.png@6"}), 2,
         "--screenshot frame 6 is beyond the last frame (--frames 5)"},
        {Headless({"--screenshot", data + "/late.png@6", "--frames", "5", "--data", data}), 2,
         "is beyond the last frame"},
        {Headless({"--frames", "3", "--data", data, "--scene", ""}), 2, "--scene needs a non-empty path"},
        {Headless({"--frames", "3", "--data", ""}), 2, "--data needs a non-empty path"},
        {Headless({"--frames", "3", "--data", data, "--content", ""}), 2, "--content needs a non-empty path"},
        {Headless({"--frames", "3", "--data", data, "--log", ""}), 2, "--log needs a non-empty path"},
    };
    for (const Case& c : cases) {
        auto result = RunProcess(c.arguments, NO_DISPLAY);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_LT(result.output.size(), MAX_OUTPUT) << c.message;
    }
    // Frame 6 of 5 is refused with exit code 2, and no picture may be left behind by either of
    // those rows.
    EXPECT_FALSE(std::filesystem::exists(data + "/late.png"));
    std::filesystem::remove_all(data);
}

// No sound device is normal: the start says so once, in our words.
TEST(ApplicationTest, WithoutASoundDeviceTheStartPrintsAtMostOurOneAudioWarning) {
    std::string data = E2E::MakeTempFolder();
    // An empty SDL_AUDIODRIVER leaves the choice to the program, as on a user's machine.
    auto result = RunProcess(Headless({"--frames", "2", "--data", data}),
                             {"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER="});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("ALSA lib"), std::string::npos) << result.output;
    size_t audioLines = 0;
    // Searching on from `at + 1` steps past the match just found; starting at `at` again would
    // find the same one forever.
    for (size_t at = result.output.find("[Audio]"); at != std::string::npos;
         at = result.output.find("[Audio]", at + 1)) {
        ++audioLines;
    }
    // Zero is accepted as well, since a machine with a working sound device has nothing to warn
    // about.
    EXPECT_LE(audioLines, 1u) << result.output;
    std::filesystem::remove_all(data);
}

TEST(ApplicationTest, WithoutADisplayItFallsBackToHeadlessAndSaysSo) {
    std::string data = E2E::MakeTempFolder();
    // The command line is written out here because Headless would add --headless, and the program
    // has to choose that mode by itself.
    auto result = RunProcess({EXECUTABLE, "--frames", "3", "--data", data}, NO_DISPLAY);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("running headless"), std::string::npos) << result.output;
    std::filesystem::remove_all(data);
}

}  // namespace
