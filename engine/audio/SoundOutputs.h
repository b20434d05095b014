#pragma once
// Tells, without opening anything, whether this machine has somewhere to send
// sound: a sound server's socket or a sound card's playback device. SDL takes
// about a tenth of a second to find out the same by trying every driver, which
// on a machine without sound (a server, a container, a CI runner) is most of
// the start-up:
//   if (!SoundOutputs::FromSystem().Any()) ...open the silent driver at once...
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class SoundOutputs {
public:
    // Where to look; tests point these at a folder of their own.
    std::filesystem::path deviceFolder = "/dev";
    std::optional<std::filesystem::path> runtimeFolder;  // $XDG_RUNTIME_DIR
    std::optional<std::string> pulseServer;              // $PULSE_SERVER

    // The real system's folders and environment.
    static SoundOutputs FromSystem();

    // True when a sound server may be listening or a card can play.
    bool Any() const;
    bool HasServer() const;
    bool HasPlaybackDevice() const;
};

}  // namespace Engine
