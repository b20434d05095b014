#pragma once
// Loads one content bundle: from the content server (with "?v=" and the app's
// version code, so a new version asks afresh) or from the package. Each bundle
// is checked against its manifest entry (size, CRC-32, MD5) before it is used,
// and a bundle whose manifest hash is known is kept in the device's bundle
// cache and served from there until the hash changes.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/Hash128.h"
#include "framework/assets/AssetLoader.h"

namespace Framework::Assets {

class AssetBundleLoader : public AssetLoader<Engine::Bundle> {
public:
    // Generous: the largest bundle the archive limits let open.
    static constexpr uint64_t MAX_DOWNLOAD_BYTES = 512ull << 20;

    Engine::Bundle* GetBundle() const { return GetTypedAsset(); }

    // The manifest's entry for the fetched name; none without a manifest or an entry.
    void SetManifestEntry(std::optional<Engine::BundleManifestEntry> entry, bool manifestHeld);
    // The "?v=" number; a negative one sends no query (the manifest bundle).
    void SetVersionCode(int versionCode) { _versionCode = versionCode; }
    // Where checked downloads are kept (not owned; null: nowhere).
    void SetDeviceCache(Engine::BundleCache* cache) { _deviceCache = cache; }

    // The manifest's content hash of the bundle; all zero without one.
    Engine::Hash128 hash128;

protected:
    Request GetWebRequest(const std::string& url) override;
    Engine::Result<std::unique_ptr<Engine::Bundle>> GetContentFromWebRequest(
        Engine::HttpRequest& request) override;
    Request InitializeLocalDownload(const std::string& url) override;
    std::unique_ptr<Engine::Bundle> GetLocalDownload(Engine::HttpRequest* asyncOperation,
                                                     const std::string& url) override;
    Engine::Result<void> CheckRemote(const std::string& url) override;
    std::unique_ptr<Engine::Bundle> FromDeviceCache() override;

private:
    Engine::Result<std::unique_ptr<Engine::Bundle>> Open(std::vector<uint8_t> bytes, bool store);

    std::optional<Engine::BundleManifestEntry> _entry;
    bool _manifestHeld = false;
    int _versionCode = -1;
    Engine::BundleCache* _deviceCache = nullptr;
};

}  // namespace Framework::Assets
