#pragma once
// Makes a scene's own audio channel (an AudioSource on the same node) obey one
// of the player's switches without going through the audio service: switched
// on, the channel is enabled; switched off, it is stopped and disabled.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/audio/AudioTypes.h"
#include "framework/audio/IAudioService.h"
#include "framework/mvvm/ViewModelService.h"

namespace Framework::Audio {

using AudioSourceDirectControllerBase = Mvvm::ViewModelService<AudioModel, IAudioService>;

class AudioSourceDirectController : public AudioSourceDirectControllerBase {
    ENGINE_TYPE(AudioSourceDirectController, AudioSourceDirectControllerBase)

public:
    static void DescribeFields(Engine::Fields<AudioSourceDirectController>& fields) {
        fields.Add<&AudioSourceDirectController::_audioType>("_audioType");
    }

    AudioTypes _audioType = AudioTypes::Sounds;

protected:
    void OnModelChange() override;
    void OnServiceInitialized() override {}

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
};

}  // namespace Framework::Audio
