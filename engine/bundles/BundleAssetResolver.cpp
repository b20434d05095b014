/*
 * Keeps a list of bundle names with handles and answers references by a linear search over it.
 * Adding a bundle also points that bundle's own lookups here through a plain pointer, so the
 * resolver has to outlive later loads from it.
 */
#include "engine/bundles/BundleAssetResolver.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace Engine {

void BundleAssetResolver::Add(Bundle& bundle) {
    Add(bundle, bundle.Name());
}

void BundleAssetResolver::Add(Bundle& bundle, std::string_view bundleName) {
    // Dropping the old holder of the name first leaves one entry per name, while the same bundle
    // may stay listed under other names.
    Remove(bundleName);
    _bundles.push_back({Ref<Bundle>(&bundle), std::string(bundleName)});
    bundle.SetDependencyResolver(this);
}

void BundleAssetResolver::Remove(std::string_view bundleName) {
    std::erase_if(_bundles, [&](const Held& held) {
        return !held.bundle || Text::EqualsIgnoreCase(held.name, bundleName);
    });
}

void BundleAssetResolver::Remove(const Bundle& bundle) {
    std::erase_if(_bundles, [&](const Held& held) { return !held.bundle || held.bundle.Get() == &bundle; });
}

Bundle* BundleAssetResolver::Find(std::string_view bundleName) const {
    for (const Held& held : _bundles) {
        Bundle* bundle = held.bundle.Get();
        if (bundle && !bundle->IsUnloaded() && Text::EqualsIgnoreCase(held.name, bundleName)) return bundle;
    }
    return nullptr;
}

Object* BundleAssetResolver::FindAsset(std::string_view reference, const TypeInfo& type) {
    // "a/b:c:d" splits into bundle "a/b" and asset "c:d".
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return nullptr;
    Bundle* bundle = Find(reference.substr(0, colon));
    return bundle ? bundle->LoadAsset(reference.substr(colon + 1), type) : nullptr;
}

}  // namespace Engine
