/*
 * Lets a test drive a binder by setting a value on a component and stepping the scene. A binder
 * reaches a Publisher value through the component and the name it was added under.
 * BinderServiceTest fills the bundle tree inherited from its base, starts the service over it and
 * offers that service through the locator, where binders can look it up. Types are registered once
 * per suite, bundles and service are made anew for each test.
 */
#pragma once
// What the asset binder tests share: a component that publishes one value of
// each kind the binders observe, and (BinderServiceTest) the asset service
// test fixture with a bundle of cards and moon pictures and a spinner bundle,
// the service registered and the binders' types known.
#include <memory>
#include <string>

#include "AssetServiceTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/TemplateRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/AssetTypes.h"
#include "framework/binders/BindersTypes.h"
#include "framework/core/Locator.h"
#include "framework/display/DisplayTypes.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"
#include "framework/text/TextTypes.h"

namespace AssetBinderTests {

class Publisher : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(Publisher, Framework::Mvvm::ObservableBehaviour)
public:
    // AddObservable fills the empty pointers declared below, so a test can call Set on them as
    // soon as the component exists. The strings are what an Observer or a template's
    // _observableName has to match exactly.
    Publisher() {
        AddObservable("_source", source);
        AddObservable("_number", number);
        AddObservable("_text", text);
        AddObservable("_template", prefab);
        AddObservable("_sprite", sprite);
        AddObservable("_texture", texture);
    }

    // Builds in code the same link that a template writes as _component and _observableName.
    Framework::Mvvm::Observer Names(const std::string& name) { return Framework::Mvvm::Observer(this, name); }

    std::shared_ptr<Framework::Mvvm::Observable<Framework::Assets::AssetSource>> source;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> number;
    std::shared_ptr<Framework::Mvvm::Observable<std::string>> text;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::TemplateRef>> prefab;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Sprite>>> sprite;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Texture>>> texture;
};

constexpr const char* CARDS = "samples/cards";
constexpr const char* SPINNER = "shared/spinner";

class BinderServiceTest : public AssetServiceTests::AssetServiceTest {
public:
    static void SetUpTestSuite() {
        // This static method hides the base's one of the same name, so the base's set-up runs only
        // because it is called here. The registrations after it let content name the types, as the
        // spinner prefab does with LoadingSpinner.
        AssetServiceTest::SetUpTestSuite();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Framework::Display::RegisterDisplayTypes();
        Framework::Assets::RegisterAssetTypes();
        Framework::Text::RegisterTextTypes();
        Engine::RegisterComponent<Publisher>();
    }

    BinderServiceTest() {
        using AssetServiceTests::Bytes;
        using AssetServiceTests::Png;
        tree.Add(CARDS,
                 {{"A.prefab", Bytes(R"({"format": 1, "root": {"name": "A"}})")},
                  {"B.prefab", Bytes(R"({"format": 1, "root": {"name": "B"}})")},
                  {"moon0.png", Png(4, 2)},
                  {"moon1.png", Png(2, 2)},
                  {"caption.asset",
                   Bytes(R"({"format": 1, "asset": {"type": "LocalizationSO", "fields": {"Languages": [
                      {"Language": "en", "Localization": "Moons"},
                      {"Language": "es", "Localization": "Lunas"}]}}})")}},
                 {});
        tree.Add(
            SPINNER,
            {{"Spinner.prefab",
              Bytes(
                  R"({"format": 1, "root": {"name": "Spinner", "components": [{"type": "LoadingSpinner"}]}})")}},
            {});
        // The manifest is written once both bundles are in the tree, and the service is started
        // after that; a bundle added later would be missing from the manifest.
        tree.WriteManifest();
        ServiceWithManifest();
        Framework::Locator::Register<Framework::Assets::IAssetService>(service);
        canvas = scene.CreateNode("Canvas");
    }
    // Runs before the base's members are destroyed, so the locator drops this test's service first
    // and the next test cannot find an old one.
    ~BinderServiceTest() override { Framework::Locator::Reset<Framework::Assets::IAssetService>(); }

    // A node with an interface rectangle, under the canvas.
    Engine::Node* RectNode(const char* name) {
        // Parented to the canvas from the constructor, so a test needs no canvas of its own.
        Engine::Node* node = scene.CreateNode(name, canvas);
        node->AddComponent<Engine::RectTransform>();
        return node;
    }

    Engine::Node* canvas = nullptr;
};

}  // namespace AssetBinderTests
