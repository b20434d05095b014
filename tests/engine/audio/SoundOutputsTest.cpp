/*
 * Checks which files and settings count as a sound output. Each case builds a small fake machine
 * in a temporary folder, points the device and runtime folders at it and compares the answer with
 * the expected one. A last test covers a system that has no runtime folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundOutputs.h"

using namespace Engine;

namespace {

// One fake machine. The name also becomes the suffix of the test's name, so it must be unique and
// use only letters, digits or underscores.
struct OutputsCase {
    const char* name;
    std::vector<std::string> files;  // below the fake root, made empty
    bool pulseServer;
    bool expected;
};

// GoogleTest calls this to show the parameter in its messages instead of dumping its bytes.
void PrintTo(const OutputsCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundOutputsTest : public testing::TestWithParam<OutputsCase> {
protected:
    SoundOutputsTest()
        : _root(std::filesystem::temp_directory_path() /
                ("sound-outputs-test-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_root / "dev");
        std::filesystem::create_directories(_root / "run");
    }
    ~SoundOutputsTest() override { std::filesystem::remove_all(_root); }

    std::filesystem::path _root;
};

TEST_P(SoundOutputsTest, FindsAServerOrAPlaybackDeviceAndNothingElse) {
    const OutputsCase& c = GetParam();
    for (const std::string& file : c.files) {
        std::filesystem::create_directories((_root / file).parent_path());
        // Ordinary files stand in for device nodes and sockets. ALSA ends the name of a playback
        // device in p and of a capture device in c, so pcmC0D0p counts and pcmC0D0c does not.
        std::ofstream(_root / file).put('\0');
    }
    SoundOutputs outputs;
    outputs.deviceFolder = _root / "dev";
    outputs.runtimeFolder = _root / "run";
    if (c.pulseServer) outputs.pulseServer = "tcp:sound.example:4713";
    EXPECT_EQ(outputs.Any(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SoundOutputsTest,
    testing::Values(OutputsCase{"Nothing", {}, false, false},
                    OutputsCase{"CardControlOnly", {"dev/snd/controlC0", "dev/snd/timer"}, false, false},
                    OutputsCase{"CaptureOnly", {"dev/snd/pcmC0D0c"}, false, false},
                    OutputsCase{"PlaybackDevice", {"dev/snd/controlC0", "dev/snd/pcmC0D0p"}, false, true},
                    OutputsCase{"SecondCardPlayback", {"dev/snd/pcmC1D3p"}, false, true},
                    OutputsCase{"OssDevice", {"dev/dsp"}, false, true},
                    OutputsCase{"PulseSocket", {"run/pulse/native"}, false, true},
                    OutputsCase{"PipeWireSocket", {"run/pipewire-0"}, false, true},
                    OutputsCase{"PulseFolderWithoutSocket", {"run/pulse/pid"}, false, false},
                    OutputsCase{"NamedServer", {}, true, true}),
    [](const testing::TestParamInfo<OutputsCase>& info) { return std::string(info.param.name); });

TEST(SoundOutputsSystemTest, WithoutARuntimeFolderOnlyDevicesAndNamedServersCount) {
    SoundOutputs outputs;
    outputs.deviceFolder = "/nonexistent-device-folder";
    // An empty optional means there is no runtime folder at all, unlike a folder that lacks
    // sockets.
    outputs.runtimeFolder.reset();
    EXPECT_FALSE(outputs.Any());
    // Naming a server is enough on its own, with no device folder to back it.
    outputs.pulseServer = "unix:/run/pulse/native";
    EXPECT_TRUE(outputs.Any());
}

}  // namespace
