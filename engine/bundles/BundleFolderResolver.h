#pragma once
// Resolves {"asset": "bundle/name:asset"} references against the bundle files
// of one folder (the package's AssetBundles/<platform>), opening each bundle on
// its first reference and keeping it open for as long as the resolver lives:
//   BundleFolderResolver bundles(DataPaths::ApplicationDataPath() / "AssetBundles" / "Linux");
//   auto scene = SceneTemplate::Parse(text, "start.json", &bundles);
// Templates inside those bundles resolve their own cross-bundle references
// here too. A bundle that is missing or not a well-formed archive resolves
// nothing; the first attempt logs why, later ones stay quiet.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/Bundle.h"
#include "engine/serialize/SerializeContext.h"

namespace Engine {

class BundleFolderResolver : public AssetResolver {
public:
    explicit BundleFolderResolver(std::filesystem::path folder);
    ~BundleFolderResolver() override;

    Object* FindAsset(std::string_view reference, const TypeInfo& type) override;

    // The bundle `bundleName` (ignoring case), opened now if it was not; null
    // when there is no such file or it cannot be opened.
    Bundle* Open(std::string_view bundleName);

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    // By lower-case name; null for a bundle that failed to open.
    std::map<std::string, std::unique_ptr<Bundle>, std::less<>> _bundles;
};

}  // namespace Engine
