/*
 * Checks the index it is given, then has the audio service play that clip without delay.
 */
#include "framework/audio/AudioPlayer.h"

#include <string>

#include "engine/core/Error.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"

namespace Framework::Audio {

void AudioPlayer::PlaySoundById(int index) {
    // Valid indices run from 0 to size - 1, so with an empty list every index throws.
    if (index < 0 || static_cast<size_t>(index) >= _audioClips.size()) {
        throw Engine::IndexOutOfRangeError("Index " + std::to_string(index) + " is out of range of " +
                                           std::to_string(_audioClips.size()) + " audio clips");
    }
    Locator::Get<IAudioService>()->PlaySound(_audioClips[static_cast<size_t>(index)].Get(), 0);
}

}  // namespace Framework::Audio
