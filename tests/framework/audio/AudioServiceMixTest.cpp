// The audio service on a real mixer: SDL's disk driver writes the mixed
// output to a file, and the test reads the level of each track back from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "AudioServiceTestSupport.h"
#include "engine/audio/AudioSource.h"

namespace {

using namespace AudioServiceTests;

constexpr double RATE = Engine::AudioDevice::FREQUENCY;
constexpr double TONE_AMPLITUDE = 0.5;
constexpr double HERTZ_A = 440;
constexpr double HERTZ_B = 660;
constexpr float MUSIC_VOLUME = 0.25f;
constexpr float FADE_SECONDS = 1;
constexpr int BUFFER_FRAMES = 1024;
constexpr size_t WINDOW = 441;  // 10 ms
// The mixer's volume has 128 steps.
constexpr double LEVEL_TOLERANCE = 1.0 / 128;

std::filesystem::path MixFile() {
    return std::filesystem::temp_directory_path() /
           ("audio-service-mix-" + std::to_string(::getpid()) + ".raw");
}

Engine::AudioDeviceOptions DiskOptions() {
    Engine::AudioDeviceOptions options;
    options.driver = "disk";
    options.diskOutputFile = MixFile().string();
    options.bufferFrames = BUFFER_FRAMES;
    return options;
}

std::vector<double> ReadLeftChannel(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<double> left;
    int16_t frame[2];
    while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0] / 32768.0);
    return left;
}

// The DFT term of `samples` at `hertz` by the Goertzel recurrence: the sums of
// the samples times cos and times sin of the tone's phase.
std::array<double, 2> Goertzel(const double* samples, size_t count, double hertz) {
    double w = 2 * std::numbers::pi * hertz / RATE;
    double coefficient = 2 * std::cos(w);
    double previous = 0, beforePrevious = 0;
    for (size_t n = 0; n < count; ++n) {
        double current = samples[n] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // y = s[N-1] - e^{-jw} s[N-2], turned back by e^{-jw(N-1)} to the window's start.
    double real = previous - std::cos(w) * beforePrevious;
    double imaginary = std::sin(w) * beforePrevious;
    double turn = -w * static_cast<double>(count - 1);
    double cosSum = real * std::cos(turn) - imaginary * std::sin(turn);
    double sinSum = -(real * std::sin(turn) + imaginary * std::cos(turn));
    return {cosSum, sinSum};
}

// Amplitudes of the two tones in one window. A 10 ms window holds no whole
// number of periods of either tone, so each Goertzel term also picks up some
// of the other tone; solving with the tones' cross sums takes that out.
std::array<double, 2> ToneLevels(const double* samples, size_t count) {
    const double hertz[2] = {HERTZ_A, HERTZ_B};
    std::array<double, 4> projections{};
    for (int tone = 0; tone < 2; ++tone) {
        auto [cosSum, sinSum] = Goertzel(samples, count, hertz[tone]);
        projections[2 * tone] = cosSum;
        projections[2 * tone + 1] = sinSum;
    }
    double gram[4][5] = {};
    for (size_t n = 0; n < count; ++n) {
        double basis[4];
        for (int tone = 0; tone < 2; ++tone) {
            double phase = 2 * std::numbers::pi * hertz[tone] * static_cast<double>(n) / RATE;
            basis[2 * tone] = std::cos(phase);
            basis[2 * tone + 1] = std::sin(phase);
        }
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) gram[i][j] += basis[i] * basis[j];
        }
    }
    for (int i = 0; i < 4; ++i) gram[i][4] = projections[static_cast<size_t>(i)];
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::fabs(gram[row][column]) > std::fabs(gram[pivot][column])) pivot = row;
        }
        std::swap(gram[column], gram[pivot]);
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            double factor = gram[row][column] / gram[column][column];
            for (int k = column; k < 5; ++k) gram[row][k] -= factor * gram[column][k];
        }
    }
    double coefficients[4];
    for (int i = 0; i < 4; ++i) coefficients[i] = gram[i][4] / gram[i][i];
    return {std::hypot(coefficients[0], coefficients[1]) / TONE_AMPLITUDE,
            std::hypot(coefficients[2], coefficients[3]) / TONE_AMPLITUDE};
}

class AudioServiceMixTest : public AudioServiceTest {
public:
    AudioServiceMixTest() : AudioServiceTest(DiskOptions()) {}
    ~AudioServiceMixTest() override {
        // A case left early must not leave the mixer waiting for a step: the
        // service's teardown needs the mixer's lock.
        if (device.Voices()) device.Voices()->SetLockStep(false);
        std::error_code ignored;
        std::filesystem::remove(MixFile(), ignored);
    }

