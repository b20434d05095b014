#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

AudioDevice* g_current = nullptr;
uint32_t g_generation = 0;

// SDL 2 reads the disk driver's file from SDL_DISKAUDIOFILE when the driver
// opens; newer SDL spells it SDL_DISK_AUDIO_FILE. Either is honoured, and a
// file named in the options wins. The variable is put back once the mixer is open.
class DiskFileVariable {
public:
    explicit DiskFileVariable(const std::string& file) {
        const char* current = std::getenv(NAME);
        if (current) _previous = current;
        std::string wanted = file;
        if (wanted.empty() && !current) {
            if (const char* modern = std::getenv("SDL_DISK_AUDIO_FILE")) wanted = modern;
        }
        if (wanted.empty()) return;
        setenv(NAME, wanted.c_str(), 1);
        _changed = true;
    }
    ~DiskFileVariable() {
        if (!_changed) return;
        if (_previous) {
            setenv(NAME, _previous->c_str(), 1);
        } else {
            unsetenv(NAME);
        }
    }
    DiskFileVariable(const DiskFileVariable&) = delete;
    DiskFileVariable& operator=(const DiskFileVariable&) = delete;

private:
    static constexpr const char* NAME = "SDL_DISKAUDIOFILE";
    std::optional<std::string> _previous;
    bool _changed = false;
};

// ALSA prints its own lines to stderr for every configuration step that fails,
// which without a sound card is a dozen lines before our one warning. Its error
// handler is process-wide, so setting it in the library SDL is about to load
// silences them; the library stays loaded so the handler stays valid.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;  // no ALSA here: nothing to silence
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(&IgnoreAlsaMessage);
    });
}

// SDL_AUDIODRIVER names the driver the user wants, sound or not.
bool DriverChosenByEnvironment() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}

// Nobody hears the silent driver, and SDL waits for two buffers' worth of time
// when it closes a device: small buffers there make closing quick (and delayed
// starts finer) at no cost.
int BufferFrames(const std::string& driver, const AudioDeviceOptions& options) {
    constexpr int SILENT_BUFFER_FRAMES = 256;
    const int frames = options.bufferFrames > 0 ? options.bufferFrames : 1024;
    const char* environment = std::getenv("SDL_AUDIODRIVER");
    const bool silent =
        driver == "dummy" || (driver.empty() && environment && std::string(environment) == "dummy");
    return silent ? std::min(frames, SILENT_BUFFER_FRAMES) : frames;
}

}  // namespace

AudioDevice* AudioDevice::Current() {
    return g_current;
}

AudioDevice::AudioDevice(const AudioDeviceOptions& options) {
    if (g_current) throw InvalidOperationError("An audio device is already open; the mixer opens once");
    SilenceAlsa();
    bool opened = false;
    const bool sdlChooses = options.driver.empty() && !DriverChosenByEnvironment();
    if (sdlChooses && !options.outputs.value_or(SoundOutputs::FromSystem()).Any()) {
        // Nothing to play on: going straight to silence spares SDL trying each driver in turn.
        Log::Warning("[Audio] No sound card or sound server found; continuing without sound");
    } else if (Result<void> tried = TryOpen(options.driver, options)) {
        _status = AudioDeviceStatus::Open;
        opened = true;
    } else {
        std::string asked = options.driver.empty() ? std::string("default") : options.driver;
        Log::Warning("[Audio] Cannot open the {} audio output: {}; continuing without sound", asked,
                     tried.Error());
    }
    if (!opened) {
        Result<void> silent = options.driver != "dummy"
                                  ? TryOpen("dummy", options)
                                  : Result<void>(Failure("the silent output was asked for"));
        if (silent) {
            _status = AudioDeviceStatus::Silent;
        } else {
            Log::Warning("[Audio] Cannot open the silent audio output either: {}", silent.Error());
            return;
        }
    }
    g_current = this;
    _voices = std::make_unique<MixerVoices>(++g_generation, FREQUENCY, BytesPerFrame());
}

AudioDevice::~AudioDevice() {
    Close();
}

Result<void> AudioDevice::TryOpen(const std::string& driver, const AudioDeviceOptions& options) {
    // The driver is chosen when the subsystem starts; a hint with override
    // priority beats SDL_AUDIODRIVER, and resetting it afterwards leaves the
    // environment in charge again for whoever starts SDL audio next.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) return Failure(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    int opened = 0;
    {
        DiskFileVariable diskFile(options.diskOutputFile);
        // No format changes allowed: SDL converts for the hardware, so clips are
        // decoded once into this one format whatever the device.
        opened =
            Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, CHANNELS, BufferFrames(driver, options), nullptr, 0);
    }
    if (opened != 0) {
        Failure failure(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    _subsystemStarted = true;
    const char* name = SDL_GetCurrentAudioDriver();
    _driverName = name ? name : "";
    return {};
}

void AudioDevice::Close() {
    if (g_current == this) g_current = nullptr;
    _voices.reset();
    if (_subsystemStarted) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystemStarted = false;
    }
    _status = AudioDeviceStatus::Closed;
    _driverName.clear();
}

}  // namespace Engine
