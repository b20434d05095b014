#pragma once
// The asset service: see IAssetService. Settings are read once, when it is
// made; all loading routines run on one host (the start-up component).
//
// Bundles live at <base>AssetBundles/Linux/<name>, with the manifest bundle
// "Linux" beside them; in the package <base> is the application data folder.
// Names are lower-cased before every lookup. Unloading everything detaches the
// loads in flight: their listeners still run, but they never enter the cache,
// and a later request starts afresh.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleAssetResolver.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/Math.h"
#include "engine/core/SharedObject.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/IAssetService.h"
#include "framework/assets/Texture2DLoader.h"

namespace Engine {
class Component;
class HttpClient;
}  // namespace Engine

namespace Framework {
class Settings;
}

namespace Framework::Assets {

class AssetService : public Engine::SharedObject, public IAssetService {
    ENGINE_TYPE(AssetService, Engine::SharedObject, IAssetService)

public:
    static constexpr const char* PLATFORM_FOLDER = "Linux";
    static constexpr const char* MANIFEST_ASSET = "AssetBundleManifest";

    AssetService(const Settings& settings, Engine::Component* coroutineContainer);
    ~AssetService() override;

    const LoaderMap& CachedAssets() const override { return _cachedAssets; }
    void SetVariant(const std::string& key, const std::string& value) override;
    bool IsAssetCached(const std::string& name) const override;
    void LoadManifest(SuccessCallback onComplete) override;
    bool IsManifestLoaded() const override { return _manifest.has_value(); }
    void UnloadCachedAssetBundle(const std::string& name) override;
    void UnloadAllCachedAssetBundles() override;
    void StopCoroutine(Engine::RoutineHandle routine) override;
    Engine::RoutineHandle CreateAssetAsync(const AssetSource& assetSource, const Engine::TypeInfo& type,
                                           ObjectCallback onComplete, Engine::Node* parent) override;
    Engine::Object* CreateAsset(const AssetSource& assetSource, const Engine::TypeInfo& type,
                                Engine::Node* parent) override;
    std::shared_ptr<AsyncSuccessCallback> LoadList(const std::vector<std::string>& namesArray,
                                                   LoaderKind kind, SuccessCallback onComplete) override;
    std::shared_ptr<AsyncSuccessCallback> LoadAssetBundleAndDependencies(const std::string& name,
                                                                         SuccessCallback onComplete) override;
    std::optional<std::vector<Engine::Object*>> LoadAllAssetsFromAssetBundleName(
        const std::string& name) override;
    std::shared_ptr<AssetBundleLoader> LoadAssetBundle(const std::string& name,
                                                       LoaderCallback onComplete) override;
    std::shared_ptr<Texture2DLoader> LoadTexture2D(const std::string& name, LoaderCallback onComplete,
                                                   bool nonReadable, bool mipmaps) override;
    using IAssetService::CreateAsset;
    using IAssetService::CreateAssetAsync;
    using IAssetService::LoadList;

    // The single-item load behind LoadAssetBundle and LoadTexture2D; args are
    // [nonReadable, mipmaps] for pictures.
    std::shared_ptr<IAssetLoader> LoadAsset(const std::string& name, LoaderCallback onComplete,
                                            LoaderKind kind, const std::vector<bool>& args);

    // The name fetched for `name` under the variants set (unchanged without one).
    std::string ResolveVariant(const std::string& name) const;
    const Engine::BundleManifest* Manifest() const { return _manifest ? &*_manifest : nullptr; }
    std::string RemoteBundleBase() const;
    std::string PackageBundleBase() const;
    const std::string& AssetUrl() const { return _assetUrl; }
    size_t DownloadingCount() const { return _downloading.size(); }

    // Where requests go; without one, the running application's client.
    void SetHttpClient(Engine::HttpClient* client) { _httpClient = client; }
    // The package folder (the application data folder unless told).
    void SetPackageFolder(std::string folder);
    // The device's bundle cache (below the cache folder unless told).
    void SetDeviceCacheFolder(const std::filesystem::path& folder);
    Engine::BundleCache& DeviceCache() { return _deviceCache; }
    // Bypass mode is only real inside an authoring tool; tests switch it here.
    void SetBypassAssetBundles(bool bypass) { _bypassAssetBundles = bypass; }
    // Seconds a download may stall before it fails.
    void SetStallSeconds(double seconds) { _stallSeconds = seconds; }

    Engine::Component* _coroutineContainer = nullptr;
    bool _bypassAssetBundles = false;
    bool _allInStreamingAssets = false;
    std::vector<std::string> _assetBundlesInStreamingAssets;
    Engine::Vector2 _simulatedLocalLatency;
    std::string _assetUrl;
    std::map<std::string, std::string> _variants;

private:
    Engine::HttpClient* HttpClient() const;
    bool InPackage(const std::string& key) const;
    void OnLoaderFinished(const std::string& key, IAssetLoader* loader);
    void PrepareBundleLoader(AssetBundleLoader& loader, const std::string& fetchName);
    void RemoveBundle(IAssetLoader* loader);
    Engine::Object* LoadFromBundle(Engine::Bundle& bundle, const AssetSource& assetSource,
                                   const Engine::TypeInfo& type, Engine::Node* parent,
                                   bool copyWithoutParent);
    static Engine::Routine ManifestRoutine(AssetService* self, std::weak_ptr<int> alive,
                                           SuccessCallback onComplete);
    static Engine::Routine CreateRoutine(AssetService* self, std::weak_ptr<int> alive,
                                         AssetSource assetSource, const Engine::TypeInfo* type,
                                         ObjectCallback onComplete, Engine::Ref<Engine::Node> parent,
                                         bool hasParent);

    LoaderMap _cachedAssets;
    LoaderMap _downloading;
    std::optional<Engine::BundleManifest> _manifest;
    std::unique_ptr<Engine::Bundle> _manifestBundle;
    std::string _packageFolder;
    int _versionCode = 0;
    double _stallSeconds = 15.0;
    bool _settingsBypass = false;
    Engine::HttpClient* _httpClient = nullptr;
    Engine::BundleCache _deviceCache;
    Engine::BundleAssetResolver _resolver;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Framework::Assets
