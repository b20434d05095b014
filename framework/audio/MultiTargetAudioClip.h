#pragma once
// An authored list of clips, one of which a binder picks at random.
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "framework/mvvm/MultiTarget.h"

namespace Framework::Audio {

struct MultiTargetAudioClip : Mvvm::MultiTarget<Engine::Ref<Engine::AudioClip>> {
    ENGINE_RECORD(MultiTargetAudioClip, Mvvm::MultiTarget<Engine::Ref<Engine::AudioClip>>)
};

}  // namespace Framework::Audio