    // Game time follows the mixer, one buffer a step: each step runs at the
    // start of a buffer, with the mixer held, ticks the buffer mixed since the
    // last step and then does `then`, so a change is heard from the buffer it was
    // made on however busy the machine is.
    void Step(const std::function<void()>& then = {}) {
        if (HasFatalFailure()) return;
        bool ran = device.Voices()->RunStep([&] {
            uint64_t now = device.MixedFrames();
            if (started) {
                Framework::TickerController::Tick(
                    static_cast<float>(static_cast<double>(now - lastFrames) / RATE));
            }
            started = true;
            lastFrames = now;
            if (then) then();
        });
        ASSERT_TRUE(ran) << "the mixer stopped advancing";
    }
    void RunFor(double seconds) {
        uint64_t target = lastFrames + static_cast<uint64_t>(seconds * RATE);
        while (lastFrames < target && !HasFatalFailure()) Step();
    }
    void RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool reached = false;
        while (!reached && !HasFatalFailure()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the mixer stopped advancing";
            Step([&] { reached = done(); });
        }
    }

    bool started = false;
    uint64_t lastFrames = 0;
};

TEST_F(AudioServiceMixTest, TheMixedOutputFollowsTheCrossFadeAndTheMusicSwitch) {
    ASSERT_EQ(device.DriverName(), "disk");
    AudioService& audio = NewService();
    audio.SetMusicVolume(MUSIC_VOLUME);
    device.Voices()->SetLockStep(true);

    Engine::AudioSource* music = nullptr;
    Step([&] { music = audio.PlayMusic(trackA.get(), 0, 0); });
    const double startA = static_cast<double>(lastFrames);
    RunFor(0.3);
    Step([&] { audio.PlayMusic(trackB.get(), 0, FADE_SECONDS); });
    const double fadeDown = static_cast<double>(lastFrames);
    RunUntil([&] { return music->Clip() == trackB.get(); });
    const double fadeUp = static_cast<double>(lastFrames);
    RunFor(FADE_SECONDS + 0.4);
    Step([&] { audio.ToggleMusic(); });
    const double musicOff = static_cast<double>(lastFrames);
    RunFor(0.5);
    bool playingUnheard = false;
    Step([&] {
        playingUnheard = music->IsPlaying();  // the track runs on, unheard
        audio.ToggleMusic();
    });
    EXPECT_TRUE(playingUnheard);
    const double musicOn = static_cast<double>(lastFrames);
    RunFor(0.4);
    device.Voices()->SetLockStep(false);
    device.Close();

    // Game time and mixed time agree: the fade-down took its second.
    EXPECT_NEAR(fadeUp - fadeDown, FADE_SECONDS * RATE, BUFFER_FRAMES);

    auto levelA = [&](double frame) {
        if (frame < startA || frame >= fadeUp) return 0.0;
        if (frame < fadeDown) return static_cast<double>(MUSIC_VOLUME);
        return MUSIC_VOLUME * std::max(0.0, 1 - (frame - fadeDown) / (FADE_SECONDS * RATE));
    };
    auto levelB = [&](double frame) {
        if (frame < fadeUp || (frame >= musicOff && frame < musicOn)) return 0.0;
        if (frame >= musicOn) return static_cast<double>(MUSIC_VOLUME);
        return MUSIC_VOLUME * std::min(1.0, (frame - fadeUp) / (FADE_SECONDS * RATE));
    };

    std::vector<double> left = ReadLeftChannel(MixFile());
    ASSERT_GE(static_cast<double>(left.size()), musicOn + 0.3 * RATE);
    size_t checked = 0, skipped = 0;
    for (size_t start = 0; start + WINDOW <= left.size() && start + WINDOW <= musicOn + 0.3 * RATE;
         start += WINDOW) {
        std::array<double, 2> measured = ToneLevels(&left[start], WINDOW);
        // A change lands on some buffer edge within one buffer of its tick:
        // the window may show any level the envelope takes around it.
        double from = static_cast<double>(start) - BUFFER_FRAMES;
        double to = static_cast<double>(start + WINDOW) + BUFFER_FRAMES;
        const std::function<double(double)> envelopes[2] = {levelA, levelB};
        double low[2] = {1, 1}, high[2] = {0, 0};
        bool steps = false;
        for (int tone = 0; tone < 2; ++tone) {
            double previous = envelopes[tone](from);
            for (double frame = from; frame <= to; frame += 16) {
                double level = envelopes[tone](frame);
                low[tone] = std::min(low[tone], level);
                high[tone] = std::max(high[tone], level);
                steps = steps || std::fabs(level - previous) > 2 * LEVEL_TOLERANCE;
                previous = level;
            }
        }
        // Around a start or a switch the sound is not steady within the
        // window, and the two tones cannot be told apart there; the windows on
        // either side show that the step happened within one buffer.
        if (steps) {
            ++skipped;
            continue;
        }
        for (int tone = 0; tone < 2; ++tone) {
            auto index = static_cast<size_t>(tone);
            EXPECT_GE(measured[index], low[tone] - LEVEL_TOLERANCE)
                << "tone " << tone << " at " << static_cast<double>(start) / RATE << " s";
            EXPECT_LE(measured[index], high[tone] + LEVEL_TOLERANCE)
                << "tone " << tone << " at " << static_cast<double>(start) / RATE << " s";
        }
        ++checked;
    }
    EXPECT_GT(checked, 300u);
    // Three steps (the start, music off, music on), each within a few windows.
    EXPECT_LE(skipped, 3 * ((2 * BUFFER_FRAMES + WINDOW) / WINDOW + 2));
}

}  // namespace
