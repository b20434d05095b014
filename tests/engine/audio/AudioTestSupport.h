#pragma once
// Sound for the audio tests: WAV files built in memory from generated waves, a
// dummy-driver device per test, and waiting on the mixer's real-time progress.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace AudioTest {

enum class Wave { Sine, Square };

// Interleaved samples in -1..1, the same wave on every channel.
inline std::vector<float> MakeWave(Wave wave, double hertz, double amplitude, double seconds, int frequency,
                                   int channels) {
    auto frames = static_cast<size_t>(std::lround(seconds * frequency));
    std::vector<float> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t frame = 0; frame < frames; ++frame) {
        double phase = static_cast<double>(frame) * hertz / frequency;
        double value = wave == Wave::Sine ? std::sin(2 * std::numbers::pi * phase)
                                          : (phase - std::floor(phase) < 0.5 ? 1.0 : -1.0);
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<float>(amplitude * value));
    }
    return samples;
}

// A PCM RIFF WAVE file of 8-bit (unsigned) or 16-bit samples.
inline std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int channels, int frequency,
                                    int bitsPerSample = 16) {
    std::vector<uint8_t> bytes;
    auto put32 = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    };
    auto put16 = [&bytes](uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    auto text = [&bytes](const char* tag) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
    };
    uint32_t bytesPerSample = static_cast<uint32_t>(bitsPerSample / 8);
    auto dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    bytes.reserve(44 + dataSize);
    text("RIFF");
    put32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(frequency));
    put32(static_cast<uint32_t>(frequency * channels) * bytesPerSample);
    put16(static_cast<uint32_t>(channels) * bytesPerSample);
    put16(static_cast<uint32_t>(bitsPerSample));
    text("data");
    put32(dataSize);
    for (float sample : samples) {
        if (bitsPerSample == 8) {
            bytes.push_back(static_cast<uint8_t>(std::lround(128 + sample * 127)));
        } else {
            put16(static_cast<uint32_t>(static_cast<int16_t>(std::lround(sample * 32767))) & 0xFFFF);
        }
    }
    return bytes;
}

// A clip of a 44.1 kHz stereo wave; fails the test when it does not load.
inline std::unique_ptr<Engine::AudioClip> MakeClip(const std::string& name, Wave wave, double hertz,
                                                   double amplitude, double seconds) {
    auto bytes = MakeWav(MakeWave(wave, hertz, amplitude, seconds, 44100, 2), 2, 44100);
    Engine::Result<std::unique_ptr<Engine::AudioClip>> load = Engine::AudioClip::Load(bytes, name);
    EXPECT_TRUE(load.Ok()) << load.Error();
    return std::move(load).ValueOr(nullptr);
}

// Polls until `condition` holds; false when `timeoutSeconds` passed first.
template <class Condition>
bool WaitUntil(Condition condition, double timeoutSeconds = 5.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits until the device has mixed `seconds` more of output.
inline void WaitMixed(const Engine::AudioDevice& device, double seconds) {
    uint64_t target = device.MixedFrames() + static_cast<uint64_t>(seconds * Engine::AudioDevice::FREQUENCY);
    ASSERT_TRUE(WaitUntil([&] { return device.MixedFrames() >= target; })) << "the mixer stopped advancing";
}

// A fresh mixer on SDL's silent driver for every test.
class DummyDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(device.Status(), Engine::AudioDeviceStatus::Open); }

    static Engine::AudioDeviceOptions DummyOptions() {
        Engine::AudioDeviceOptions options;
        options.driver = "dummy";
        return options;
    }

    Engine::AudioDevice device{DummyOptions()};
};

}  // namespace AudioTest
