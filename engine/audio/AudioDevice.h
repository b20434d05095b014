#pragma once
// The program's audio output: opens the mixer once (44.1 kHz, stereo, 16-bit)
// and closes it when destroyed. Audio is never fatal: when the output cannot be
// opened the device warns and falls back to SDL's silent driver, so clips still
// load and channels still play (unheard) with their usual timing.
//   AudioDevice device;                      // at start-up, before any clip loads
//   ... AudioClip::Load(bytes, "click"), AudioChannel::Play() ...
// The mixer is one per process, so at most one device is open at a time and the
// audio types reach it through AudioDevice::Current().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/MixerVoices.h"
#include "engine/audio/SoundOutputs.h"
#include "engine/core/Result.h"

namespace Engine {

struct AudioDeviceOptions {
    // The SDL audio driver ("pulseaudio", "alsa", "dummy", "disk" ...); empty
    // lets SDL choose, which honours SDL_AUDIODRIVER.
    std::string driver;
    // With the "disk" driver: the file that receives the mixed output as raw
    // interleaved 16-bit samples. Empty uses SDL_DISKAUDIOFILE, else
    // SDL_DISK_AUDIO_FILE, else SDL's own default name.
    std::string diskOutputFile;
    // Sample frames per mixed buffer; delayed starts happen on buffer edges.
    int bufferFrames = 1024;
    // Where to look for a sound output when SDL is left to choose; without
    // one the silent driver opens at once. Empty: this machine's.
    std::optional<SoundOutputs> outputs;
};

enum class AudioDeviceStatus {
    Open,    // output reaches the driver that was asked for
    Silent,  // that driver failed; mixing goes on unheard on the silent driver
    Closed,  // not open (closed, or not even the silent driver opened)
};

class AudioDevice {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int BYTES_PER_SAMPLE = 2;

    explicit AudioDevice(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Stops every sound and closes the mixer. Clips stay valid and play again on
    // the next device (every device decodes to the same format).
    void Close();

    AudioDeviceStatus Status() const { return _status; }
    bool IsOpen() const { return _status != AudioDeviceStatus::Closed; }
    // The SDL driver in use, empty when closed.
    const std::string& DriverName() const { return _driverName; }
    int BytesPerFrame() const { return CHANNELS * BYTES_PER_SAMPLE; }
    // Sample frames mixed since the device opened (advances in real time).
    uint64_t MixedFrames() const { return _voices ? _voices->MixedFrames() : 0; }

    // Null when closed.
    MixerVoices* Voices() { return _voices.get(); }

    // The open device, or null.
    static AudioDevice* Current();

private:
    Result<void> TryOpen(const std::string& driver, const AudioDeviceOptions& options);

    AudioDeviceStatus _status = AudioDeviceStatus::Closed;
    std::string _driverName;
    std::unique_ptr<MixerVoices> _voices;
    bool _subsystemStarted = false;
};

}  // namespace Engine
