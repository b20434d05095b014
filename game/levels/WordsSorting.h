#pragma once
// The word level's item making: each phase draws a word from its phase's
// repository, publishes it ("_word", and its template, picture and clip) and
// makes one letter tile a letter. Container j is the slot of the word's j-th
// letter (a letter is one Unicode code point: "NIÑO" has four): it takes the
// letter's id from `_lettersToIdRepo` (ids keyed by the one-letter text) and
// shows that letter's picture; a repeated letter gives several slots of one
// id, so either tile fits either slot. The slots after the last letter hide.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/assets/AssetRepos.h"
#include "framework/mvvm/Observable.h"
#include "game/levels/CustomItemCreator.h"
#include "game/levels/MultiTargetWords.h"

namespace Game::Levels {

class WordsSorting : public CustomItemCreator {
    ENGINE_TYPE(WordsSorting, CustomItemCreator)

public:
    // The id a slot without a letter takes, so no tile fits it.
    static constexpr int32_t NO_LETTER = -1;

    static void DescribeFields(Engine::Fields<WordsSorting>& fields);

    WordsSorting();

    std::vector<std::shared_ptr<DragAndDropItemModel>> CreateItems() override;

    Engine::Ref<Framework::Assets::AssetRepo_String_SO> _lettersToIdRepo;
    Engine::Ref<Framework::Assets::AssetRepo_Sprite_SO> _lettersSprites;
    MultiTargetWords _phases;

    std::shared_ptr<Framework::Mvvm::Observable<std::string>> _word;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::TemplateRef>> _wordGameObject;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Sprite>>> _wordSprite;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::AudioClip>>> _wordAudioClip;

private:
    // The letter's id, or NO_LETTER (logged) when the repository lacks it.
    int32_t LetterId(const std::string& letter) const;
    void ShowLetter(Engine::Node& container, int32_t id) const;
};

}  // namespace Game::Levels
