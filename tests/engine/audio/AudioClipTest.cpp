/*
 * Loads clips from generated WAV bytes, bundled Ogg bytes and files, then checks the name, format
 * and length they report. Loading returns a result holding either the clip or an error text, so
 * bad input is tested through that text rather than exceptions. All but the last test run with a
 * dummy device open, since loading needs an audio output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "ToneOgg.h"
#include "engine/audio/AudioClip.h"

using namespace Engine;
using namespace AudioTest;

namespace {

struct WavCase {
    const char* label;
    Wave wave;
    int channels;
    int frequency;
    int bitsPerSample;
    double seconds;
};

// Takes the parameter interface alone, because the device fixture already brings the test base
// class.
class AudioClipWavTest : public DummyDeviceTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(AudioClipWavTest, LoadsGeneratedWavBytesWithTheSourceFormatAndLength) {
    const WavCase& wav = GetParam();
    // The samples are generated first, then wrapped as WAV bytes with the same channel count and
    // rate, at the sample size of the case.
    auto bytes = MakeWav(MakeWave(wav.wave, 440, 0.5, wav.seconds, wav.frequency, wav.channels), wav.channels,
                         wav.frequency, wav.bitsPerSample);

    Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(bytes, wav.label);

    ASSERT_TRUE(load.Ok()) << load.Error();
    const AudioClip& clip = *load.Value();
    EXPECT_TRUE(clip.IsLoaded());
    EXPECT_EQ(clip.Name(), wav.label);
    EXPECT_EQ(clip.Channels(), wav.channels);
    // The clip reports the rate of its source, whatever rate the device mixes at.
    EXPECT_EQ(clip.Frequency(), wav.frequency);
    EXPECT_NEAR(clip.Length(), wav.seconds, 0.002);
    // Samples are counted per channel: 0.25 seconds of stereo at 44100 give 11025, not 22050. The
    // tolerance is the same 2 ms as for the length, about 44 samples at 22050.
    EXPECT_NEAR(clip.Samples(), wav.seconds * wav.frequency, wav.frequency * 0.002);
}

// Each label serves as clip name and test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipWavTest,
                         ::testing::Values(WavCase{"sine_mono_22k", Wave::Sine, 1, 22050, 16, 0.5},
                                           WavCase{"square_stereo_44k", Wave::Square, 2, 44100, 16, 0.25},
                                           WavCase{"sine_mono_8bit_11k", Wave::Sine, 1, 11025, 8, 0.4},
                                           WavCase{"square_stereo_48k", Wave::Square, 2, 48000, 16, 0.3}),
                         [](const auto& info) { return std::string(info.param.label); });

class AudioClipTest : public DummyDeviceTest {
protected:
    // Creates the folder but not the file. Each call notes the folder for TearDown; a repeated
    // entry does no harm, as removing an absent folder is not an error.
    std::filesystem::path TempFile(const std::string& name) {
        auto folder =
            std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        _folders.push_back(folder);
        return folder / name;
    }
    void TearDown() override {
        for (const auto& folder : _folders) std::filesystem::remove_all(folder);
    }

private:
    std::vector<std::filesystem::path> _folders;
};

TEST_F(AudioClipTest, LoadsAnOggFileNamedAfterTheFile) {
    auto path = TempFile("tone.ogg");
    {
        // The inner block closes the stream, so all bytes are on disk before the clip is loaded.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(TONE_OGG.data()),
                   static_cast<std::streamsize>(TONE_OGG.size()));
    }

    Result<std::unique_ptr<AudioClip>> load = AudioClip::LoadFile(path.string());

    ASSERT_TRUE(load.Ok()) << load.Error();
    // The name is the file name without folder or extension.
    EXPECT_EQ(load.Value()->Name(), "tone");
    EXPECT_EQ(load.Value()->Channels(), 1);
    EXPECT_EQ(load.Value()->Frequency(), 22050);
    EXPECT_NEAR(load.Value()->Length(), 0.25, 0.002);
}

TEST_F(AudioClipTest, LoadsOggBytesFromMemory) {
    Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(TONE_OGG, "bundled");

    ASSERT_TRUE(load.Ok()) << load.Error();
    EXPECT_EQ(load.Value()->Name(), "bundled");
    EXPECT_NEAR(load.Value()->Length(), 0.25, 0.002);
}

TEST_F(AudioClipTest, RefusesBytesThatAreNoSoundWithAnErrorNamingTheClip) {
    auto wav = MakeWav(MakeWave(Wave::Sine, 440, 0.5, 0.1, 22050, 1), 1, 22050);
    std::vector<uint8_t> noise(2000);
    // A fixed arithmetic pattern instead of random bytes, so each run tests the same input: it
    // starts 0, 138, 25.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    // Cut at 30 bytes, inside the 44 byte header of a plain WAV file, so no samples are reached.
    std::vector<uint8_t> truncatedWav(wav.begin(), wav.begin() + 30);
    std::vector<uint8_t> brokenOgg(TONE_OGG.begin(), TONE_OGG.begin() + 200);
    // A WAV with no samples at all is refused too, rather than loaded as a clip of zero length.
    std::vector<uint8_t> silentWav = MakeWav({}, 1, 22050);
    struct BadCase {
        const char* label;
        std::vector<uint8_t> bytes;
    };
    std::vector<BadCase> cases = {{"empty", {}},
                                  {"noise", noise},
                                  {"truncated_wav", truncatedWav},
                                  {"broken_ogg", brokenOgg},
                                  {"wav_without_samples", silentWav}};

    for (const BadCase& bad : cases) {
        Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(bad.bytes, bad.label);
        EXPECT_FALSE(load.Ok()) << bad.label;
        EXPECT_FALSE(load.Ok()) << bad.label;
        // The quotes are part of the search, so the label must appear as a quoted clip name.
        EXPECT_NE(load.Error().find(std::string("'") + bad.label + "'"), std::string::npos) << load.Error();
    }
}

TEST_F(AudioClipTest, AMissingFileIsAFailureResult) {
    // TempFile has made the folder, so the file itself is the only thing absent. The error still
    // names the clip after it.
    Result<std::unique_ptr<AudioClip>> load = AudioClip::LoadFile(TempFile("absent.wav").string());

    EXPECT_FALSE(load.Ok());
    EXPECT_NE(load.Error().find("'absent'"), std::string::npos) << load.Error();
}

// Uses no fixture, so no device is opened. The bytes are a well-formed WAV, which leaves the
// closed output as the reason for the failure.
TEST(AudioClipWithoutDeviceTest, LoadingFailsWhileNoAudioOutputIsOpen) {
    auto bytes = MakeWav(MakeWave(Wave::Sine, 440, 0.5, 0.1, 22050, 1), 1, 22050);

    Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(bytes, "early");

    EXPECT_FALSE(load.Ok());
    EXPECT_NE(load.Error().find("not open"), std::string::npos) << load.Error();
}

}  // namespace
