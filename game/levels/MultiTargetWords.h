#pragma once
// The word repositories of a word level, one per phase, in phase order.
#include "engine/core/Object.h"
#include "framework/mvvm/MultiTarget.h"
#include "game/levels/WordObjectSpriteAudioRepo.h"

namespace Game::Levels {

struct MultiTargetWords : Framework::Mvvm::MultiTarget<Engine::Ref<AssetRepo_WordObjectSpriteAudio_SO>> {
    ENGINE_RECORD(MultiTargetWords,
                  Framework::Mvvm::MultiTarget<Engine::Ref<AssetRepo_WordObjectSpriteAudio_SO>>)
};

}  // namespace Game::Levels
