#pragma once
// Registers the asset types content can name (AssetSource, AssetServiceVM),
// called once at start-up with the other modules' lists.
namespace Framework::Assets {

void RegisterAssetTypes();

}  // namespace Framework::Assets
