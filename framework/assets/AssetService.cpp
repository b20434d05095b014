/*
 * Loads bundles and textures by name, caches them and makes objects out of bundles. LoadManifest
 * should run first, as later loads take hashes, checks and dependencies from the manifest.
 * LoadAsset enters a load in _downloading, and OnLoaderFinished moves it to _cachedAssets on
 * success; LoadList counts several such loads, and CreateAssetAsync waits for a list before
 * LoadFromBundle makes the object. Routines and listeners hold a weak copy of _alive to notice
 * that the service is gone. In bypass mode LoadList only records null entries.
 */
#include "framework/assets/AssetService.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/DataPaths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/assets/UnloadedAllCachedAssetBundles.h"
#include "framework/core/DomainEvents.h"
#include "framework/core/RandomUtil.h"
#include "framework/core/Settings.h"
#include "framework/core/TickerTimeout.h"

namespace Framework::Assets {
namespace {

constexpr const char* BYPASS_CREATE_ERROR = "[Assets] BypassAssetBundles active in a NON Editor build!";

std::string Lower(std::string_view text) {
    return Engine::Text::ToLowerAscii(text);
}

// Keeps empty pieces, so there is at least one: "menu.en" gives "menu" and "en", "menu" gives
// itself, and "menu." gives "menu" and an empty text.
std::vector<std::string> SplitAtDots(const std::string& name) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t dot = name.find('.', start);
        pieces.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return pieces;
        start = dot + 1;
    }
}

// For these kinds LoadFromBundle and CreateRoutine look up a SceneTemplate and take the node or
// component out of it.
bool IsTemplateKind(const Engine::TypeInfo& type) {
    return &type == &Engine::Node::StaticType() || type.IsSubclassOf(Engine::Component::StaticType());
}

}  // namespace

// Judges a URL by its leading text alone. It is the default check of AssetLoader::CheckRemote and
// the first step of AssetBundleLoader::CheckRemote, so a failure here ends the load before a
// request is built.
Engine::Result<void> CheckContentUrl(const std::string& url) {
    if (Engine::Text::StartsWith(url, "https://") || Engine::Text::StartsWith(url, "file://")) return {};
    if (Engine::Text::StartsWith(url, "http://127.0.0.1:") ||
        Engine::Text::StartsWith(url, "http://127.0.0.1/")) {
        return {};
    }
    return Engine::Failure("refused: content is only fetched over https");
}

// The container runs the service's routines and supplies the scene for copies made without a
// parent, so it must be there whenever a load starts.
AssetService::AssetService(const Settings& settings, Engine::Component* coroutineContainer)
    : _coroutineContainer(coroutineContainer),
      _bypassAssetBundles(settings.BypassAssetBundles()),
      _allInStreamingAssets(settings.AllInStreamingAssets()),
      _assetBundlesInStreamingAssets(settings.AssetBundlesInStreamingAssets()),
      _simulatedLocalLatency(settings.SimulatedLocalLatency()),
      _assetUrl(settings.AssetsUrl()),
      _packageFolder(Engine::DataPaths::ApplicationDataPath().string()),
      _versionCode(settings.VersionCode()),
      _settingsBypass(settings.BypassAssetBundles()) {
    // InPackage compares with lower-cased keys, so the listed names are lowered too.
    // MANIFEST_ASSET keeps its spelling because ManifestRoutine searches the list for exactly that
    // text.
    for (std::string& name : _assetBundlesInStreamingAssets) {
        if (name != MANIFEST_ASSET) name = Lower(name);
    }
    Engine::Application* application = Engine::Application::Current();
    if (application && !application->Options().contentServer.empty()) {
        // A server named on the command line serves the manifest and every bundle.
        _assetUrl = application->Options().contentServer;
        // With both settings emptied, InPackage is false for each key and ManifestRoutine takes
        // its remote branch.
        _allInStreamingAssets = false;
        _assetBundlesInStreamingAssets.clear();
    }
}

