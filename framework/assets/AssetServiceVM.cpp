/*
 * Passes scene actions on to the asset service, looked up through Locator at each call, and relays
 * the unload event back to binders. The constructor publishes the observables, Start attaches
 * their handlers, and OnDestroy takes back the event registration.
 */
#include "framework/assets/AssetServiceVM.h"

#include "framework/assets/IAssetService.h"
#include "framework/core/DomainEvents.h"
#include "framework/core/Locator.h"

namespace Framework::Assets {

AssetServiceVM::AssetServiceVM() {
    AddObservable("_setVariant", _setVariant);
    AddObservable("_unloadAllCachedAssetBundles", _unloadAllCachedAssetBundles);
    AddObservable("_unloadedAllCachedAssetBundles", _unloadedAllCachedAssetBundles);
}

void AssetServiceVM::DescribeFields(Engine::Fields<AssetServiceVM>& fields) {
    fields.Add<&AssetServiceVM::_variantKey>("_variantKey");
}

void AssetServiceVM::Start() {
    _unloadAllCachedAssetBundles->Set(
        Mvvm::ObservableAction<void>::Handler::Bind<&AssetServiceVM::UnloadAll>(this));
    _setVariant->Set(Mvvm::ObservableAction<std::string>::Handler::Bind<&AssetServiceVM::SetVariant>(this));
    DomainEvents::Register(
        DomainEvents::Handler<UnloadedAllCachedAssetBundles>::Bind<&AssetServiceVM::OnUnloaded>(this));
    _registered = true;
}

void AssetServiceVM::OnDestroy() {
    // Only Start sets the flag, so a destroy without it, or a second one, unregisters nothing.
    if (!_registered) return;
    // Built anew from the same method and object as in Start, which keeps no copy of the handler.
    DomainEvents::Unregister(
        DomainEvents::Handler<UnloadedAllCachedAssetBundles>::Bind<&AssetServiceVM::OnUnloaded>(this));
    _registered = false;
}

void AssetServiceVM::SetVariant(const std::string& value) {
    // The key is read at each call, so a changed _variantKey applies from the next action on.
    Locator::Get<IAssetService>()->SetVariant(_variantKey, value);
}

void AssetServiceVM::UnloadAll() {
    Locator::Get<IAssetService>()->UnloadAllCachedAssetBundles();
}

void AssetServiceVM::OnUnloaded(const UnloadedAllCachedAssetBundles&) {
    _unloadedAllCachedAssetBundles->Invoke(true);
}

}  // namespace Framework::Assets
