#pragma once
// Content bundles and remote pictures for the rest of the game: finds a bundle
// in the package or on the content server, loads it once with its dependencies
// first, keeps it by (lower-cased) name, resolves language variants, and makes
// objects from an AssetSource. Every load returns at once and reports through
// its callback:
//   auto assets = Locator::Get<IAssetService>();
//   assets->CreateAssetAsync<Engine::Node>(AssetSource("Gallery.prefab", "samples/gallery"),
//                                          [](Engine::Node* gallery) { ... }, canvas);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/AsyncSuccessCallback.h"
#include "framework/assets/IAssetLoader.h"

namespace Framework::Assets {

class AssetBundleLoader;
class Texture2DLoader;

// Ordinal comparison ignoring case, for names of bundles and pictures.
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return Engine::Text::ToLowerAscii(a) < Engine::Text::ToLowerAscii(b);
    }
};

enum class LoaderKind { Bundle, Texture };

class IAssetService {
    ENGINE_INTERFACE(IAssetService)
public:
    using LoaderMap = std::map<std::string, std::shared_ptr<IAssetLoader>, IgnoreCaseLess>;
    using LoaderCallback = std::function<void(IAssetLoader*)>;
    using SuccessCallback = std::function<void(bool)>;
    using ObjectCallback = std::function<void(Engine::Object*)>;

    virtual ~IAssetService() = default;

    virtual const LoaderMap& CachedAssets() const = 0;
    virtual void SetVariant(const std::string& key, const std::string& value) = 0;
    virtual bool IsAssetCached(const std::string& name) const = 0;
    virtual void LoadManifest(SuccessCallback onComplete) = 0;
    virtual bool IsManifestLoaded() const = 0;
    virtual void UnloadCachedAssetBundle(const std::string& name) = 0;
    virtual void UnloadAllCachedAssetBundles() = 0;
    virtual void StopCoroutine(Engine::RoutineHandle routine) = 0;

    // `type` is a scene node, a component class (taken from the instantiated
    // template) or any asset kind (sprite, texture, clip, text, data asset).
    virtual Engine::RoutineHandle CreateAssetAsync(const AssetSource& assetSource,
                                                   const Engine::TypeInfo& type, ObjectCallback onComplete,
                                                   Engine::Node* parent) = 0;
    virtual Engine::Object* CreateAsset(const AssetSource& assetSource, const Engine::TypeInfo& type,
                                        Engine::Node* parent) = 0;
    virtual std::shared_ptr<AsyncSuccessCallback> LoadList(const std::vector<std::string>& namesArray,
                                                           LoaderKind kind, SuccessCallback onComplete) = 0;
    virtual std::shared_ptr<AsyncSuccessCallback> LoadAssetBundleAndDependencies(
        const std::string& name, SuccessCallback onComplete) = 0;
    virtual std::optional<std::vector<Engine::Object*>> LoadAllAssetsFromAssetBundleName(
        const std::string& name) = 0;
    virtual std::shared_ptr<AssetBundleLoader> LoadAssetBundle(const std::string& name,
                                                               LoaderCallback onComplete) = 0;
    virtual std::shared_ptr<Texture2DLoader> LoadTexture2D(const std::string& name, LoaderCallback onComplete,
                                                           bool nonReadable, bool mipmaps) = 0;

    template <class T>
    Engine::RoutineHandle CreateAssetAsync(const AssetSource& assetSource, std::function<void(T*)> onComplete,
                                           Engine::Node* parent) {
        return CreateAssetAsync(
            assetSource, T::StaticType(),
            [onComplete = std::move(onComplete)](Engine::Object* made) {
                if (onComplete) onComplete(static_cast<T*>(made));
            },
            parent);
    }
    template <class T>
    T* CreateAsset(const AssetSource& assetSource, Engine::Node* parent) {
        return static_cast<T*>(CreateAsset(assetSource, T::StaticType(), parent));
    }
    template <class TLoader>
    std::shared_ptr<AsyncSuccessCallback> LoadList(const std::vector<std::string>& namesArray,
                                                   SuccessCallback onComplete) {
        constexpr LoaderKind kind =
            std::is_same_v<TLoader, Texture2DLoader> ? LoaderKind::Texture : LoaderKind::Bundle;
        return LoadList(namesArray, kind, std::move(onComplete));
    }
};

}  // namespace Framework::Assets
