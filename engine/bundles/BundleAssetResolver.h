#pragma once
// Finds {"asset": "bundle/name:asset"} references among the bundles that are
// open: the part before the first ":" names the bundle (ignoring case), the rest
// the asset in it. Bundles are held by checked handles, so an unloaded or
// destroyed bundle simply stops resolving.
//   BundleAssetResolver resolver;
//   resolver.Add(*shared);  level->SetDependencyResolver(&resolver);
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/serialize/SerializeContext.h"

namespace Engine {

class BundleAssetResolver : public AssetResolver {
public:
    // Also makes `bundle` resolve its own cross-bundle references here.
    void Add(Bundle& bundle);
    void Remove(std::string_view bundleName);
    Bundle* Find(std::string_view bundleName) const;

    Object* FindAsset(std::string_view reference, const TypeInfo& type) override;

private:
    std::vector<Ref<Bundle>> _bundles;
};

}  // namespace Engine
