/*
 * Checks a loader that instantiates a template and hands an observed value to the view model on
 * the new copy. The observed property's name and the template's components vary, which gives a
 * matching model, a copy with no view model, and a model of the wrong type.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetTypes.h"
#include "framework/assets/ViewModelLoader.h"
#include "framework/binders/BindersTypes.h"
#include "framework/display/DisplayTypes.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;

class ViewModelLoaderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Framework::Display::RegisterDisplayTypes();
        RegisterAssetTypes();
        Engine::RegisterComponent<Publisher>();
    }

protected:
    // `cardComponents` is a JSON array placed on the inactive template, and `observed` names the
    // publisher's property that supplies the model. The loader sits on the root itself, so copies
    // become siblings of the template.
    Engine::Node* Make(const std::string& cardComponents, const std::string& observed) {
        loaded = Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Root", "components": [
                {"type": "Publisher"},
                {"type": "ViewModelLoader", "fields": {"_prefab": {"ref": "Card"},
                    "_modelObserver": {"_component": {"ref": ".:Publisher"}, "_observableName": ")" +
                                                  observed + R"("}}}],
            "children": [{"name": "Card", "active": false, "components": )" +
                                                  cardComponents + "}]}}",
                                              "loader.json");
        Engine::Node* root = Engine::Instantiate(*loaded, nullptr, &scene);
        // Both values are set after the tree exists but before a frame runs, so they are there
        // when the loader starts.
        root->GetComponent<Publisher>()->number->Set(7);
        root->GetComponent<Publisher>()->text->Set("seven");
        return root;
    }
    Engine::Scene scene;
    std::unique_ptr<Engine::SceneTemplate> loaded;
};

TEST_F(ViewModelLoaderTest, TheInstancesViewModelGetsTheObservedModel) {
    Engine::Node* root = Make(R"([{"type": "IntVM"}])", "_number");
    scene.Frame();
    auto* loader = root->GetComponent<ViewModelLoader>();
    ASSERT_NE(loader->LoadedPrefab(), nullptr);
    auto* vm = loader->LoadedPrefab()->GetComponent<Framework::Mvvm::IntVM>();
    EXPECT_EQ(vm->Model(), 7);
    // The template keeps IntVM's initial 0 while the copy has 7, so the model was written to the
    // copy and not to its source.
    EXPECT_EQ(root->FindChild("Card")->GetComponent<Framework::Mvvm::IntVM>()->Model(), 0)
        << "the template itself is left alone";
}

TEST_F(ViewModelLoaderTest, AnInstanceWithoutAViewModelIsJustMadeAndAModelOfAnotherTypeIsAnError) {
    // An empty component list leaves the copy with no view model; the observed 7 then has nowhere
    // to go, and this must not stop the copy from being made.
    Engine::Node* root = Make("[]", "_number");
    scene.Frame();
    EXPECT_NE(root->GetComponent<ViewModelLoader>()->LoadedPrefab(), nullptr);

    Engine::Node* wrong = Make(R"([{"type": "IntVM"}])", "_text");
    auto* loader = wrong->GetComponent<ViewModelLoader>();
    // Init is called directly, without a frame, so that the exception comes straight to this
    // check. The observed value is the text "seven", which an integer model cannot take.
    EXPECT_THROW(loader->Init(), Engine::TypeError);
}

}  // namespace
}  // namespace AssetBinderTests
