#pragma once
// Raised through the domain events once the asset service emptied its cache of
// bundles, so that whatever showed bundle content can load it again.
namespace Framework::Assets {

struct UnloadedAllCachedAssetBundles {};

}  // namespace Framework::Assets
