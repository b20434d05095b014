#pragma once
// A sound decoded into the mixer's format, loaded from WAV or OGG Vorbis bytes
// (a bundle entry) or a file. Bad input is a result, not an exception:
//   Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(bytes, "click");
//   if (!load) Log::Warning("[Assets] {}", load.Error());
// Decoding needs the open AudioDevice. Freeing a clip stops every sound of it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Result.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Object {
    ENGINE_TYPE(AudioClip, Object)

public:
    // An empty clip: no sound, length 0.
    AudioClip() = default;
    ~AudioClip() override;

    // A failure says why, naming the clip.
    static Result<std::unique_ptr<AudioClip>> Load(std::span<const uint8_t> bytes, std::string_view name);
    // The clip is named after the file without folder and extension.
    static Result<std::unique_ptr<AudioClip>> LoadFile(const std::string& path);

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
