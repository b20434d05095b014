// The real executable, headless and in real time, with SDL's disk driver
// writing what it mixes to a file: the stored switches decide what is heard,
// and what is heard is the shipped clip at its channel's volume. Checks are
// on levels only, found by aligning the output with the clip, so a slow or
// busy machine changes when things happen but not what is measured.
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<double>;

constexpr size_t RATE = Engine::AudioDevice::FREQUENCY;
constexpr size_t BYTES_PER_FRAME = Engine::AudioDevice::CHANNELS * Engine::AudioDevice::BYTES_PER_SAMPLE;
constexpr size_t WINDOW = RATE / 100;  // 10 ms
constexpr double FADE_SECONDS = 1.5;
constexpr double MEASURED_SECONDS = 3;
// The mixer's volume has 128 steps.
constexpr double LEVEL_TOLERANCE = 1.0 / 128;
// Louder than this is sound; 16-bit silence is exactly zero.
constexpr double AUDIBLE = 1e-3;

const fs::path CLIPS = fs::path(PLANETS_BINARY_DIR) / "audio-clips";

Samples LeftChannel(const int16_t* frames, size_t count) {
    Samples left(count);
    for (size_t i = 0; i < count; ++i) left[i] = frames[i * Engine::AudioDevice::CHANNELS] / 32768.0;
    return left;
}

// A clip as the mixer holds it (the same decoder, the same format).
Samples DecodeClip(const fs::path& ogg) {
    auto load = Engine::AudioClip::LoadFile(ogg.string());
    EXPECT_TRUE(load.Ok()) << load.Error();
    if (!load.Ok()) return {};
    Mix_Chunk* chunk = (*load)->Chunk();
    return LeftChannel(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / BYTES_PER_FRAME);
}

Samples ReadOutput(const fs::path& raw) {
    std::ifstream file(raw, std::ios::binary);
    std::vector<int16_t> frames;
    int16_t frame[Engine::AudioDevice::CHANNELS];
    while (file.read(reinterpret_cast<char*>(frame), sizeof frame))
        frames.insert(frames.end(), frame, frame + 2);
    return LeftChannel(frames.data(), frames.size() / Engine::AudioDevice::CHANNELS);
}

std::vector<double> Envelope(const Samples& samples) {
    std::vector<double> envelope(samples.size() / WINDOW);
    for (size_t w = 0; w < envelope.size(); ++w) {
        double sum = 0;
        for (size_t i = w * WINDOW; i < (w + 1) * WINDOW; ++i) sum += samples[i] * samples[i];
        envelope[w] = std::sqrt(sum / WINDOW);
    }
    return envelope;
}

// How `part` lines up with the looping `clip`: the clip sample under part[0]
// and the gain that takes the clip to the part, with the correlation of the
// fit (1: the part is exactly the clip scaled). Coarse by 10 ms envelopes,
// then to the sample.
struct Fit {
    size_t offset = 0;
    double gain = 0;
    double correlation = 0;
};

Fit FitToLoop(const Samples& part, const Samples& clip) {
    auto at = [&](size_t i) { return clip[i % clip.size()]; };
    std::vector<double> partEnvelope = Envelope(part), clipEnvelope = Envelope(clip);
    size_t bestWindow = 0;
    double bestScore = -1;
    for (size_t start = 0; start < clipEnvelope.size(); ++start) {
        double dot = 0, norm = 0;
        for (size_t k = 0; k < partEnvelope.size(); ++k) {
            double c = clipEnvelope[(start + k) % clipEnvelope.size()];
            dot += partEnvelope[k] * c;
            norm += c * c;
        }
        double score = norm > 0 ? dot / std::sqrt(norm) : 0;
        if (score > bestScore) bestScore = score, bestWindow = start;
    }
    Fit best;
    const size_t span = std::min(part.size(), RATE / 2);
    for (size_t shift = 0; shift <= 4 * WINDOW; ++shift) {
        size_t offset = (bestWindow * WINDOW + clip.size() * 2 + shift - 2 * WINDOW) % clip.size();
        double dot = 0, clipNorm = 0, partNorm = 0;
        for (size_t i = 0; i < span; ++i) {
            dot += part[i] * at(offset + i);
            clipNorm += at(offset + i) * at(offset + i);
            partNorm += part[i] * part[i];
        }
        double correlation = clipNorm > 0 && partNorm > 0 ? dot / std::sqrt(clipNorm * partNorm) : 0;
        if (correlation > best.correlation) best = {offset, 0, correlation};
    }
    double dot = 0, clipNorm = 0, partNorm = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        dot += part[i] * at(best.offset + i);
        clipNorm += at(best.offset + i) * at(best.offset + i);
        partNorm += part[i] * part[i];
    }
    best.gain = dot / clipNorm;
    best.correlation = dot / std::sqrt(clipNorm * partNorm);
    return best;
}

size_t FirstAudible(const Samples& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > AUDIBLE) return i;
    }
    return samples.size();
}

struct StoredSwitches {
    const char* name;
    int music;
    int sounds;
    const char* clip;  // what is heard, "" for silence
    double volume;
    bool samples = true;  // the samples scene, else the game's own start with its lobby
};

void PrintTo(const StoredSwitches& c, std::ostream* out) {
    *out << c.name << " (Music " << c.music << ", Sounds " << c.sounds << ")";
}