AssetService::~AssetService() {
    // Bundles are unloaded explicitly because callers may still share the loaders. Textures and
    // the null entries of bypass mode pass through RemoveBundle untouched.
    for (auto& [name, loader] : _cachedAssets) RemoveBundle(loader.get());
    if (_manifestBundle) _manifestBundle->Unload();
}

void AssetService::SetPackageFolder(std::string folder) {
    _packageFolder = std::move(folder);
}

// The member is assigned in place, so loaders already given its address use the new folder from
// then on.
void AssetService::SetDeviceCacheFolder(const std::filesystem::path& folder) {
    _deviceCache = Engine::BundleCache(folder);
}

// The service's own client wins over the application's. With neither the result is null, and a
// download then ends as failed because AssetLoader has nothing to send it with.
Engine::HttpClient* AssetService::HttpClient() const {
    if (_httpClient) return _httpClient;
    Engine::Application* application = Engine::Application::Current();
    return application ? application->GetHttpClient() : nullptr;
}

// _assetUrl must already end in a slash: nothing adds one here, and LoadAsset puts texture names
// straight behind it.
std::string AssetService::RemoteBundleBase() const {
    return _assetUrl + "AssetBundles/" + PLATFORM_FOLDER + "/";
}

// "pkg" and "pkg/" both lead to "pkg/AssetBundles/"; an empty folder stays without a leading
// slash, which gives a relative path.
std::string AssetService::PackageBundleBase() const {
    std::string base = _packageFolder;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + "AssetBundles/" + PLATFORM_FOLDER + "/";
}

// The key is the ending to replace and the value its replacement. LoadAsset resolves lower-cased
// names, so a key must be lower-case to match. Bundles already cached stay as they are until they
// are unloaded.
void AssetService::SetVariant(const std::string& key, const std::string& value) {
    _variants[key] = value;
}

// With "en" mapped to "de", "menu.en" becomes "menu.de". Names without a dot, with more than one
// dot or with an unmapped ending come back unchanged.
std::string AssetService::ResolveVariant(const std::string& name) const {
    if (_variants.empty() || name.find('.') == std::string::npos) return name;
    std::vector<std::string> pieces = SplitAtDots(name);
    if (pieces.size() != 2) return name;
    auto variant = _variants.find(pieces[1]);
    if (variant == _variants.end()) return name;
    return pieces[0] + "." + variant->second;
}

bool AssetService::IsAssetCached(const std::string& name) const {
    return _cachedAssets.contains(name);
}

bool AssetService::InPackage(const std::string& key) const {
    return _allInStreamingAssets ||
           std::find(_assetBundlesInStreamingAssets.begin(), _assetBundlesInStreamingAssets.end(), key) !=
               _assetBundlesInStreamingAssets.end();
}

// ---- the manifest -----------------------------------------------------------

void AssetService::LoadManifest(SuccessCallback onComplete) {
    // Bypass mode works without a manifest, so success is reported at once, before this call
    // returns.
    if (_bypassAssetBundles) {
        if (onComplete) onComplete(true);
        return;
    }
    _coroutineContainer->StartRoutine(ManifestRoutine(this, _alive, std::move(onComplete)));
}

