/*
 * Decodes sound bytes into a mixer chunk and notes the source's channels and sample rate. LoadFile
 * reads the file and hands its bytes to Load, which needs an open device because the mixer decodes
 * into that device's format. Since decoding loses the source format, Load reads it separately from
 * the WAV or Ogg Vorbis header. The finished clip owns its chunk and frees it when destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/FileSystem.h"

namespace Engine {
namespace {

struct SourceFormat {
    int channels = 0;
    int frequency = 0;
};

// Builds the value byte by byte, so the result does not depend on the host's byte order. The
// caller must make sure that four bytes exist from `at` on.
uint32_t ReadLittle32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint16_t ReadLittle16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool StartsWith(std::span<const uint8_t> bytes, size_t at, std::string_view text) {
    // Input that is too short is simply no match, so callers can probe without checking the size
    // first.
    if (bytes.size() < at + text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (bytes[at + i] != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
}

// The "fmt " chunk of a RIFF WAVE file.
std::optional<SourceFormat> ProbeWav(std::span<const uint8_t> bytes) {
    if (!StartsWith(bytes, 0, "RIFF") || !StartsWith(bytes, 8, "WAVE")) return std::nullopt;
    // The first chunk follows the RIFF tag, the file size and the WAVE tag, 4 bytes each.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = ReadLittle32(bytes, at + 4);
        if (StartsWith(bytes, at, "fmt ")) {
            // The fields read below end 8 bytes into the chunk body: a 2-byte format tag, 2 bytes
            // of channels and 4 of sample rate.
            if (size < 8 || at + 8 + 8 > bytes.size()) return std::nullopt;
            return SourceFormat{ReadLittle16(bytes, at + 10), static_cast<int>(ReadLittle32(bytes, at + 12))};
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

// The identification header, the first packet of the first Ogg page.
std::optional<SourceFormat> ProbeVorbis(std::span<const uint8_t> bytes) {
    if (!StartsWith(bytes, 0, "OggS") || bytes.size() < 27) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, that follows the 27-byte
    // page header. With one entry the packet starts at 28.
    size_t packet = 27 + size_t{bytes[26]};
    if (!StartsWith(bytes, packet, "\x01vorbis") || bytes.size() < packet + 16) return std::nullopt;
    return SourceFormat{bytes[packet + 11], static_cast<int>(ReadLittle32(bytes, packet + 12))};
}

Failure LoadFailure(std::string_view name, std::string_view why) {
    return Failure("Cannot load audio clip '" + std::string(name) + "': " + std::string(why));
}

}  // namespace

AudioClip::~AudioClip() {
    if (!_chunk) return;
    if (AudioDevice* device = AudioDevice::Current()) {
        // The voices must drop the chunk while its memory still exists, so this comes before the
        // free.
        if (MixerVoices* voices = device->Voices()) voices->ForgetChunk(_chunk);
    }
    // Also stops every mixer channel still playing it.
    Mix_FreeChunk(_chunk);
}

int AudioClip::Samples() const {
    // The length is a rounded float, so the product can land just below a whole number; lround
    // corrects that where truncation would lose a frame. Half a second at 22050 Hz gives 11025.
    return static_cast<int>(std::lround(static_cast<double>(_length) * _frequency));
}

Result<std::unique_ptr<AudioClip>> AudioClip::Load(std::span<const uint8_t> bytes, std::string_view name) {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !device->IsOpen()) return LoadFailure(name, "the audio output is not open");
    if (bytes.empty()) return LoadFailure(name, "no bytes");

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return LoadFailure(name, SDL_GetError());
    // The 1 hands the stream to the mixer, which closes it even when decoding fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk) return LoadFailure(name, Mix_GetError());
    // Less than one whole frame would give a clip of length 0.
    if (chunk->alen < static_cast<uint32_t>(device->BytesPerFrame())) {
        Mix_FreeChunk(chunk);
        return LoadFailure(name, "the file holds no sound");
    }

    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    // From here the clip's destructor frees the chunk.
    clip->_chunk = chunk;
    // alen counts decoded bytes, so the length follows from the mixer's frame size and rate, not
    // the source's.
    uint32_t frames = chunk->alen / static_cast<uint32_t>(device->BytesPerFrame());
    clip->_length = static_cast<float>(static_cast<double>(frames) / AudioDevice::FREQUENCY);
    std::optional<SourceFormat> source = ProbeWav(bytes);
    if (!source) source = ProbeVorbis(bytes);
    // Other formats the mixer decodes report the mixer's own format.
    if (!source || source->channels <= 0 || source->frequency <= 0) {
        source = SourceFormat{AudioDevice::CHANNELS, AudioDevice::FREQUENCY};
    }
    clip->_channels = source->channels;
    clip->_frequency = source->frequency;

    return clip;
}

Result<std::unique_ptr<AudioClip>> AudioClip::LoadFile(const std::string& path) {
    // "sounds/click.ogg" is named "click".
    std::string name = std::filesystem::path(path).stem().string();
    Result<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) return LoadFailure(name, "cannot read " + path);
    return Load(*bytes, name);
}

}  // namespace Engine
