#pragma once
// Publishes the player's audio switches for the menus ("_soundsDisabled",
// "_musicDisabled") and the two commands that flip them ("_toggleSounds",
// "_toggleMusic"), bound to the audio service.
#include "framework/audio/IAudioService.h"
#include "framework/mvvm/ViewModelService.h"

namespace Framework::Audio {

using AudioVMBase = Mvvm::ViewModelService<AudioModel, IAudioService>;

class AudioVM : public AudioVMBase {
    ENGINE_TYPE(AudioVM, AudioVMBase)

protected:
    void OnModelChange() override;
    void OnServiceInitialized() override;
};

}  // namespace Framework::Audio