Engine::Routine AssetService::ManifestRoutine(AssetService* self, std::weak_ptr<int> alive,
                                              SuccessCallback onComplete) {
    if (!self->_manifest) {
        // This loader gets no manifest entry, version code or device cache, as there is no
        // manifest yet to check against. Its request therefore carries no "?v=" and is limited
        // only by MAX_DOWNLOAD_BYTES.
        auto loader = std::make_shared<AssetBundleLoader>();
        loader->SetHttpClient(self->HttpClient());
        loader->SetStallSeconds(self->_stallSeconds);
        bool local = self->_allInStreamingAssets ||
                     std::find(self->_assetBundlesInStreamingAssets.begin(),
                               self->_assetBundlesInStreamingAssets.end(),
                               MANIFEST_ASSET) != self->_assetBundlesInStreamingAssets.end();
        if (local) {
            Engine::Log::Info("[Assets] Loading Manifest from Streaming Assets at: " +
                              self->PackageBundleBase() + PLATFORM_FOLDER);
            loader->LoadLocal(self->PackageBundleBase(), PLATFORM_FOLDER, self->_coroutineContainer);
        } else {
            Engine::Log::Info("[Assets] Loading Manifest Remotely at: " + self->RemoteBundleBase() +
                              PLATFORM_FOLDER);
            loader->LoadRemote(self->RemoteBundleBase(), PLATFORM_FOLDER, self->_coroutineContainer);
        }
        while (loader->IsLoading()) co_await Engine::NextFrame{};
        // The service may have been destroyed during the wait, so self must not be touched before
        // this test. onComplete is not called in that case.
        if (alive.expired()) co_return;
        std::string error = loader->Error().empty() ? "no manifest bundle" : loader->Error();
        if (loader->Loaded() && loader->GetBundle()) {
            Engine::Bundle& bundle = *loader->GetBundle();
            Engine::Result<Engine::BundleManifest> manifest = Engine::BundleManifest::FromBundle(bundle);
            if (manifest) {
                self->_manifest = std::move(*manifest);
                // The service takes the bundle over and unloads it in its destructor; left in the
                // loader, it would go when the loader does.
                self->_manifestBundle = std::move(loader->Asset);
            } else {
                error = manifest.Error();
            }
        }
        if (!self->_manifest) {
            if (local) {
                Engine::Log::Warning("[Assets] Error Manifest StreamingAssets");
            } else {
                Engine::Log::Warning("[Assets] " + error + " - " + self->RemoteBundleBase() +
                                     PLATFORM_FOLDER);
            }
        }
    }
    // A manifest loaded earlier reports true without a new load. After false, bundle loads still
    // go ahead, without manifest checks, and a later LoadManifest tries again.
    if (onComplete) onComplete(self->_manifest.has_value());
}

// ---- single loads -----------------------------------------------------------

std::shared_ptr<IAssetLoader> AssetService::LoadAsset(const std::string& name, LoaderCallback onComplete,
                                                      LoaderKind kind, const std::vector<bool>& args) {
    // A hit calls onComplete before returning. For a name recorded in bypass mode both the
    // callback and the caller get null.
    if (auto cached = _cachedAssets.find(name); cached != _cachedAssets.end()) {
        if (onComplete) onComplete(cached->second.get());
        return cached->second;
    }
    const std::string key = Lower(name);
    std::shared_ptr<IAssetLoader> loader;
    // A request for a name already being loaded joins that loader, so the item is fetched once.
    // The kind and args of the later request are then ignored.
    if (auto running = _downloading.find(key); running != _downloading.end()) {
        loader = running->second;
    } else {
        if (kind == LoaderKind::Texture) {
            auto texture = std::make_shared<Texture2DLoader>();
            if (args.size() > 0) texture->nonReadable = args[0];
            if (args.size() > 1) texture->mipmaps = args[1];
            loader = texture;
        } else {
            loader = std::make_shared<AssetBundleLoader>();
        }
        _downloading[key] = loader;
        std::weak_ptr<int> alive = _alive;
        // This listener is attached before the caller's, and listeners run in that order, so
        // onComplete already finds the item in the cache.
        loader->AddEventListener([this, alive, key](IAssetLoader* done) {
            if (!alive.expired()) OnLoaderFinished(key, done);
        });
    }
    if (onComplete)
        loader->AddEventListener(
            [onComplete = std::move(onComplete)](IAssetLoader* done) { onComplete(done); });
    // A joined loader is already running and needed only the extra listener.
    if (loader->IsLoading()) return loader;

    // The key stays the name asked for, in the cache and among the running loads; fetchName only
    // selects the file and its manifest entry. With "en" mapped to "de", "Menu.en" has the key
    // "menu.en" and fetches "menu.de".
    std::string fetchName = ResolveVariant(key);
    loader->SetHttpClient(HttpClient());
    loader->SetStallSeconds(_stallSeconds);
    auto* bundleLoader = dynamic_cast<AssetBundleLoader*>(loader.get());
    if (!bundleLoader) {
        // Textures come straight from the asset URL, with no variant, manifest entry or package
        // look-up.
        loader->LoadRemote(_assetUrl, key, _coroutineContainer);
        return loader;
    }
    if (_manifest) {
        bundleLoader->hash128 = _manifest->GetAssetBundleHash(fetchName);
        if (!bundleLoader->hash128.IsValid() && fetchName != key) {
            // A variant the manifest does not know falls back to the default bundle.
            fetchName = key;
            bundleLoader->hash128 = _manifest->GetAssetBundleHash(key);
        }
    }
    PrepareBundleLoader(*bundleLoader, fetchName);
    // The package list is searched for the name asked for, so listing "menu.en" also sends its
    // variants to the package.
    if (InPackage(key)) {
        loader->LoadLocal(PackageBundleBase(), fetchName, _coroutineContainer);
    } else {
        loader->LoadRemote(RemoteBundleBase(), fetchName, _coroutineContainer);
    }
    return loader;
}

