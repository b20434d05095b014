#pragma once
// The repository of a word level's words, one per phase, with its entry kind;
// declared as the framework's repositories are, here since only the word
// levels know the record.
#include "engine/core/Object.h"
#include "framework/assets/AssetPair.h"
#include "framework/assets/AssetRepoSO.h"
#include "game/levels/WordObjectSpriteAudio.h"

namespace Game::Levels {

struct AssetPairWordObjectSpriteAudio : Framework::Assets::AssetPair<WordObjectSpriteAudio> {
    ENGINE_RECORD(AssetPairWordObjectSpriteAudio, Framework::Assets::AssetPair<WordObjectSpriteAudio>)
};

// NOLINTBEGIN(readability-identifier-naming): content names this type.
class AssetRepo_WordObjectSpriteAudio_SO
    : public Framework::Assets::AssetRepoSOOf<AssetPairWordObjectSpriteAudio> {
    ENGINE_TYPE(AssetRepo_WordObjectSpriteAudio_SO,
                Framework::Assets::AssetRepoSOOf<AssetPairWordObjectSpriteAudio>)
};
// NOLINTEND(readability-identifier-naming)

}  // namespace Game::Levels
