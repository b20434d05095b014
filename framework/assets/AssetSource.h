#pragma once
// Names one asset of one content bundle: what scene and data-asset content
// store to say "make this", and what code builds to ask the asset service:
//   AssetSource source("World.prefab", "worlds/0/world");
//   assets->CreateAssetAsync<Engine::Node>(source, onCreated, parent);
// Its text form is the one every message of the asset service uses.
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Assets {

class AssetSource {
    ENGINE_RECORD(AssetSource, void)

public:
    AssetSource() = default;
    AssetSource(std::string assetName, std::string assetBundleName);

    static void DescribeFields(Engine::Fields<AssetSource>& fields);

    const std::string& AssetName() const { return assetName; }
    void SetAssetName(std::string value) { assetName = std::move(value); }
    const std::string& AssetBundleName() const { return assetBundleName; }
    void SetAssetBundleName(std::string value) { assetBundleName = std::move(value); }

    // "Name: World.prefab,  BundleName: worlds/0/world" (two blanks after the comma).
    std::string ToString() const;
    // Kept up to date by the authoring tool; nothing to do while the game runs.
    void UpdateAsset() {}

    // Both names equal ignoring case; the authoring reference does not count.
    bool operator==(const AssetSource& other) const;

    std::string assetName;
    std::string assetBundleName;
    // The authoring tool's reference to the asset; stored, never read here.
    std::string assetGuid;
};

}  // namespace Framework::Assets