// The entry is looked up by the fetched name, because a variant has its own size and checksums.
// The loader gets a copy of the entry but only a pointer to the device cache. Without a manifest
// the entry is empty and CheckRemote lets the bundle pass unlisted.
void AssetService::PrepareBundleLoader(AssetBundleLoader& loader, const std::string& fetchName) {
    std::optional<Engine::BundleManifestEntry> entry;
    if (_manifest) {
        if (const Engine::BundleManifestEntry* found = _manifest->Find(fetchName)) entry = *found;
    }
    loader.SetManifestEntry(std::move(entry), _manifest.has_value());
    loader.SetVersionCode(_versionCode);
    loader.SetDeviceCache(&_deviceCache);
}

void AssetService::OnLoaderFinished(const std::string& key, IAssetLoader* loader) {
    auto running = _downloading.find(key);
    // A load detached by an unload of everything never enters the cache.
    if (running == _downloading.end() || running->second.get() != loader) return;
    // Erasing the map entry drops its reference, so this one carries the loader over to the cache.
    std::shared_ptr<IAssetLoader> kept = running->second;
    _downloading.erase(running);
    // A failed load is not cached, so the next request for the name starts a new loader.
    if (!loader->Loaded()) return;
    if (auto* bundleLoader = dynamic_cast<AssetBundleLoader*>(loader);
        bundleLoader && bundleLoader->GetBundle()) {
        // Under the name asked for: content names the English variant of a
        // bundle and must reach whichever variant was fetched for it.
        _resolver.Add(*bundleLoader->GetBundle(), key);
    }
    _cachedAssets[key] = kept;
}

std::shared_ptr<AssetBundleLoader> AssetService::LoadAssetBundle(const std::string& name,
                                                                 LoaderCallback onComplete) {
    if (_bypassAssetBundles) {
        Engine::Log::Info(
            "[Assets] AssetService.LoadAssetBundle will always return null when BypassAssetBundles is true!");
        if (onComplete) onComplete(nullptr);
        return nullptr;
    }
    // The cast is unchecked, and cache and running loads are keyed by name without the kind. A
    // name must therefore stand for either a bundle or a texture, not both; LoadTexture2D relies
    // on the same rule.
    return std::static_pointer_cast<AssetBundleLoader>(
        LoadAsset(name, std::move(onComplete), LoaderKind::Bundle, {}));
}

std::shared_ptr<Texture2DLoader> AssetService::LoadTexture2D(const std::string& name,
                                                             LoaderCallback onComplete, bool nonReadable,
                                                             bool mipmaps) {
    return std::static_pointer_cast<Texture2DLoader>(
        LoadAsset(name, std::move(onComplete), LoaderKind::Texture, {nonReadable, mipmaps}));
}

// ---- lists ------------------------------------------------------------------

