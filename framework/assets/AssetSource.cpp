/*
 * Builds, describes, prints and compares an asset's name pair; comparison ignores case, while the
 * text form keeps it.
 */
#include "framework/assets/AssetSource.h"

#include "engine/core/Text.h"

namespace Framework::Assets {

// Inside the parentheses each name means the parameter, which hides the field.
AssetSource::AssetSource(std::string assetName, std::string assetBundleName)
    : assetName(std::move(assetName)), assetBundleName(std::move(assetBundleName)) {}

void AssetSource::DescribeFields(Engine::Fields<AssetSource>& fields) {
    fields.Add<&AssetSource::assetName>("assetName")
        .Add<&AssetSource::assetBundleName>("assetBundleName")
        .Add<&AssetSource::assetGuid>("assetGuid");
}

std::string AssetSource::ToString() const {
    return "Name: " + assetName + ",  BundleName: " + assetBundleName;
}

// "World.prefab" equals "world.PREFAB" if the bundle names match too, so equal sources can print
// differently.
bool AssetSource::operator==(const AssetSource& other) const {
    return Engine::Text::EqualsIgnoreCase(assetName, other.assetName) &&
           Engine::Text::EqualsIgnoreCase(assetBundleName, other.assetBundleName);
}

}  // namespace Framework::Assets
