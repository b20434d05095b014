#include "engine/bundles/BundleAssetResolver.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace Engine {

void BundleAssetResolver::Add(Bundle& bundle) {
    Remove(bundle.Name());
    _bundles.emplace_back(&bundle);
    bundle.SetDependencyResolver(this);
}

void BundleAssetResolver::Remove(std::string_view bundleName) {
    std::erase_if(_bundles, [&](const Ref<Bundle>& held) {
        return !held || Text::EqualsIgnoreCase(held->Name(), bundleName);
    });
}

Bundle* BundleAssetResolver::Find(std::string_view bundleName) const {
    for (const Ref<Bundle>& held : _bundles) {
        Bundle* bundle = held.Get();
        if (bundle && !bundle->IsUnloaded() && Text::EqualsIgnoreCase(bundle->Name(), bundleName))
            return bundle;
    }
    return nullptr;
}

Object* BundleAssetResolver::FindAsset(std::string_view reference, const TypeInfo& type) {
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return nullptr;
    Bundle* bundle = Find(reference.substr(0, colon));
    return bundle ? bundle->LoadAsset(reference.substr(colon + 1), type) : nullptr;
}

}  // namespace Engine