std::shared_ptr<AsyncSuccessCallback> AssetService::LoadList(const std::vector<std::string>& namesArray,
                                                             LoaderKind kind, SuccessCallback onComplete) {
    auto operation = std::make_shared<AsyncSuccessCallback>(std::move(onComplete));
    std::vector<std::string> missing;
    for (const std::string& name : namesArray) {
        if (!IsAssetCached(name)) missing.push_back(name);
    }
    // Bypass mode opens nothing and only imitates the wait. When all names are already recorded
    // the delay is 0, yet completion still goes through TickerTimeout.
    if (_bypassAssetBundles && kind == LoaderKind::Bundle) {
        float delay = 0;
        if (!missing.empty()) {
            delay = std::max(0.0f, RandomUtil::Float(_simulatedLocalLatency.x, _simulatedLocalLatency.y));
        }
        std::weak_ptr<int> alive = _alive;
        TickerTimeout::Create(delay, [this, alive, operation, names = namesArray]() {
            if (alive.expired()) return;
            // A null entry is enough for IsAssetCached to say yes; emplace leaves an entry that is
            // already there alone.
            for (const std::string& name : names) _cachedAssets.emplace(Lower(name), nullptr);
            operation->Success(true);
        });
        return operation;
    }
    // An empty list ends here too and counts as a success.
    if (missing.empty()) {
        operation->Success(true);
        return operation;
    }
    // Of three names with one cached, the count starts at 2 and the second success brings it to 0.
    // A name missing twice is counted twice, and each of its requests reports back.
    auto remaining = std::make_shared<size_t>(missing.size());
    LoaderCallback shared = [operation, remaining](IAssetLoader* loader) {
        // The first failure settles the operation, so results arriving later must not complete it
        // again.
        if (operation->IsDone) return;
        if (!loader || !loader->Loaded()) {
            operation->Success(false);
            return;
        }
        if (--*remaining == 0) operation->Success(true);
    };
    for (const std::string& name : missing) {
        // A load may fail while the list is still being started; the rest are then not requested.
        if (operation->IsDone) break;
        LoadAsset(name, shared, kind, {});
    }
    return operation;
}

std::shared_ptr<AsyncSuccessCallback> AssetService::LoadAssetBundleAndDependencies(
    const std::string& name, SuccessCallback onComplete) {
    std::vector<std::string> names;
    // Dependencies go ahead of the bundle itself in the list. Without a manifest they are unknown,
    // and only the named bundle is loaded.
    if (_manifest) names = _manifest->GetAllDependencies(Lower(name));
    names.push_back(name);
    return LoadList(names, LoaderKind::Bundle, std::move(onComplete));
}

std::optional<std::vector<Engine::Object*>> AssetService::LoadAllAssetsFromAssetBundleName(
    const std::string& name) {
    // No value means that no bundle is loaded under this name, which differs from a bundle that
    // holds no assets.
    if (_bypassAssetBundles) return std::nullopt;
    auto cached = _cachedAssets.find(name);
    if (cached == _cachedAssets.end()) return std::nullopt;
    auto* loader = dynamic_cast<AssetBundleLoader*>(cached->second.get());
    if (!loader || !loader->GetBundle()) return std::nullopt;
    return loader->GetBundle()->LoadAllAssets();
}

// ---- making objects ---------------------------------------------------------

Engine::Object* AssetService::LoadFromBundle(Engine::Bundle& bundle, const AssetSource& assetSource,
                                             const Engine::TypeInfo& type, Engine::Node* parent,
                                             bool copyWithoutParent) {
    // Other kinds come straight from the bundle and are renamed in place, without a copy. Parent
    // and copyWithoutParent matter only for templates.
    if (!IsTemplateKind(type)) {
        Engine::Object* asset = bundle.LoadAsset(assetSource.AssetName(), type);
        if (asset) asset->SetName(assetSource.AssetName());
        return asset;
    }
    auto* sceneTemplate = bundle.LoadAsset<Engine::SceneTemplate>(assetSource.AssetName());
    if (!sceneTemplate) return nullptr;
    Engine::Node* node = nullptr;
    // A copy goes under the parent, or into the container's scene when there is none. Without
    // either wish the caller gets the template's own prototype, so changes to it affect the
    // template.
    if (parent || copyWithoutParent) {
        node =
            Engine::Instantiate(*sceneTemplate, parent, parent ? nullptr : _coroutineContainer->GetScene());
    } else {
        node = &sceneTemplate->Prototype();
    }
    if (!node) return nullptr;
    node->SetName(assetSource.AssetName());
    if (&type == &Engine::Node::StaticType()) return node;
    // Only the template's root node is asked, and the result is null when it has no such
    // component.
    Engine::Component* component = node->GetComponent(type);
    if (component) component->SetName(assetSource.AssetName());
    return component;
}

