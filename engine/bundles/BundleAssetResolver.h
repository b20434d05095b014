#pragma once
// Finds {"asset": "bundle/name:asset"} references among the bundles that are
// open: the part before the first ":" names the bundle (ignoring case), the rest
// the asset in it. Bundles are held by checked handles, so an unloaded or
// destroyed bundle simply stops resolving. A bundle may stand in under a name
// other than its own, as a language variant does for the bundle the content
// names ("voices/world0.es" loaded for "voices/world0.en"):
//   BundleAssetResolver resolver;
//   resolver.Add(*shared);  level->SetDependencyResolver(&resolver);
//   resolver.Add(*spanish, "voices/world0.en");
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
    // References to `bundleName` reach `bundle`, in place of any bundle added
    // under that name before.
    void Add(Bundle& bundle, std::string_view bundleName);
    void Remove(std::string_view bundleName);
    // Under whichever names it was added.
    void Remove(const Bundle& bundle);
    Bundle* Find(std::string_view bundleName) const;

    Object* FindAsset(std::string_view reference, const TypeInfo& type) override;

private:
    struct Held {
        Ref<Bundle> bundle;
        std::string name;
    };
    std::vector<Held> _bundles;
};

}  // namespace Engine
