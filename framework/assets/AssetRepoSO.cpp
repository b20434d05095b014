/*
 * Numbers and searches the pairs a subclass lists through GetEnumerableAssets, working on the
 * pairs themselves through the returned pointers.
 */
#include "framework/assets/AssetRepoSO.h"

namespace Framework::Assets {

void AssetRepoSO::AutoSetIds() {
    std::vector<IAssetPair*> pairs = GetEnumerableAssets();
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i]->SetId(std::to_string(i));
}

IAssetPair* AssetRepoSO::FindPair(std::string_view id) {
    for (IAssetPair* pair : GetEnumerableAssets()) {
        if (pair->GetId() == id) return pair;
    }
    return nullptr;
}

}  // namespace Framework::Assets