// Works at once and never starts a load: the bundle must already be cached under exactly the name
// in assetSource. Without a parent a template kind yields the prototype, where CreateAssetAsync
// makes a copy.
Engine::Object* AssetService::CreateAsset(const AssetSource& assetSource, const Engine::TypeInfo& type,
                                          Engine::Node* parent) {
    if (_bypassAssetBundles) {
        Engine::Log::Error(BYPASS_CREATE_ERROR);
        return nullptr;
    }
    auto cached = _cachedAssets.find(assetSource.AssetBundleName());
    if (cached == _cachedAssets.end()) {
        Engine::Log::Warning(
            "[Assets] AssetBundle Key Not Found (Maybe you need to use CreateAssetAsync?): " +
            assetSource.AssetBundleName());
        return nullptr;
    }
    auto* loader = dynamic_cast<AssetBundleLoader*>(cached->second.get());
    if (!loader || !loader->GetBundle() || loader->GetBundle()->IsUnloaded()) {
        Engine::Log::Warning("[Assets] AssetBundle Not Found: " + assetSource.AssetBundleName());
        return nullptr;
    }
    Engine::Object* made = LoadFromBundle(*loader->GetBundle(), assetSource, type, parent, false);
    if (!made) {
        Engine::Log::Error("[Assets] Loading Asset Failed: " + std::string(type.Name()) + ", " +
                           assetSource.ToString());
    }
    return made;
}

Engine::RoutineHandle AssetService::CreateAssetAsync(const AssetSource& assetSource,
                                                     const Engine::TypeInfo& type, ObjectCallback onComplete,
                                                     Engine::Node* parent) {
    if (_bypassAssetBundles) {
        Engine::Log::Error(BYPASS_CREATE_ERROR);
        return {};
    }
    // Whether a parent was given is recorded now, since an emptied reference would later look the
    // same as none.
    return _coroutineContainer->StartRoutine(
        CreateRoutine(this, _alive, assetSource, &type, std::move(onComplete), parent, parent != nullptr));
}

