/*
 * Checks the binder that turns an observed id into the matching asset of a repository and
 * publishes it as an observable. Most panels here come from a template parsed from text, where a
 * Publisher supplies the id and a colour palette is the repository; others are put together in
 * code. A test sets the id on the Publisher, steps the scene and reads the binder's object
 * observable. Error lines are gathered from the log, because a binder reports a missing id or
 * repository there and throws nothing.
 */
#include <gtest/gtest.h>

#include "AssetBindersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/assets/AssetRepoBinder.h"
#include "framework/assets/AssetRepos.h"
#include "framework/mvvm/ValueTypes.h"

namespace AssetBinderTests {
namespace {

using namespace Framework::Assets;
using Engine::Color;

class AssetRepoBinderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        RegisterAssetTypes();
        Engine::RegisterComponent<Publisher>();
    }

protected:
    AssetRepoBinderTest()
        : subscription(Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
              // The callback writes to errors, which is declared before subscription: it is
              // constructed first and destroyed last, so a line logged in between always has a
              // list to go to.
              if (entry.kind == Engine::LogKind::Error) errors.push_back(entry.text);
          })) {}

    // A template with a colour repository of its own and a binder over it.
    Engine::Node* Make(const std::string& repo, const char* observed) {
        // Both arguments are pasted into the JSON as they are. repo has to be a whole value, such
        // as {"asset": "palette"} or null, while observed lands between quotes and is a bare name.
        // The reference ".:Publisher" means the component on the panel itself. The template is
        // kept in a member so that it outlives this call; the next call replaces it.
        loaded = Engine::SceneTemplate::Parse(R"({"format": 1,
            "assets": {"palette": {"type": "AssetRepo_Color_SO", "fields": {"_assets": [
                {"Id": "0", "Object": "#FF0000"}, {"Id": "1", "Object": "#00FF00"}, {"Id": "2", "Object": "#0000FF"},
                {"Id": "", "Object": "#FFFFFF"}]}}},
            "root": {"name": "Panel", "components": [{"type": "Publisher"},
                {"type": "AssetRepoBinder", "fields": {"_repo": )" +
                                                  repo + R"(,
                    "_id": {"_component": {"ref": ".:Publisher"}, "_observableName": ")" +
                                                  observed + R"("}}}]}})",
                                              "panel.json");
        return Engine::Instantiate(*loaded, nullptr, &scene);
    }
    Engine::Scene scene;
    std::unique_ptr<Engine::SceneTemplate> loaded;
    std::vector<std::string> errors;
    Engine::LogSubscription subscription;
};

TEST_F(AssetRepoBinderTest, ObjectHasTheRepositoryKindOnceTheFieldsAreRead) {
    Engine::Node* panel = Make(R"({"asset": "palette"})", "_number");
    auto* binder = panel->GetComponent<AssetRepoBinder>();
    auto found = binder->Observables()->find(AssetRepoBinder::OBSERVABLE_NAME);
    ASSERT_NE(found, binder->Observables()->end());
    EXPECT_EQ(found->second, binder->ObjectObservable());
    // Types are compared by address, since each type has a single description object.
    EXPECT_EQ(&found->second->GetValueType(), &Engine::TypeOf<Color>());

    Engine::Node* bare = Make("null", "_number");
    EXPECT_EQ(&bare->GetComponent<AssetRepoBinder>()->ObjectObservable()->GetValueType(),
              &Framework::Mvvm::ValueTypes::Object())
        << "without a repository it is a plain object observable";

    struct Kind {
        std::unique_ptr<AssetRepoSO> repo;
        const Engine::TypeInfo& type;
    } kinds[] = {{std::make_unique<AssetRepo_Sprite_SO>(), Engine::Sprite::StaticType()},
                 {std::make_unique<AssetRepo_GameObject_SO>(), Engine::TemplateRef::StaticType()},
                 {std::make_unique<AssetRepo_AssetSource_SO>(), AssetSource::StaticType()},
                 {std::make_unique<AssetRepo_String_SO>(), Engine::TypeOf<std::string>()}};
    // Built in code, no template reading sets the fields, so RegisterObservable is called by hand.
    // It has to come after _repo is set, because the repository decides the value type of the
    // observable.
    for (Kind& kind : kinds) {
        auto* made = scene.CreateNode("Made")->AddComponent<AssetRepoBinder>();
        made->_repo = kind.repo.get();
        made->RegisterObservable();
        EXPECT_EQ(&made->ObjectObservable()->GetValueType(), &kind.type) << kind.type.Name();
    }
}

