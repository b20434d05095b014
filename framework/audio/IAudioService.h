#pragma once
// Sounds and one music track, with the player's switches. Gameplay plays
// sounds directly; level scenes start their music:
//   Locator::Get<IAudioService>()->PlaySound(click, 0);
//   Locator::Get<IAudioService>()->PlayMusic(track, 0.5f, 0);
#include <memory>

#include "engine/core/TypeInfo.h"
#include "framework/audio/AudioModel.h"
#include "framework/mvvm/ModelService.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Framework::Audio {

class IAudioService : public Mvvm::IModelService<AudioModel> {
    ENGINE_INTERFACE(IAudioService)
public:
    const std::shared_ptr<AudioModel>& Model() const override = 0;
    // The sound channel; null before the first sound was played.
    virtual Engine::AudioSource* PlaySound(Engine::AudioClip* audioClip, float delay) = 0;
    // The music channel. A null clip stops the music.
    virtual Engine::AudioSource* PlayMusic(Engine::AudioClip* audioClip, float delay,
                                           float fadeVolumeTime) = 0;
    virtual void ToggleSounds() = 0;
    virtual void ToggleMusic() = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
};

}  // namespace Framework::Audio
