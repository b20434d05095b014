#pragma once
// One word of a word level: its text, the template that shows and says it,
// its picture and its spoken clip. A phase's words are a repository of these
// (AssetRepo_WordObjectSpriteAudio_SO), entries authored as
//   {"Id": "0", "Object": {"Word": "CAT", "GameObject": {"asset": "Cat.prefab"},
//                          "Sprite": {"asset": "cat.png"}, "AudioClip": {"asset": "cat.ogg"}}}
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"

namespace Game::Levels {

struct WordObjectSpriteAudio {
    ENGINE_RECORD(WordObjectSpriteAudio, void)
    static void DescribeFields(Engine::Fields<WordObjectSpriteAudio>& fields) {
        fields.Add<&WordObjectSpriteAudio::Word>("Word")
            .Add<&WordObjectSpriteAudio::GameObject>("GameObject")
            .Add<&WordObjectSpriteAudio::Sprite>("Sprite")
            .Add<&WordObjectSpriteAudio::AudioClip>("AudioClip");
    }

    std::string Word;
    Engine::TemplateRef GameObject;
    Engine::Ref<Engine::Sprite> Sprite;
    Engine::Ref<Engine::AudioClip> AudioClip;
};

}  // namespace Game::Levels