class LobbyAudioTest : public ::testing::TestWithParam<StoredSwitches> {
protected:
    void SetUp() override {
        // Decoding needs an open mixer in this process too.
        Engine::AudioDeviceOptions options;
        options.driver = "dummy";
        _device = std::make_unique<Engine::AudioDevice>(options);
        _folder = E2E::MakeTempFolder();
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Runs the program in real time until its output holds `seconds` of sound
    // (or a generous time has passed), then asks it to close.
    Samples RunFor(double seconds, bool samples, int& exitCode) {
        fs::path raw = _folder / "mix.raw";
        fs::path log = _folder / "log.txt";
        std::vector<std::string> arguments{PLANETS_EXECUTABLE, "--headless", "--data",
                                           (_folder / "data").string()};
        if (samples) {
            arguments.push_back("--scene");
            arguments.push_back(E2E::SAMPLES_SCENE);
        }
        std::vector<std::string> environment{"DISPLAY=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk",
                                             "SDL_DISKAUDIOFILE=" + raw.string()};
        pid_t child = fork();
        if (child == 0) {
            int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            E2E::ExecInChild(arguments, environment);
        }
        EXPECT_GT(child, 0);
        const uintmax_t wanted = static_cast<uintmax_t>(seconds * RATE) * BYTES_PER_FRAME;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        std::error_code error;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(raw, error) && fs::file_size(raw, error) >= wanted) break;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                ADD_FAILURE() << "the program ended early:\n" << Log();
                exitCode = -1;
                return ReadOutput(raw);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return ReadOutput(raw);
    }

    std::string Log() const {
        std::ifstream file(_folder / "log.txt");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    void StorePreferences(int music, int sounds) {
        fs::create_directories(_folder / "data");
        std::ofstream(_folder / "data" / "prefs.json")
            << "{\n  \"Music\": " << music << ",\n  \"Sounds\": " << sounds << "\n}\n";
    }

    std::unique_ptr<Engine::AudioDevice> _device;
    fs::path _folder;
};

TEST_P(LobbyAudioTest, TheStoredSwitchesDecideWhatIsHeardAndAtWhatLevel) {
    const StoredSwitches& c = GetParam();
    StorePreferences(c.music, c.sounds);
    // Start-up takes a moment before anything plays; the run lasts until a
    // whole measured stretch after the fade is in the file.
    const double seconds = 2 + FADE_SECONDS + 0.5 + MEASURED_SECONDS;
    int exitCode = 0;
    Samples output = RunFor(seconds, c.samples, exitCode);
    EXPECT_EQ(exitCode, 0) << Log();
    ASSERT_GE(output.size(), static_cast<size_t>(seconds * RATE)) << Log();

    size_t start = FirstAudible(output);
    if (std::string(c.clip).empty()) {
        EXPECT_EQ(start, output.size()) << "sound at " << static_cast<double>(start) / RATE << " s\n"
                                        << Log();
        return;
    }
    ASSERT_LT(start, static_cast<size_t>(2 * RATE)) << "nothing heard in the first two seconds\n" << Log();
    Samples clip = DecodeClip(CLIPS / c.clip);
    ASSERT_FALSE(clip.empty());

    // After the fade: the clip itself, at the channel's volume.
    size_t from = start + static_cast<size_t>((FADE_SECONDS + 0.5) * RATE);
    Samples steady(
        output.begin() + static_cast<ptrdiff_t>(from),
        output.begin() + static_cast<ptrdiff_t>(from + static_cast<size_t>(MEASURED_SECONDS * RATE)));
    Fit fit = FitToLoop(steady, clip);
    EXPECT_GT(fit.correlation, 0.99) << c.clip;
    EXPECT_NEAR(fit.gain, c.volume, LEVEL_TOLERANCE) << c.clip;

    // Music fades in: its first half second is well below its steady level
    // over the same part of the clip.
    if (c.music && c.sounds == 0) {
        Samples first(output.begin() + static_cast<ptrdiff_t>(start),
                      output.begin() + static_cast<ptrdiff_t>(start + RATE / 2));
        size_t offset = (fit.offset + clip.size() - (from - start) % clip.size()) % clip.size();
        double dot = 0, norm = 0;
        for (size_t i = 0; i < first.size(); ++i) {
            double reference = clip[(offset + i) % clip.size()];
            dot += first[i] * reference;
            norm += reference * reference;
        }
        EXPECT_LT(dot / norm, c.volume * 0.5) << "no fade-in";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, LobbyAudioTest,
    ::testing::Values(StoredSwitches{"MusicOnly", 1, 0, "music/lobby.ogg", 0.25},
                      StoredSwitches{"MusicOffSoundsOff", 0, 0, "", 0},
                      StoredSwitches{"AmbientOnly", 0, 1, "sounds/ambient.ogg", 0.375},
                      StoredSwitches{"GameStartMusicOnly", 1, 0, "music/lobby.ogg", 0.25, false},
                      StoredSwitches{"GameStartAmbientOnly", 0, 1, "sounds/ambient.ogg", 0.375, false}),
    [](const ::testing::TestParamInfo<StoredSwitches>& info) { return std::string(info.param.name); });

}  // namespace
