/*
 * Maps lower-case bundle names to bundles opened on demand from one folder. A reference is split
 * at its first colon, the bundle part goes through Open, and the rest is loaded from the bundle
 * that comes back.
 */
#include "engine/bundles/BundleFolderResolver.h"

#include "engine/bundles/BundleName.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

BundleFolderResolver::BundleFolderResolver(std::filesystem::path folder) : _folder(std::move(folder)) {}

BundleFolderResolver::~BundleFolderResolver() = default;

Bundle* BundleFolderResolver::Open(std::string_view bundleName) {
    std::string key = Text::ToLowerAscii(bundleName);
    if (auto known = _bundles.find(key); known != _bundles.end()) return known->second.get();
    // Creates the null entry before anything can fail, so each early return below leaves it behind
    // as the record of a failed attempt.
    std::unique_ptr<Bundle>& bundle = _bundles[key];
    if (Result<void> safe = BundleName::IsSafe(key); !safe) {
        Log::Warning("[Bundles] no bundle \"{}\": {}", key, safe.Error());
        return nullptr;
    }
    // The lower-case key is also the file name, so on a case-sensitive file system the files must
    // be named in lower case.
    Result<std::unique_ptr<Bundle>> opened = Bundle::OpenFile(_folder / key, key);
    if (!opened) {
        Log::Warning("[Bundles] cannot open {}: {}", (_folder / key).string(), opened.Error());
        return nullptr;
    }
    bundle = std::move(*opened);
    bundle->SetDependencyResolver(this);
    return bundle.get();
}

Object* BundleFolderResolver::FindAsset(std::string_view reference, const TypeInfo& type) {
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return nullptr;
    Bundle* bundle = Open(reference.substr(0, colon));
    if (!bundle) return nullptr;
    std::string why;
    Object* asset = bundle->LoadAsset(reference.substr(colon + 1), type, &why);
    if (!asset) Log::Warning("[Bundles] {}: {}", reference, why);
    return asset;
}

}  // namespace Engine
