/*
 * Applies the switch chosen by `_audioType` to the AudioSource on its own node at each model
 * change, looking for that source until one is found and then keeping it.
 */
#include "framework/audio/AudioSourceDirectController.h"

#include "engine/scene/Node.h"

namespace Framework::Audio {

void AudioSourceDirectController::OnModelChange() {
    if (!Model()) return;
    if (!_audioSource) _audioSource = GetNode()->GetComponent<Engine::AudioSource>();
    Engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    bool disabled = _audioType == AudioTypes::Music ? Model()->MusicDisabled : Model()->SoundsDisabled;
    if (disabled) {
        source->Stop();
        source->SetEnabled(false);
    } else {
        // Only enables the source; nothing here plays it again after an earlier Stop().
        source->SetEnabled(true);
    }
}

}  // namespace Framework::Audio
