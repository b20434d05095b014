#pragma once
// A list of clips set in the content; events bound in the scene play one by
// its index through the audio service ("PlaySoundById").
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"

namespace Framework::Audio {

class AudioPlayer : public Engine::Component {
    ENGINE_TYPE(AudioPlayer, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<AudioPlayer>& fields) {
        fields.Add<&AudioPlayer::_audioClips>("_audioClips");
    }
    static void DescribeMethods(Engine::Methods<AudioPlayer>& methods) {
        methods.Add<&AudioPlayer::PlaySoundById>("PlaySoundById");
    }

    // An index outside the list is a content error (Engine::IndexOutOfRangeError).
    void PlaySoundById(int index);

    std::vector<Engine::Ref<Engine::AudioClip>> _audioClips;
};

}  // namespace Framework::Audio
