#pragma once
// Registers the asset types content can name (AssetSource, the asset service's
// view model, the asset binders, repositories, template loaders and the
// loading spinner), called once at start-up with the other modules' lists.
namespace Framework::Assets {

void RegisterAssetTypes();

}  // namespace Framework::Assets
