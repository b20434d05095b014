/*
 * Makes the module's data types and components known to the engine in one run of registration
 * calls, keeping no state of its own. Data goes through RegisterSerializable and node behaviours
 * through RegisterComponent, while two value types are also registered for use in observables.
 * Adding a type takes its header above and a line in the function.
 */
#include "framework/assets/AssetTypes.h"

#include "engine/serialize/MethodTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/assets/AssetRepoBinder.h"
#include "framework/assets/AssetRepos.h"
#include "framework/assets/AssetServiceVM.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/AssetSourceGenerator.h"
#include "framework/assets/ImageAssetSourceBinder.h"
#include "framework/assets/LoadingSpinner.h"
#include "framework/assets/LoadingSpinnerBinder.h"
#include "framework/assets/LocalizationAssetSourceBinder.h"
#include "framework/assets/PrefabAssetSourceBinder.h"
#include "framework/assets/PrefabLoaderBinder.h"
#include "framework/assets/PrefabLoaderStatesBinder.h"
#include "framework/assets/RawImageAssetSourceBinder.h"
#include "framework/assets/ViewModelLoader.h"
#include "framework/mvvm/ObservableUtils.h"

namespace Framework::Assets {

void RegisterAssetTypes() {
    Engine::RegisterSerializable<AssetSource>();
    Engine::RegisterComponent<AssetServiceVM>();

    // Observed sources and templates, and repository binders of those kinds.
    Mvvm::ObservableUtils::RegisterType<AssetSource>();
    // Only the observable kind is registered for this engine type, whereas AssetSource, which
    // belongs to this module, is registered as data too.
    Mvvm::ObservableUtils::RegisterType<Engine::TemplateRef>();

    // The concrete binders are listed here, not the class templates they are built on.
    Engine::RegisterComponent<PrefabAssetSourceBinder>();
    Engine::RegisterComponent<ImageAssetSourceBinder>();
    Engine::RegisterComponent<RawImageAssetSourceBinder>();
    Engine::RegisterComponent<LocalizationAssetSourceBinder>();

    // Six pair types, then the six repository types of the same asset kinds in the same order. A
    // new asset kind needs a line in both groups, or its pairs and repositories no longer match.
    Engine::RegisterSerializable<AssetPairAssetSource>();
    Engine::RegisterSerializable<AssetPairAudioClip>();
    Engine::RegisterSerializable<AssetPairColor>();
    Engine::RegisterSerializable<AssetPairGameObject>();
    Engine::RegisterSerializable<AssetPairSprite>();
    Engine::RegisterSerializable<AssetPairString>();
    Engine::RegisterSerializable<AssetRepo_AssetSource_SO>();
    Engine::RegisterSerializable<AssetRepo_AudioClip_SO>();
    Engine::RegisterSerializable<AssetRepo_Color_SO>();
    Engine::RegisterSerializable<AssetRepo_GameObject_SO>();
    Engine::RegisterSerializable<AssetRepo_Sprite_SO>();
    Engine::RegisterSerializable<AssetRepo_String_SO>();
    Engine::RegisterComponent<AssetRepoBinder>();

    Engine::RegisterComponent<PrefabLoader>();
    Engine::RegisterComponent<PrefabLoaderBinder>();
    // These properties are data of the states binder rather than a component, hence the different
    // call.
    Engine::RegisterSerializable<PrefabLoaderStatesBinderProperties>();
    Engine::RegisterComponent<PrefabLoaderStatesBinder>();
    Engine::RegisterComponent<ViewModelLoader>();
    Engine::RegisterComponent<AssetSourceGenerator>();

    Engine::RegisterComponent<LoadingSpinnerBinder>();
    Engine::RegisterComponent<LoadingSpinner>();
}

}  // namespace Framework::Assets
