/*
 * Carries the switches both ways: model changes are copied into the two observables, and the two
 * commands call the service instead of changing the model themselves.
 */
#include "framework/audio/AudioVM.h"

namespace Framework::Audio {

void AudioVM::OnModelChange() {
    if (auto* sounds = Set<bool>("_soundsDisabled")) sounds->Set(Model()->SoundsDisabled);
    if (auto* music = Set<bool>("_musicDisabled")) music->Set(Model()->MusicDisabled);
}

void AudioVM::OnServiceInitialized() {
    // The command captures nothing and asks for Service() at each call.
    if (auto* toggleSounds = SetAction("_toggleSounds")) toggleSounds->Set([] { Service()->ToggleSounds(); });
    if (auto* toggleMusic = SetAction("_toggleMusic")) toggleMusic->Set([] { Service()->ToggleMusic(); });
}

}  // namespace Framework::Audio
