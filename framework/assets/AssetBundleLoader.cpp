/*
 * Fills in the steps that AssetLoader's two coroutines call for a bundle. A remote load goes
 * through CheckRemote and FromDeviceCache, and on a miss through GetWebRequest and
 * GetContentFromWebRequest; a local load goes through InitializeLocalDownload and
 * GetLocalDownload. Downloaded, kept and packaged bytes end in Open, which checks and opens them.
 * The manifest entry, version code, device cache and hash128 must be set before the load starts,
 * since these steps read them.
 */
#include "framework/assets/AssetBundleLoader.h"

#include <string>

#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"

namespace Framework::Assets {

void AssetBundleLoader::SetManifestEntry(std::optional<Engine::BundleManifestEntry> entry,
                                         bool manifestHeld) {
    _entry = std::move(entry);
    _manifestHeld = manifestHeld;
}

Engine::Result<void> AssetBundleLoader::CheckRemote(const std::string& url) {
    if (Engine::Result<void> allowed = CheckContentUrl(url); !allowed) return allowed;
    // A server we cannot see into only serves what the manifest vouches for.
    if (_manifestHeld && !_entry && Engine::Text::StartsWith(url, "https://")) {
        return Engine::Failure("the manifest does not list " + Name());
    }
    return {};
}

// A miss or an unusable copy gives null, which sends LoadRemoteCoroutine on to the download.
std::unique_ptr<Engine::Bundle> AssetBundleLoader::FromDeviceCache() {
    if (!_deviceCache || !_entry || !hash128.IsValid()) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = _deviceCache->Find(Name(), hash128);
    if (!bytes) return nullptr;
    Engine::Result<std::unique_ptr<Engine::Bundle>> bundle = Open(std::move(*bytes), false);
    return bundle ? std::move(*bundle) : nullptr;
}

AssetBundleLoader::Request AssetBundleLoader::GetWebRequest(const std::string& url) {
    // Version 12 asks for url?v=12; 0 counts as a version too.
    std::string full = _versionCode >= 0 ? url + "?v=" + std::to_string(_versionCode) : url;
    auto request = Engine::HttpRequest::Get(std::move(full));
    request->SetTimeoutSeconds(0);
    request->SetStallTimeoutSeconds(StallSeconds());
    request->SetMaxResponseBytes(_entry ? _entry->size : MAX_DOWNLOAD_BYTES);
    request->SetRedirectRule(Engine::RedirectRule::HttpsOnly);
    return request;
}

Engine::Result<std::unique_ptr<Engine::Bundle>> AssetBundleLoader::GetContentFromWebRequest(
    Engine::HttpRequest& request) {
    return Open(request.ResponseBytes(), true);
}

// Null makes LoadLocalCoroutine go straight to GetLocalDownload, which reads the file in one go.
AssetBundleLoader::Request AssetBundleLoader::InitializeLocalDownload(const std::string&) {
    return nullptr;
}

std::unique_ptr<Engine::Bundle> AssetBundleLoader::GetLocalDownload(Engine::HttpRequest*,
                                                                    const std::string& url) {
    std::string path = Engine::Text::StartsWith(url, "file://") ? url.substr(7) : url;
    Engine::Result<std::vector<uint8_t>> bytes = Engine::FileSystem::ReadAllBytes(path);
    if (!bytes) return nullptr;
    Engine::Result<std::unique_ptr<Engine::Bundle>> bundle = Open(std::move(*bytes), false);
    if (!bundle) {
        Engine::Log::Warning("[Assets] " + url + ": " + bundle.Error());
        return nullptr;
    }
    return std::move(*bundle);
}

Engine::Result<std::unique_ptr<Engine::Bundle>> AssetBundleLoader::Open(std::vector<uint8_t> bytes,
                                                                        bool store) {
    if (bytes.empty()) return Engine::Failure("the download is empty");
    if (_entry) {
        std::string mismatch = Engine::BundleManifest::Check(*_entry, bytes);
        if (!mismatch.empty()) return Engine::Failure("differs from its manifest entry: " + mismatch);
    }
    // Storing comes before OpenBytes because that call takes the bytes away; a stored copy that
    // then fails to open is removed again.
    Engine::Result<void> stored;
    if (store && _deviceCache && _entry && hash128.IsValid()) {
        stored = _deviceCache->Store(Name(), hash128, bytes);
    }
    Engine::Result<std::unique_ptr<Engine::Bundle>> bundle =
        Engine::Bundle::OpenBytes(std::move(bytes), Name());
    if (!bundle) {
        if (store && _deviceCache) (void)_deviceCache->Remove(Name());
        return Engine::Failure(bundle.Error());
    }
    // A failed store costs only this warning; the opened bundle is still returned.
    if (!stored) Engine::Log::Warning("[Assets] " + Name() + " not kept on the device: " + stored.Error());
    return bundle;
}

}  // namespace Framework::Assets