Engine::Routine AssetService::CreateRoutine(AssetService* self, std::weak_ptr<int> alive,
                                            AssetSource assetSource, const Engine::TypeInfo* type,
                                            ObjectCallback onComplete, Engine::Ref<Engine::Node> parent,
                                            bool hasParent) {
    const std::string& bundleName = assetSource.AssetBundleName();
    // A cached bundle is not enough: one dependency missing from the cache sends the whole set
    // through LoadList, which skips what is already there.
    bool needed = !self->IsAssetCached(bundleName);
    if (self->_manifest && !needed) {
        for (const std::string& dependency : self->_manifest->GetAllDependencies(Lower(bundleName))) {
            if (!self->IsAssetCached(dependency)) needed = true;
        }
    }
    if (needed) {
        std::shared_ptr<AsyncSuccessCallback> loading =
            self->LoadAssetBundleAndDependencies(bundleName, nullptr);
        while (!loading->IsDone) co_await Engine::NextFrame{};
        // The service must still exist before self is used again; if it is gone, the routine ends
        // without calling onComplete.
        if (alive.expired()) co_return;
        if (!loading->IsSuccess) {
            if (onComplete) onComplete(nullptr);
            co_return;
        }
    }
    // The entry is looked up only after the wait, as the cache may have changed meanwhile. A null
    // entry from bypass mode fails the test below like a missing bundle.
    auto cached = self->_cachedAssets.find(bundleName);
    auto* loader = cached == self->_cachedAssets.end()
                       ? nullptr
                       : dynamic_cast<AssetBundleLoader*>(cached->second.get());
    if (!loader || !loader->GetBundle() || loader->GetBundle()->IsUnloaded()) {
        Engine::Log::Warning("[Assets] AssetBundle Not Found: " + bundleName);
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    Engine::Bundle& bundle = *loader->GetBundle();
    bool templateKind = IsTemplateKind(*type);
    // The bundle stores node and component kinds as templates, so the trial look-up asks for a
    // SceneTemplate. It lets a missing asset be reported apart from an object that could not be
    // made.
    const Engine::TypeInfo& assetType = templateKind ? Engine::SceneTemplate::StaticType() : *type;
    if (!bundle.LoadAsset(assetSource.AssetName(), assetType)) {
        Engine::Log::Warning("[Assets] " + assetSource.ToString() + " is Null!");
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    if (hasParent && !parent) {
        // The parent went away while the bundle loaded: nothing to put it under.
        Engine::Log::Warning("[Assets] " + assetSource.ToString() + ", Object couldn't be created!");
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    Engine::Object* made = self->LoadFromBundle(bundle, assetSource, *type, parent.Get(), true);
    if (!made) {
        Engine::Log::Warning("[Assets] " + assetSource.ToString() + ", Object couldn't be created!");
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    if (onComplete) onComplete(made);
}

void AssetService::StopCoroutine(Engine::RoutineHandle routine) {
    // Handles of finished routines are ignored, so callers may pass an old one.
    if (!routine.IsRunning()) return;
    _coroutineContainer->StopRoutine(routine);
}

// ---- unloading --------------------------------------------------------------

void AssetService::RemoveBundle(IAssetLoader* loader) {
    // Null and texture loaders end here. For a bundle the resolver lets go first, so that it does
    // not refer to an unloaded bundle.
    auto* bundleLoader = dynamic_cast<AssetBundleLoader*>(loader);
    if (!bundleLoader || !bundleLoader->GetBundle()) return;
    _resolver.Remove(*bundleLoader->GetBundle());
    bundleLoader->GetBundle()->Unload();
}

void AssetService::UnloadCachedAssetBundle(const std::string& name) {
    if (_settingsBypass || _bypassAssetBundles) {
        Engine::Log::Warning("Asset Bundles cannot be disposed while using bypass!");
        return;
    }
    auto cached = _cachedAssets.find(name);
    // Textures and null entries stay in the cache; only a bundle's loader is removed.
    if (cached == _cachedAssets.end() || !dynamic_cast<AssetBundleLoader*>(cached->second.get())) return;
    RemoveBundle(cached->second.get());
    _cachedAssets.erase(cached);
}

void AssetService::UnloadAllCachedAssetBundles() {
    std::vector<std::string> unloaded;
    for (auto& [name, loader] : _cachedAssets) {
        // Only textures are skipped: a null entry stands for a bundle in bypass mode and is
        // dropped with the others.
        if (loader && !dynamic_cast<AssetBundleLoader*>(loader.get())) continue;
        RemoveBundle(loader.get());
        unloaded.push_back(name);
    }
    // Names are gathered first because erasing inside the loop above would invalidate its
    // iterator.
    for (const std::string& name : unloaded) _cachedAssets.erase(name);
    // Bundle loads in flight would bring back content of the old variant.
    for (auto it = _downloading.begin(); it != _downloading.end();) {
        // A detached loader runs on through its coroutine's own reference and still reports to its
        // listeners, but OnLoaderFinished no longer finds it. Running texture loads stay.
        it = dynamic_cast<AssetBundleLoader*>(it->second.get()) ? _downloading.erase(it) : std::next(it);
    }
    // Raised last, so handlers find the bundles gone and can request them again.
    DomainEvents::Raise(UnloadedAllCachedAssetBundles{});
}

}  // namespace Framework::Assets