TEST_F(AssetRepoBinderTest, AnIdPublishesItsAssetAndAnUnknownIdChangesNothing) {
    Engine::Node* panel = Make(R"({"asset": "palette"})", "_number");
    auto* publisher = panel->GetComponent<Publisher>();
    auto* binder = panel->GetComponent<AssetRepoBinder>();
    // The first frame starts the binder, which publishes the asset for the number's initial 0.
    // From then on Set takes effect at once, so the loop below needs no further frames.
    scene.Frame();
    auto object = std::dynamic_pointer_cast<Framework::Mvvm::Observable<Color>>(binder->ObjectObservable());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Value(), Color(1, 0, 0, 1)) << "the current id 0 at start";
    // The number is looked up as text: 2 finds the id "2" and shows blue. There is no "9", so blue
    // stays; 1 then shows green, and -1 leaves the green in place. An unknown id logs nothing
    // either.
    struct Step {
        int id;
        Color shown;
    } steps[] = {
        {2, Color(0, 0, 1, 1)}, {9, Color(0, 0, 1, 1)}, {1, Color(0, 1, 0, 1)}, {-1, Color(0, 1, 0, 1)}};
    for (const Step& step : steps) {
        publisher->number->Set(step.id);
        EXPECT_EQ(object->Value(), step.shown) << step.id;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetRepoBinderTest, ATextIdIsExactAndAnEmptyIdOrNoRepositoryIsAnError) {
    // Ids are not trimmed, so " 1" finds nothing and the colour stays at its initial clear value
    // without an error. The empty id is an error although the palette holds a pair with an empty
    // id, whose white must not show up. The message gives the node, the component, the id and the
    // repository, which is why the third text has nothing before its comma.
    struct Case {
        const char* repo;
        const char* id;
        const char* error;  // null: none
        Color shown;
    } cases[] = {
        {R"({"asset": "palette"})", "1", nullptr, Color(0, 1, 0, 1)},
        {R"({"asset": "palette"})", " 1", nullptr, Color::Clear()},
        {R"({"asset": "palette"})", "", "Error Panel (AssetRepoBinder): , palette", Color::Clear()},
        {"null", "1", "Error Panel (AssetRepoBinder): 1, null", Color::Clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.repo) + " / '" + c.id + "'");
        errors.clear();
        Engine::Node* panel = Make(c.repo, "_text");
        // Set before the first frame, so the binder meets this id when it starts.
        panel->GetComponent<Publisher>()->text->Set(c.id);
        scene.Frame();
        if (c.error) {
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        } else {
            EXPECT_TRUE(errors.empty());
        }
        Engine::Variant value = panel->GetComponent<AssetRepoBinder>()->ObjectObservable()->GetValueObject();
        // Without a repository the observable has no colour type, so there is no colour to read
        // from it.
        if (std::string(c.repo) != "null") {
            EXPECT_EQ(value.As<Color>(), c.shown);
        }
        // Removed at once, so that the panel cannot log into the next case's errors or outlast the
        // template that Make is about to replace.
        scene.DestroyImmediate(panel);
    }
}

TEST_F(AssetRepoBinderTest, ObjectKindsArePublishedAsTheirObjects) {
    Engine::Texture picture(4, 4);
    auto moon = Engine::Sprite::Create(&picture, Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    auto sun = Engine::Sprite::Create(&picture, Engine::Rect(2, 2, 2, 2), {0.5f, 0.5f});
    AssetRepo_Sprite_SO sprites;
    sprites.Assets().resize(2);
    sprites.Assets()[0].Object = moon.get();
    sprites.Assets()[1].Object = sun.get();
    // Gives the pairs the ids "0" and "1" in list order, so the number 1 set below selects sun.
    sprites.AutoSetIds();
    AssetRepo_AssetSource_SO sources;
    sources.Assets().resize(1);
    sources.Assets()[0].Id = "a";
    sources.Assets()[0].Object = AssetSource("A.prefab", "samples/cards");

    Engine::Node* node = scene.CreateNode("Panel");
    auto* publisher = node->AddComponent<Publisher>();
    auto* spriteBinder = node->AddComponent<AssetRepoBinder>();
    spriteBinder->_repo = &sprites;
    // Both binders sit on one node but follow different values of the same Publisher, so each has
    // to react to its own id alone.
    spriteBinder->_id = publisher->Names("_number");
    spriteBinder->RegisterObservable();
    auto* sourceBinder = node->AddComponent<AssetRepoBinder>();
    sourceBinder->_repo = &sources;
    sourceBinder->_id = publisher->Names("_text");
    sourceBinder->RegisterObservable();
    publisher->number->Set(1);
    publisher->text->Set("a");
    scene.Frame();
    // Read back through an Observer, by component and name, the way another binder would follow
    // this one.
    Framework::Mvvm::Observer published(spriteBinder, AssetRepoBinder::OBSERVABLE_NAME);
    EXPECT_EQ(published.GetValue<Engine::Ref<Engine::Sprite>>().Get(), sun.get());
    Framework::Mvvm::Observer source(sourceBinder, AssetRepoBinder::OBSERVABLE_NAME);
    EXPECT_EQ(source.GetValue<AssetSource>().AssetName(), "A.prefab");
}

}  // namespace
}  // namespace AssetBinderTests
