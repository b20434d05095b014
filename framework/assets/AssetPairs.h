/*
 * Gives each AssetPair instantiation in use a named record type, which AssetRepoSOOf takes as its
 * TPair. The structs add no data: Id, Object and their field descriptions come from AssetPair.
 */
#pragma once
// The repository entries content can author, one per asset kind.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/assets/AssetPair.h"
#include "framework/assets/AssetSource.h"

namespace Framework::Assets {

struct AssetPairAssetSource : AssetPair<AssetSource> {
    ENGINE_RECORD(AssetPairAssetSource, AssetPair<AssetSource>)
};
struct AssetPairAudioClip : AssetPair<Engine::Ref<Engine::AudioClip>> {
    ENGINE_RECORD(AssetPairAudioClip, AssetPair<Engine::Ref<Engine::AudioClip>>)
};
struct AssetPairColor : AssetPair<Engine::Color> {
    ENGINE_RECORD(AssetPairColor, AssetPair<Engine::Color>)
};
// Object is a TemplateRef, so the pair refers to a template and not to a node living in a scene.
struct AssetPairGameObject : AssetPair<Engine::TemplateRef> {
    ENGINE_RECORD(AssetPairGameObject, AssetPair<Engine::TemplateRef>)
};
struct AssetPairSprite : AssetPair<Engine::Ref<Engine::Sprite>> {
    ENGINE_RECORD(AssetPairSprite, AssetPair<Engine::Ref<Engine::Sprite>>)
};
struct AssetPairString : AssetPair<std::string> {
    ENGINE_RECORD(AssetPairString, AssetPair<std::string>)
};

}  // namespace Framework::Assets
