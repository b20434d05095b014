/*
 * Covers two ways of putting a copy of a template under a holder node: a loader with a fixed
 * reference that acts when it starts, and a binder that follows an observed template. Both are
 * built from the same JSON tree, which differs in the loader's type and fields. The tests then
 * compare the holder's living children, including whether earlier ones were deleted, and check
 * that the holder's tint reaches a new copy.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetTypes.h"
#include "framework/assets/PrefabLoader.h"
#include "framework/assets/PrefabLoaderBinder.h"
#include "framework/binders/BindersTypes.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/display/DisplayTypes.h"
#include "framework/mvvm/MvvmTypes.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;

class PrefabLoaderTest : public ::testing::Test {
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
    // A holder with a tint, a loader of `type` with `fields`, and two inactive templates.
    Engine::Node* Make(const std::string& type, const std::string& fields) {
        // The type and the raw JSON of its fields are spliced into the text, so `fields` has to be
        // a complete JSON object. The holder starts with one child, Old, which shows whether
        // existing children were kept.
        sceneTemplate = Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Root", "children": [
            {"name": "Templates", "active": false, "children": [
                {"name": "Card", "rect": {}, "components": [{"type": "Image"}, {"type": "ColorMultiplier"}]},
                {"name": "Badge", "rect": {}, "components": [{"type": "Image"}, {"type": "ColorMultiplier"}]}]},
            {"name": "Holder", "rect": {}, "components": [
                {"type": "Publisher"},
                {"type": "ColorMultiplier", "fields": {"_color": [0.5, 0.5, 0.5, 1]}},
                {"type": ")" + type + R"(", "fields": )" +
                                                         fields +
                                                         R"(}],
             "children": [{"name": "Old"}]}]}})",
                                                     "loader.json");
        // The parsed template and the root are kept in the fixture, and calling Make again
        // replaces both. Tests that loop therefore destroy the old root first.
        root = Engine::Instantiate(*sceneTemplate, nullptr, &scene);
        return root->FindChild("Holder");
    }
    // Lists living children in order and marks inactive ones with "(off)". The expected lists
    // carry no such mark, so a copy left switched off fails the comparison as well as a wrong
    // name.
    std::vector<std::string> Children(Engine::Node* node) {
        std::vector<std::string> names;
        for (const auto& child : node->Children())
            if (child->IsAlive()) names.push_back(child->Name() + (child->ActiveSelf() ? "" : "(off)"));
        return names;
    }
    // Looks the template up under the current root, so it is valid only after Make.
    Engine::TemplateRef Template(const char* name) { return root->Find(std::string("Templates/") + name); }

    Engine::Scene scene;
    std::unique_ptr<Engine::SceneTemplate> sceneTemplate;
    Engine::Node* root = nullptr;
};

// The rows cover adding beside Old, replacing Old, and a null template. In the last row Old
// survives although deletion is on, because without a template the loader does nothing.
TEST_F(PrefabLoaderTest, StartInstantiatesTheTemplateActiveAndTintedWithOrWithoutTheOldChildren) {
    struct Case {
        const char* fields;
        std::vector<std::string> children;
    } cases[] = {
        {R"({"_prefab": {"ref": "Templates/Card"}})", {"Old", "Card"}},
        {R"({"_prefab": {"ref": "Templates/Card"}, "_deleteChildren": true})", {"Card"}},
        {R"({"_prefab": null, "_deleteChildren": true})", {"Old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Engine::Node* holder = Make("PrefabLoader", c.fields);
        scene.Frame();
        scene.Frame();
        EXPECT_EQ(Children(holder), c.children);
        auto* loader = holder->GetComponent<PrefabLoader>();
        // A row whose last child is not Card is the one with no template, so the loader must
        // report no instance and the checks on the copy are passed over.
        if (c.children.back() != "Card") {
            EXPECT_EQ(loader->LoadedPrefab(), nullptr);
            continue;
        }
        ASSERT_NE(loader->LoadedPrefab(), nullptr);
        EXPECT_TRUE(loader->LoadedPrefab()->ActiveSelf()) << "the inactive template's copy is switched on";
        EXPECT_EQ(loader->LoadedPrefab()->GetComponent<Engine::Image>()->GetColor(),
                  Engine::Color(0.5f, 0.5f, 0.5f, 1))
            << "the holder's tint reaches the new child";
        // The scene is shared by all rows, so this tree has to go before the next Make adds
        // another.
        scene.DestroyImmediate(root);
    }
}

TEST_F(PrefabLoaderTest, TheBinderInstantiatesEachNewObservedTemplateAndChildrenPileUpUnlessDeleted) {
    // The same steps run with deletion off and on, so the two expected lists differ through that
    // flag alone.
    for (bool deleteChildren : {false, true}) {
        SCOPED_TRACE(deleteChildren);
        Engine::Node* holder =
            Make("PrefabLoaderBinder", R"({"_prefabObserver": {"_component": {"ref": "Holder:Publisher"},
            "_observableName": "_template"}, "_deleteChildren": )" +
                                           std::string(deleteChildren ? "true" : "false") + "}");
        auto* publisher = holder->GetComponent<Publisher>();
        // The first frame runs before anything is published, so the observed template is still
        // null; Old must survive even when deletion is on.
        scene.Frame();
        EXPECT_EQ(Children(holder), std::vector<std::string>{"Old"}) << "none is not a template";
        // Three templates are set without a frame in between, and each must be instantiated.
        // Without deletion that gives Old, Card, Badge, Card; with it, each new copy clears what
        // came before and one Card is left. Card comes back after Badge because a template counts
        // as new when it differs from the current one.
        publisher->prefab->Set(Template("Card"));
        publisher->prefab->Set(Template("Badge"));
        publisher->prefab->Set(Template("Card"));
        scene.Frame();
        if (deleteChildren) {
            EXPECT_EQ(Children(holder), std::vector<std::string>{"Card"});
        } else {
            EXPECT_EQ(Children(holder), (std::vector<std::string>{"Old", "Card", "Badge", "Card"}));
        }
        auto* loader = holder->GetComponent<PrefabLoaderBinder>();
        EXPECT_EQ(loader->_prefab, Template("Card"));
        // The count is taken right before the observer is invoked by hand, with no frame between,
        // so any second copy would change it.
        size_t before = holder->ChildCount();
        loader->_prefabObserver.Invoke();  // the same template again
        EXPECT_EQ(holder->ChildCount(), before) << "the current template is not made twice";
        scene.DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace AssetBinderTests
