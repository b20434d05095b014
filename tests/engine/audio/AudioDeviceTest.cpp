/*
 * Opens the audio device under drivers chosen by name and checks its status, its warnings and the
 * samples it puts out. The mix tests record through the disk driver, let the device go out of
 * scope, then read the raw file back to measure levels and lengths. The start tests steer the
 * choice of output with fake folders and environment variables, which scope helpers put back
 * afterwards. Only one device can be open at a time, so a test ends its device before it opens the
 * next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace AudioTest;

namespace {

// The process id in the name keeps test processes that run at the same time apart. Tests within
// one process use the same path in turn, so each declares its folder before its device: the device
// is then destroyed first and the folder last.
class TempFolder {
public:
    TempFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("audio-device-test-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

AudioDeviceOptions Driver(const std::string& driver) {
    AudioDeviceOptions options;
    options.driver = driver;
    return options;
}

// The left channel of a raw 16-bit stereo file, in -1..1.
std::vector<float> ReadLeftChannel(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<float> left;
    // One frame is a left and a right sample, four bytes. A partial frame at the end fails the
    // read and is dropped. Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5.
    int16_t frame[2];
    while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0] / 32768.0f);
    return left;
}

TEST(AudioDeviceTest, OpensTheMixerOnceAndClosesIt) {
    {
        AudioDevice device(Driver("dummy"));
        EXPECT_EQ(device.Status(), AudioDeviceStatus::Open);
        EXPECT_EQ(device.DriverName(), "dummy");
        EXPECT_EQ(AudioDevice::Current(), &device);
        // The refused second device must leave the first one working, which the checks after
        // Close() rely on.
        EXPECT_THROW(AudioDevice second(Driver("dummy")), InvalidOperationError);

        // Closing by hand gives up the place of the current device while the object still lives;
        // its destructor then runs on a device that is already closed.
        device.Close();

        EXPECT_EQ(device.Status(), AudioDeviceStatus::Closed);
        EXPECT_EQ(AudioDevice::Current(), nullptr);
    }
    AudioDevice reopened(Driver("dummy"));
    EXPECT_EQ(reopened.Status(), AudioDeviceStatus::Open);
}

TEST(AudioDeviceTest, AnOutputThatCannotOpenFallsBackToSilenceWithAWarningAndStillPlays) {
    std::vector<std::string> warnings;
    // Subscribed before the device exists, because the warning comes from its constructor. The
    // list is declared before the subscription so that it outlives the callback that writes to it.
    LogSubscription subscription = Log::Subscribe([&warnings](const LogEntry& entry) {
        if (entry.kind == LogKind::Warning) warnings.push_back(entry.text);
    });

    AudioDevice device(Driver("no-such-driver"));

    EXPECT_EQ(device.Status(), AudioDeviceStatus::Silent);
    // Silent still counts as open: the fallback runs the dummy driver, so callers can play sounds
    // without checking for a real output.
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.DriverName(), "dummy");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[Audio]"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("no-such-driver"), std::string::npos) << warnings[0];
    auto clip = MakeClip("click", Wave::Square, 100, 0.5, 0.2);
    ASSERT_TRUE(clip);
    // Declared after the clip, so the channel is gone before the clip it points to.
    AudioChannel channel;
    channel.SetClip(clip.get());
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
}

// The peak and RMS expected of one stage of the mix, with a letter to spell the order of stages.
// Peaks of two sounds add up, while their RMS values add as squares: the effect at 0.4 over music
// at 0.2 peaks at 0.6, with an RMS of sqrt(0.16 + 0.02), about 0.424.
struct Level {
    char name;
    float peak;
    float rms;
};

// Music at 0.5, then turned down to 0.25 while it plays, then an effect at full
// volume on another channel over it, then the music alone again.
TEST(AudioDeviceMixTest, TheDiskOutputCarriesEachSoundAtItsVolume) {
    TempFolder folder;
    auto output = folder / "mix.raw";
    {
        // The device lives only in this block, so it has shut down before the recording is read.
        AudioDeviceOptions options = Driver("disk");
        options.diskOutputFile = output.string();
        AudioDevice device(options);
        ASSERT_EQ(device.Status(), AudioDeviceStatus::Open);
        ASSERT_EQ(device.DriverName(), "disk");
        auto music = MakeClip("music", Wave::Sine, 440, 0.8, 0.5);
        auto effect = MakeClip("effect", Wave::Square, 100, 0.4, 0.3);
        ASSERT_TRUE(music && effect);

        AudioChannel musicChannel;
        musicChannel.SetClip(music.get());
        // The clip lasts 0.5 s but the music has to sound for more than 1.1 s. Half a second of
        // 440 Hz is 220 whole cycles, so the loop joins without a jump that could disturb the
        // levels.
        musicChannel.SetLoop(true);
        musicChannel.SetVolume(0.5f);
        musicChannel.Play();
        WaitMixed(device, 0.3);
        musicChannel.SetVolume(0.25f);
        WaitMixed(device, 0.3);
        AudioChannel sounds;
        sounds.PlayOneShot(effect.get());
        // The one-shot count falls to zero when the effect has ended, so the wait after this
        // records the music alone.
        ASSERT_TRUE(WaitUntil([&] { return sounds.OneShotCount() == 0; }));
        WaitMixed(device, 0.25);
        ASSERT_TRUE(musicChannel.IsPlaying());
    }

    std::vector<float> left = ReadLeftChannel(output);
    // The stages add up to about 1.15 s, so a recording of a second or less has lost part of the
    // mix.
    ASSERT_GT(left.size(), static_cast<size_t>(AudioDevice::FREQUENCY));
    // 10 ms windows, each named by the level its peak matches.
    const Level levels[] = {{'A', 0.4f, 0.4f / std::sqrt(2.0f)},           // music at 0.5
                            {'B', 0.2f, 0.2f / std::sqrt(2.0f)},           // music at 0.25
                            {'C', 0.6f, std::sqrt(0.4f * 0.4f + 0.02f)}};  // effect over it
    // At 44.1 kHz this is one whole period of the 100 Hz square and over four cycles of the 440 Hz
    // sine, so each full window of steady sound reaches its peak.
    constexpr size_t WINDOW = 441;
    std::vector<char> names;
    for (size_t start = 0; start + WINDOW <= left.size(); start += WINDOW) {
        float peak = 0;
        for (size_t i = start; i < start + WINDOW; ++i) peak = std::max(peak, std::fabs(left[i]));
        // A dot marks near silence and a question mark a peak that fits no level. The levels lie
        // 0.2 apart and the match allows less than 0.05, so at most one fits: 0.43 becomes A, 0.3
        // stays unknown.
        char name = peak < 0.01f ? '.' : '?';
        for (const Level& level : levels) {
            if (std::fabs(peak - level.peak) < 0.05f) name = level.name;
        }
        names.push_back(name);
    }

    // The runs of sound, in order, ignoring silence and the windows where one
    // level turns into the next.
    struct Run {
        char name;
        size_t first;
        size_t count;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < names.size();) {
        size_t end = i;
        while (end < names.size() && names[end] == names[i]) ++end;
        // Fewer than three windows in a row are taken for a transition and dropped.
        if (names[i] != '.' && names[i] != '?' && end - i >= 3) {
            // The same letter again means only dropped windows lay between, so the earlier run is
            // stretched over the gap: a run from 10 to 40 followed by one from 42 to 60 becomes a
            // single run of 50.
            if (!runs.empty() && runs.back().name == names[i]) {
                runs.back().count = end - runs.back().first;
            } else {
                runs.push_back({names[i], i, end - i});
            }
        }
        i = end;
    }
    std::string order;
    for (const Run& run : runs) order += run.name;
    ASSERT_EQ(order, "ABCB") << std::string(names.begin(), names.end());

    // The effect lasts 0.3 s: 30 windows, one more when it straddles two, one
    // less when its first or last few samples meet the music's quiet part.
    EXPECT_NEAR(static_cast<double>(runs[2].count), 30.0, 1.0);
    for (const Run& run : runs) {
        // The search cannot fail, because runs are named only by letters taken from the levels.
        const Level& level = *std::find_if(std::begin(levels), std::end(levels),
                                           [&run](const Level& l) { return l.name == run.name; });
        // The first and last windows are left out, since the level may change inside them. A run
        // has at least three windows, so at least one remains and the division below is never by
        // zero. With first 30 and count 30, windows 31 to 58 are measured, samples 13671 up to
        // 26019.
        size_t from = (run.first + 1) * WINDOW;
        size_t to = (run.first + run.count - 1) * WINDOW;
        double sumSquares = 0;
        float peak = 0;
        for (size_t i = from; i < to; ++i) {
            sumSquares += static_cast<double>(left[i]) * left[i];
            peak = std::max(peak, std::fabs(left[i]));
        }
        double rms = std::sqrt(sumSquares / static_cast<double>(to - from));
        EXPECT_NEAR(rms, level.rms, level.rms * 0.03) << run.name;
        EXPECT_NEAR(peak, level.peak, level.peak * 0.03) << run.name;
    }
}

// A square wave has no zero samples, so the sound's length in the output is
// the count of samples that are not zero.
TEST(AudioDeviceMixTest, ASoundEndsExactlyAtTheEndOfItsClipOrOfItsLastLoop) {
    TempFolder folder;
    auto output = folder / "lengths.raw";
    // 0.1 s at 44.1 kHz.
    constexpr size_t CLIP_FRAMES = 4410;
    {
        AudioDeviceOptions options = Driver("disk");
        options.diskOutputFile = output.string();
        AudioDevice device(options);
        ASSERT_EQ(device.DriverName(), "disk");
        auto tone = MakeClip("tone", Wave::Square, 100, 0.4, 0.1);
        ASSERT_TRUE(tone);

        AudioChannel once;
        once.PlayOneShot(tone.get());
        ASSERT_TRUE(WaitUntil([&] { return once.OneShotCount() == 0; }));
        // This stretch of silence separates the two sounds in the file; without it they would be
        // counted as one run.
        WaitMixed(device, 0.05);
        AudioChannel looping;
        looping.SetClip(tone.get());
        looping.SetLoop(true);
        looping.Play();
        // Long enough for two whole passes of the 0.1 s clip and half of a third, so the loop is
        // switched off in the middle of a pass, which must still play to its end.
        WaitMixed(device, 0.25);
        looping.SetLoop(false);
        ASSERT_TRUE(WaitUntil([&] { return !looping.IsPlaying(); }));
        WaitMixed(device, 0.05);
    }

    std::vector<float> left = ReadLeftChannel(output);
    std::vector<size_t> sounds;  // lengths of the runs of samples that are not zero
    for (size_t i = 0; i < left.size();) {
        size_t end = i;
        while (end < left.size() && left[end] != 0.0f) ++end;
        if (end > i) sounds.push_back(end - i);
        // On a zero sample the inner loop does not move, so the step of at least one keeps the
        // scan going.
        i = std::max(end, i + 1);
    }
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], CLIP_FRAMES);
    // A whole number of clips shows that the sound was neither cut short nor padded when the loop
    // ended.
    EXPECT_EQ(sounds[1] % CLIP_FRAMES, 0u) << sounds[1];
    EXPECT_GE(sounds[1], 2 * CLIP_FRAMES);
}

TEST(AudioDeviceMixTest, TheDiskFileMayBeNamedInTheEnvironment) {
    TempFolder folder;
    auto output = folder / "env.raw";
    const char* previous = std::getenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(previous, nullptr) << "the test names the file through SDL_DISK_AUDIO_FILE alone";
    // The options leave the output file unset, so the name can come only from this variable.
    setenv("SDL_DISK_AUDIO_FILE", output.string().c_str(), 1);
    {
        AudioDevice device(Driver("disk"));
        ASSERT_EQ(device.DriverName(), "disk");
        WaitMixed(device, 0.05);
    }
    unsetenv("SDL_DISK_AUDIO_FILE");

    EXPECT_GT(std::filesystem::file_size(output), 0u);
    // Opening the device must not leave the other spelling set in the process, where it would
    // affect later devices.
    EXPECT_EQ(std::getenv("SDL_DISKAUDIOFILE"), nullptr);
}

// Sets an environment variable for the scope (unset for nullptr).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* previous = std::getenv(name)) _previous = previous;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (_previous) {
            setenv(_name, _previous->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    // Empty when the variable was not set, which is different from being set to an empty string.
    std::optional<std::string> _previous;
};

// Neither folder is created, so a search for sound devices or server sockets finds nothing,
// whatever the machine really has.
AudioDeviceOptions NoSoundOutputs(const TempFolder& folder) {
    AudioDeviceOptions options;
    SoundOutputs outputs;
    outputs.deviceFolder = folder / "dev";
    outputs.runtimeFolder = folder / "run";
    options.outputs = outputs;
    return options;
}

TEST(AudioDeviceStartTest, WithNoSoundOutputAtAllItGoesStraightToSilenceWithOneWarning) {
    TempFolder folder;
    // A driver named in the surrounding environment would be tried first and bypass the search.
    ScopedVariable noDriver("SDL_AUDIODRIVER", nullptr);
    std::vector<std::string> warnings;
    LogSubscription subscription = Log::Subscribe([&warnings](const LogEntry& entry) {
        if (entry.kind == LogKind::Warning) warnings.push_back(entry.text);
    });

    AudioDevice device(NoSoundOutputs(folder));

    EXPECT_EQ(device.Status(), AudioDeviceStatus::Silent);
    EXPECT_EQ(device.DriverName(), "dummy");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[Audio] No sound card or sound server found"), std::string::npos)
        << warnings[0];
    // The silent device must keep mixing in real time; this fails if its frame count stands still.
    WaitMixed(device, 0.02);
}

TEST(AudioDeviceStartTest, ADriverNamedInTheEnvironmentOrTheOptionsIsTriedWhateverTheMachineHas) {
    TempFolder folder;
    {
        ScopedVariable dummy("SDL_AUDIODRIVER", "dummy");
        AudioDevice device(NoSoundOutputs(folder));
        // Open rather than Silent: the dummy driver was asked for here, so it is no fallback.
        EXPECT_EQ(device.Status(), AudioDeviceStatus::Open);
    }
    ScopedVariable noDriver("SDL_AUDIODRIVER", nullptr);
    AudioDeviceOptions options = NoSoundOutputs(folder);
    options.driver = "dummy";
    AudioDevice device(options);
    EXPECT_EQ(device.Status(), AudioDeviceStatus::Open);
}

// Reads what the code under test writes to the process's stderr.
class CapturedStderr {
public:
    CapturedStderr() : _file(std::tmpfile()) {
        // Text still buffered belongs to the real stderr and is flushed before the switch. The
        // switch is made on the descriptor itself, so it also catches C libraries that write
        // without going through this program's streams.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(_file), STDERR_FILENO);
    }
    ~CapturedStderr() {
        Restore();
        std::fclose(_file);
    }
    // Ends the capture first, so anything written to stderr afterwards is not included. A second
    // call returns the same text.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(_file);
        for (int c; (c = std::fgetc(_file)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    void Restore() {
        if (_saved < 0) return;
        // Pushes buffered text into the capture file while the descriptor still points there.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        // Marks the descriptor as restored, so the destructor's call after Text() does nothing.
        _saved = -1;
    }
    std::FILE* _file;
    int _saved = -1;
};

// Without a card ALSA explains each failed configuration step on stderr itself;
// only our warning may reach the user.
TEST(AudioDeviceStartTest, AnAlsaOutputThatFailsPrintsNoLinesOfAlsasOwn) {
    CapturedStderr captured;
    {
        AudioDevice device(Driver("alsa"));
        // Holds whether ALSA opens or the device falls back to silence, so the test runs on
        // machines with and without a card.
        EXPECT_TRUE(device.IsOpen());
    }
    const std::string text = captured.Text();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

}  // namespace
