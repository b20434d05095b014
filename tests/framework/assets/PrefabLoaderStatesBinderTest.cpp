/*
 * Runs a states binder through a table of exposed property lists and compares the children it
 * leaves under its holder. A scene is built from JSON for each row, with two inactive templates:
 * Card is referenced directly and Badge arrives through an observed property. Switching the model
 * into the matching state twice shows whether instances pile up or replace what was there.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetTypes.h"
#include "framework/assets/PrefabLoaderStatesBinder.h"
#include "framework/binders/BindersTypes.h"
#include "framework/display/DisplayTypes.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;

class PrefabLoaderStatesBinderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Framework::Display::RegisterDisplayTypes();
        RegisterAssetTypes();
        Engine::RegisterComponent<Publisher>();
    }
};

// One row: the properties the binder may act on, the value given to DeleteChildren, and the names
// of the living children expected at the end. The value of DeleteChildren has an effect only when
// that property is also exposed.
struct ExposedCase {
    const char* exposed;  // JSON list
    bool deleteChildren;
    std::vector<std::string> children;  // after state 1 applied twice
};

TEST_F(PrefabLoaderStatesBinderTest, OnlyExposedPropertiesActAndTheFixedTemplateWinsOverTheObservedOne) {
    const ExposedCase cases[] = {
        {R"(["GameObject"])", true, {"Old", "Card", "Card"}},
        {R"(["GameObject", "DeleteChildren"])", true, {"Card"}},
        {R"(["GameObject", "GameObjectObserver"])", false, {"Old", "Card", "Card"}},
        {R"(["GameObjectObserver"])", false, {"Old", "Badge", "Badge"}},
        {R"(["GameObjectObserver", "DeleteChildren"])", true, {"Badge"}},
        {R"(["DeleteChildren"])", true, {}},
        {R"([])", true, {"Old"}},
    };
    // In the first row DeleteChildren is true but not exposed, so Old stays and two Cards are
    // added. With it exposed, the second application clears the first Card too and one is left.
    // When it is the sole exposed property, the holder ends up empty.
    for (const ExposedCase& c : cases) {
        SCOPED_TRACE(c.exposed);
        // A new scene for each row keeps children made by one row out of the next.
        Engine::Scene scene;
        auto loaded = Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Root", "children": [
            {"name": "Templates", "active": false, "children": [
                {"name": "Card", "rect": {}, "components": [{"type": "Image"}, {"type": "ColorMultiplier"}]},
                {"name": "Badge", "rect": {}, "components": [{"type": "Image"}, {"type": "ColorMultiplier"}]}]},
            {"name": "Holder", "rect": {}, "components": [
                {"type": "IntVM"}, {"type": "Publisher"},
                {"type": "ColorMultiplier", "fields": {"_color": [0.5, 0.5, 0.5, 1]}},
                {"type": "PrefabLoaderStatesBinder", "fields": {
                    "ExposedProperties": )" + std::string(c.exposed) +
                                                       R"(,
                    "_observers": [{"_component": {"ref": "Holder:IntVM"}, "_observableName": "_model"}],
                    "_casesProperties": [{"Evaluators": [{"Comparer": "Equal", "States": [1]}],
                        "GameObject": {"ref": "Templates/Card"},
                        "GameObjectObserver": {"_component": {"ref": "Holder:Publisher"}, "_observableName": "_template"},
                        "DeleteChildren": )" + std::string(c.deleteChildren ? "true" : "false") +
                                                       R"(}]}}],
             "children": [{"name": "Old"}]}]}})",
                                                   "states.json");
        Engine::Node* root = Engine::Instantiate(*loaded, nullptr, &scene);
        Engine::Node* holder = root->FindChild("Holder");
        // Badge is published before the first frame, so the observed template already has a value
        // when the model changes.
        holder->GetComponent<Publisher>()->prefab->Set(root->Find("Templates/Badge"));
        auto* vm = holder->GetComponent<Framework::Mvvm::IntVM>();
        scene.Frame();
        // The case matches 1 alone, so going 1, 0, 1 leaves the state and enters it again. That
        // applies it twice, and setting 1 twice in a row would not show a real change of state.
        vm->SetModel(1);
        vm->SetModel(0);
        vm->SetModel(1);
        scene.Frame();
        std::vector<std::string> children;
        for (const auto& child : holder->Children()) {
            // A destroyed child can still be in the list, so dead ones are passed over before
            // names are compared.
            if (!child->IsAlive()) continue;
            children.push_back(child->Name());
            // Old came with the holder and has no Image, so the checks below are for instances
            // made by the binder.
            if (child->Name() == "Old") continue;
            // The templates sit under an inactive parent; their copies must be switched on under
            // the holder.
            EXPECT_TRUE(child->ActiveSelf());
            EXPECT_EQ(child->GetComponent<Engine::Image>()->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1))
                << child->Name() << " takes the holder's tint";
        }
        EXPECT_EQ(children, c.children);
    }
    // A binder built without any JSON exposes GameObject alone, which is the default that content
    // relies on when it leaves the list out.
    EXPECT_EQ(PrefabLoaderStatesBinder().ExposedProperties, std::vector<std::string>{"GameObject"});
}

}  // namespace
}  // namespace AssetBinderTests
