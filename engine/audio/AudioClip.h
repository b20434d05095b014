#pragma once
// A sound decoded into the mixer's format, loaded from WAV or OGG Vorbis bytes
// (a bundle entry) or a file. Bad input is a result, not an exception:
//   AudioClipLoad load = AudioClip::Load(bytes, "click");
//   if (!load.Ok()) Log::Warning("[Assets] {}", load.error);
// Decoding needs the open AudioDevice. Freeing a clip stops every sound of it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip;

struct AudioClipLoad {
    std::unique_ptr<AudioClip> clip;  // null when loading failed
    std::string error;                // why, naming the clip, when it failed
    bool Ok() const { return clip != nullptr; }
};

class AudioClip : public Object {
    ENGINE_TYPE(AudioClip, Object)

public:
    // An empty clip: no sound, length 0.
    AudioClip() = default;
    ~AudioClip() override;

    static AudioClipLoad Load(std::span<const uint8_t> bytes, std::string_view name);
    // The clip is named after the file without folder and extension.
    static AudioClipLoad LoadFile(const std::string& path);

    bool IsLoaded() const { return _chunk != nullptr; }
    // Seconds of sound.
    float Length() const { return _length; }
    // Of the source: channels and sample rate before decoding into the mixer's format.
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Sample frames at the source's rate.
    int Samples() const;

    // The decoded sound, for the mixer; null for an empty clip.
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk = nullptr;
    float _length = 0;
    int _channels = 0;
    int _frequency = 0;
};

}  // namespace Engine
