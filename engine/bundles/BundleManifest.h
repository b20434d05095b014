#pragma once
// What the content builder knows about every bundle: its content hash (MD5 of
// the archive), CRC-32, size and full dependency list, dependencies first. The
// manifest travels as the JSON text asset "AssetBundleManifest" inside the
// platform's manifest bundle. Names are kept and looked up in lower case.
//   Result<BundleManifest> manifest = BundleManifest::Parse(text);
//   for (auto& name : manifest->GetAllDependencies("worlds/0/level1")) ...
//   std::string why = BundleManifest::Check(*manifest->Find(name), bytes);
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"
#include "engine/core/Result.h"

namespace Engine {

class Bundle;

struct BundleManifestEntry {
    std::string name;
    Hash128 hash;
    uint32_t crc = 0;
    uint64_t size = 0;
    std::vector<std::string> dependencies;  // every level, dependencies first

    // The entry of an archive with these bytes (hash, CRC and size).
    static BundleManifestEntry Describe(const std::string& name, std::span<const uint8_t> archive);

    bool operator==(const BundleManifestEntry&) const = default;
};

class BundleManifest {
public:
    static constexpr const char* ASSET_NAME = "AssetBundleManifest";

    // A failure, with the reason, for a document that is not a manifest.
    static Result<BundleManifest> Parse(std::string_view text);
    // Reads the asset "AssetBundleManifest" of a manifest bundle.
    static Result<BundleManifest> FromBundle(Bundle& bundle);
    std::string ToJson() const;

    // Adds or replaces the entry of that name; entries keep the order they were added in.
    void Add(BundleManifestEntry entry);
    const BundleManifestEntry* Find(std::string_view name) const;
    const std::vector<BundleManifestEntry>& Entries() const { return _entries; }

    std::vector<std::string> GetAllAssetBundles() const;
    // All zero for a name the manifest does not list.
    Hash128 GetAssetBundleHash(std::string_view name) const;
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

    // Empty when `archive` is what `entry` describes; otherwise the reason
    // ("size 12 instead of 13", "CRC-32 mismatch", "hash mismatch").
    static std::string Check(const BundleManifestEntry& entry, std::span<const uint8_t> archive);

    bool operator==(const BundleManifest&) const = default;

private:
    std::vector<BundleManifestEntry> _entries;
};

}  // namespace Engine
