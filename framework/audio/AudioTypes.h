#pragma once
// Which of the player's switches a scene sound obeys (AudioTypes), and the
// registration of the audio types content can name, called once at start-up
// with the other modules' lists.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Framework::Audio {

enum class AudioTypes : int32_t { Sounds = 0, Music = 1 };

void RegisterAudioTypes();

}  // namespace Framework::Audio

ENGINE_ENUM(Framework::Audio::AudioTypes, Sounds, Music)
