/*
 * Looks for sound outputs by environment variables and file existence alone. FromSystem() fills in
 * where to look, and Any() asks for a server first, then for a device.
 */
#include "engine/audio/SoundOutputs.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

// A variable set to nothing counts as unset.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// The error_code overload does not throw; a path that cannot be examined counts as absent.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

SoundOutputs SoundOutputs::FromSystem() {
    SoundOutputs outputs;
    if (auto runtime = Variable("XDG_RUNTIME_DIR")) {
        outputs.runtimeFolder = *runtime;
    } else {
        outputs.runtimeFolder = "/run/user/" + std::to_string(::getuid());
    }
    outputs.pulseServer = Variable("PULSE_SERVER");
    return outputs;
}

bool SoundOutputs::Any() const {
    return HasServer() || HasPlaybackDevice();
}

bool SoundOutputs::HasServer() const {
    // A named server may be on another machine: only trying tells.
    if (pulseServer) return true;
    if (!runtimeFolder) return false;
    return Exists(*runtimeFolder / "pulse" / "native") || Exists(*runtimeFolder / "pipewire-0");
}

bool SoundOutputs::HasPlaybackDevice() const {
    // ALSA names playback devices pcmC<card>D<device>p; OSS has one dsp.
    std::error_code error;
    // A missing folder gives the end iterator at once, so the search falls through to the dsp
    // check. With card 0, "pcmC0D0p" matches while the capture device "pcmC0D0c" does not.
    for (std::filesystem::directory_iterator entry(deviceFolder / "snd", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return Exists(deviceFolder / "dsp");
}

}  // namespace Engine
