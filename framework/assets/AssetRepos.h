/*
 * Gives each pair type a concrete repository class that an ".asset" entry can name as its type.
 * The list, the look-ups and the field description come from AssetRepoSOOf; the classes add only
 * their ENGINE_TYPE line.
 */
#pragma once
// The repositories content can author, one per pair kind.
#include "framework/assets/AssetPairs.h"
#include "framework/assets/AssetRepoSO.h"

namespace Framework::Assets {

// NOLINTBEGIN(readability-identifier-naming): content names these types.
class AssetRepo_AssetSource_SO : public AssetRepoSOOf<AssetPairAssetSource> {
    ENGINE_TYPE(AssetRepo_AssetSource_SO, AssetRepoSOOf<AssetPairAssetSource>)
};
class AssetRepo_AudioClip_SO : public AssetRepoSOOf<AssetPairAudioClip> {
    ENGINE_TYPE(AssetRepo_AudioClip_SO, AssetRepoSOOf<AssetPairAudioClip>)
};
class AssetRepo_Color_SO : public AssetRepoSOOf<AssetPairColor> {
    ENGINE_TYPE(AssetRepo_Color_SO, AssetRepoSOOf<AssetPairColor>)
};
class AssetRepo_GameObject_SO : public AssetRepoSOOf<AssetPairGameObject> {
    ENGINE_TYPE(AssetRepo_GameObject_SO, AssetRepoSOOf<AssetPairGameObject>)
};
class AssetRepo_Sprite_SO : public AssetRepoSOOf<AssetPairSprite> {
    ENGINE_TYPE(AssetRepo_Sprite_SO, AssetRepoSOOf<AssetPairSprite>)
};
// Texts are no scene objects, so look-ups answer an optional: GetAssetById<std::string>(2) gives
// the Object of the pair "2", or nullopt.
class AssetRepo_String_SO : public AssetRepoSOOf<AssetPairString> {
    ENGINE_TYPE(AssetRepo_String_SO, AssetRepoSOOf<AssetPairString>)
};
// NOLINTEND(readability-identifier-naming)

}  // namespace Framework::Assets
