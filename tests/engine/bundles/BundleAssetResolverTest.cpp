/*
 * Checks how references of the form bundle:asset are resolved across bundles held in memory. The
 * fixture adds a bundle with a picture and a second one whose prefab refers to it, so loading the
 * prefab goes through the resolver to the first bundle. Other tests unload, destroy, rename and
 * remove bundles and check that lookups follow.
 */
#include <gtest/gtest.h>

#include "BundleTestSupport.h"
#include "engine/bundles/BundleAssetResolver.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using BundleTest::Archive;
using BundleTest::Bytes;
using BundleTest::Png;

class BundleAssetResolverTest : public ::testing::Test {
protected:
    // The prefab names its component by type, so the types must be registered before a template is
    // loaded. Once is enough for the whole suite.
    static void SetUpTestSuite() {
        RegisterRenderTypes();
        RegisterUiTypes();
    }
    void SetUp() override {
        _shared = *Bundle::OpenBytes(Archive({{"pictures/star.png", Png(2, 2)}}), "shared/pictures");
        _level = *Bundle::OpenBytes(
            Archive({{"Level.prefab", Bytes(R"({"format": 1, "root": {"components": [{"type": "Image",
                 "fields": {"_sprite": {"asset": "shared/pictures:pictures/star.png"}}}]}})")}}),
            "worlds/0/level1");
        ASSERT_TRUE(_shared && _level);
        _resolver.Add(*_shared);
        _resolver.Add(*_level);
    }
    std::unique_ptr<Bundle> _shared;
    std::unique_ptr<Bundle> _level;
    // Declared last and so destroyed first, while the bundles added to it still exist.
    BundleAssetResolver _resolver;
};

TEST_F(BundleAssetResolverTest, ReferencesNameTheBundleBeforeTheColon) {
    // Bundle names match in any letter case. A missing asset, an unknown bundle and a reference
    // without a colon each give null.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"shared/pictures:pictures/star.png", true},
        {"SHARED/Pictures:pictures/star.png", true},
        {"shared/pictures:pictures/moon.png", false},
        {"shared/other:pictures/star.png", false},
        {"pictures/star.png", false},
    };
    for (const auto& [reference, found] : cases) {
        Object* asset = _resolver.FindAsset(reference, Sprite::StaticType());
        EXPECT_EQ(asset != nullptr, found) << reference;
        if (asset) {
            // The resolver must hand out the very object that the bundle gives when asked
            // directly, not a second copy.
            EXPECT_EQ(asset, _shared->LoadAsset<Sprite>("pictures/star.png"));
        }
    }
}

TEST_F(BundleAssetResolverTest, TemplatesResolveReferencesIntoTheirDependencies) {
    std::string error;
    auto* level = _level->LoadAsset<SceneTemplate>("Level.prefab", &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->Prototype().GetComponent<Image>()->GetSprite(),
              _shared->LoadAsset<Sprite>("pictures/star.png"));
}

TEST_F(BundleAssetResolverTest, AnUnloadedDependencyNoLongerResolves) {
    // The bundle object still exists here but no longer counts as a source. The template then
    // fails to load, and its error names the reference that could not be resolved.
    _shared->Unload();
    std::string error;
    EXPECT_EQ(_level->LoadAsset<SceneTemplate>("Level.prefab", &error), nullptr);
    EXPECT_NE(error.find("shared/pictures:pictures/star.png"), std::string::npos) << error;
    EXPECT_EQ(_resolver.Find("shared/pictures"), nullptr);
    _shared.reset();
    // With the bundle destroyed, the lookup must give null without touching the old object.
    EXPECT_EQ(_resolver.FindAsset("shared/pictures:pictures/star.png", Sprite::StaticType()), nullptr);
    _resolver.Remove("worlds/0/level1");
    EXPECT_EQ(_resolver.Find("worlds/0/level1"), nullptr);
}

// A variant stands in under the name the content gives: references to that
// name reach it, its own name is not taken, and removing it removes every name.
TEST_F(BundleAssetResolverTest, ABundleAddedUnderAnotherNameResolvesThatName) {
    auto spanish = *Bundle::OpenBytes(Archive({{"level3.ogg", Bytes("hola")}, {"flag.png", Png(4, 4)}}),
                                      "voices/world0.es");
    // The second argument replaces the bundle's own name, so voices/world0.es stays unknown until
    // it is added explicitly below.
    _resolver.Add(*spanish, "voices/world0.en");
    const std::vector<std::pair<std::string, Bundle*>> cases = {
        {"voices/world0.en", spanish.get()},
        {"Voices/World0.EN", spanish.get()},
        {"voices/world0.es", nullptr},
        {"shared/pictures", _shared.get()},
    };
    for (const auto& [name, bundle] : cases) EXPECT_EQ(_resolver.Find(name), bundle) << name;
    EXPECT_EQ(_resolver.FindAsset("voices/world0.en:flag.png", Sprite::StaticType()),
              spanish->LoadAsset<Sprite>("flag.png"));

    // Added again under a name that is taken, the newer bundle wins.
    auto english = *Bundle::OpenBytes(Archive({{"level3.ogg", Bytes("hello")}, {"flag.png", Png(2, 2)}}),
                                      "voices/world0.en");
    // Takes voices/world0.en over from the Spanish bundle.
    _resolver.Add(*english);
    EXPECT_EQ(_resolver.Find("voices/world0.en"), english.get());
    _resolver.Add(*spanish, "voices/world0.en");
    // One bundle can be held under two names at once.
    _resolver.Add(*spanish, "voices/world0.es");
    EXPECT_EQ(_resolver.Find("voices/world0.en"), spanish.get());
    EXPECT_EQ(_resolver.Find("voices/world0.es"), spanish.get());
    // Removing by bundle drops both of its names. The English bundle does not come back, since its
    // entry was replaced rather than covered.
    _resolver.Remove(*spanish);
    EXPECT_EQ(_resolver.Find("voices/world0.en"), nullptr);
    EXPECT_EQ(_resolver.Find("voices/world0.es"), nullptr);
    EXPECT_EQ(_resolver.Find("shared/pictures"), _shared.get()) << "others stay";
}

}  // namespace
}  // namespace Engine
