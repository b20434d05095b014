/*
 * Drives the view model through the actions it publishes and reads the effect back from the asset
 * service registered with the Locator. The trigger's listener counts unloads through three stages:
 * one asked for by the action, one asked of the service directly, and one after the view model's
 * node is gone. The service is registered before the component is added, and the actions are
 * invoked only after a frame has run.
 */
#include <gtest/gtest.h>

#include "AssetServiceTestSupport.h"
#include "framework/assets/AssetServiceVM.h"
#include "framework/core/Locator.h"

namespace AssetServiceTests {
namespace {

template <class T>
std::shared_ptr<T> Published(const AssetServiceVM& vm, const std::string& name) {
    // Null covers both a name that is not published and one published with another type, so one
    // assertion catches either.
    auto found = vm.Observables()->find(name);
    return found == vm.Observables()->end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
}

TEST_F(AssetServiceTest, TheViewModelSetsTheVariantUnloadsAndFiresAfterEveryUnload) {
    AssetService& assets = ServiceWithManifest();
    Framework::Locator::Register<IAssetService>(service);
    auto* vm = scene.CreateNode("Language")->AddComponent<AssetServiceVM>();
    vm->_variantKey = "en";
    auto setVariant = Published<Framework::Mvvm::ObservableAction<std::string>>(*vm, "_setVariant");
    auto unloadAll = Published<Framework::Mvvm::ObservableAction<void>>(*vm, "_unloadAllCachedAssetBundles");
    auto unloaded = Published<Framework::Mvvm::ObservableTrigger>(*vm, "_unloadedAllCachedAssetBundles");
    ASSERT_TRUE(setVariant && unloadAll && unloaded);
    int fired = 0;
    unloaded->AddListener(Framework::Mvvm::Observable<bool>::Listener([&](const bool&) { ++fired; }));
    // Drops any call made while the listener was being added, so the counts below are of unloads
    // alone.
    fired = 0;
    scene.Frame();  // Start binds the actions

    setVariant->SetParamValue(Engine::Variant(std::string("es")));
    setVariant->Invoke();
    EXPECT_EQ(assets.ResolveVariant("samples/greeting.en"), "samples/greeting.es");

    ASSERT_TRUE(LoadBundle(GALLERY)->Loaded()) << Warnings();
    unloadAll->Invoke();
    EXPECT_FALSE(assets.IsAssetCached(GALLERY));
    EXPECT_EQ(fired, 1);
    assets.UnloadAllCachedAssetBundles();
    EXPECT_EQ(fired, 2) << "also for unloads started elsewhere";

    scene.DestroyImmediate(vm->GetNode());
    assets.UnloadAllCachedAssetBundles();
    EXPECT_EQ(fired, 2) << "no longer registered once destroyed";
    // The Locator is static and outlives the fixture, so the registration is taken back by hand.
    Framework::Locator::Reset<IAssetService>();
}

}  // namespace
}  // namespace AssetServiceTests
