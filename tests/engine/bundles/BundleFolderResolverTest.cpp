/*
 * Lays out a small package folder on disk for each test and checks that a resolver turns
 * references of the form bundle:entry into loaded assets. The fixture writes two real archives and
 * one file that is no archive, and each test makes its own resolver over them. Pointer equality is
 * the main evidence: what a reference or a template field leads to must be the same object the
 * opened bundle returns when asked directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "BundleTestSupport.h"
#include "engine/bundles/BundleFolderResolver.h"
#include "engine/bundles/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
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
namespace fs = std::filesystem;

// A package folder as the content build leaves it: bundle files named by their paths.
class BundleFolderResolverTest : public ::testing::Test {
protected:
    // The JSON below names its component by type name, so the types are registered before a
    // template is parsed.
    static void SetUpTestSuite() {
        RegisterRenderTypes();
        RegisterUiTypes();
    }
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        _folder = fs::temp_directory_path() / ("bundle-folder-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        Write("shared/pictures", Archive({{"star.png", Png(2, 2)}, {"note.txt", Bytes("hello")}}));
        // The sprite reference names another bundle before the colon, so loading this prefab needs
        // a second archive opened.
        Write("worlds/0/level1",
              Archive({{"Level.prefab", Bytes(R"({"format": 1, "root": {"components": [{"type": "Image",
                 "fields": {"_sprite": {"asset": "shared/pictures:star.png"}}}]}})")}}));
        Write("broken", Bytes("not an archive"));
    }
    void TearDown() override { fs::remove_all(_folder); }

    // ASSERT_TRUE returns from this helper only, so SetUp carries on after a failed write, but the
    // failure is fatal and the test body is then skipped.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(FileSystem::CreateDirectories((_folder / name).parent_path()));
        ASSERT_TRUE(FileSystem::WriteAllBytes(_folder / name, bytes));
    }

    fs::path _folder;
};

TEST_F(BundleFolderResolverTest, ReferencesOpenTheirBundleFromTheFolderOnce) {
    BundleFolderResolver resolver(_folder);
    struct Case {
        std::string reference;
        const TypeInfo* type;
        bool found;
    };
    // Failures come back as null, not as exceptions: a missing entry, a wrong type, a missing or
    // unreadable bundle, a path out of the folder, and a name without a bundle part.
    const Case cases[] = {
        {"shared/pictures:note.txt", &TextAsset::StaticType(), true},
        {"SHARED/Pictures:star.png", &Sprite::StaticType(), true},
        {"shared/pictures:moon.png", &Sprite::StaticType(), false},
        {"shared/pictures:note.txt", &Sprite::StaticType(), false},  // the entry is text
        {"shared/missing:star.png", &Sprite::StaticType(), false},
        {"broken:star.png", &Sprite::StaticType(), false},
        {"../outside:star.png", &Sprite::StaticType(), false},
        {"star.png", &Sprite::StaticType(), false},
    };
    for (const Case& c : cases) {
        Object* asset = resolver.FindAsset(c.reference, *c.type);
        EXPECT_EQ(asset != nullptr, c.found) << c.reference;
        if (asset) {
            EXPECT_TRUE(c.type->IsAssignableFrom(asset->GetType())) << c.reference;
        }
    }
    Bundle* shared = resolver.Open("shared/pictures");
    ASSERT_NE(shared, nullptr);
    // A different spelling must reach the bundle already open, since a second copy would hold a
    // second set of objects.
    EXPECT_EQ(resolver.Open("Shared/Pictures"), shared);
    EXPECT_EQ(resolver.FindAsset("shared/pictures:star.png", Sprite::StaticType()),
              shared->LoadAsset<Sprite>("star.png"));
    EXPECT_EQ(resolver.Open("broken"), nullptr);
    EXPECT_EQ(resolver.Open("shared/missing"), nullptr);
}

TEST_F(BundleFolderResolverTest, TemplatesInABundleOpenTheBundlesTheyReferTo) {
    BundleFolderResolver resolver(_folder);
    auto* level = static_cast<SceneTemplate*>(
        resolver.FindAsset("worlds/0/level1:Level.prefab", SceneTemplate::StaticType()));
    ASSERT_NE(level, nullptr);
    Bundle* shared = resolver.Open("shared/pictures");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(level->Prototype().GetComponent<Image>()->GetSprite(), shared->LoadAsset<Sprite>("star.png"));
}

TEST_F(BundleFolderResolverTest, AStartSceneNamesBundleAssetsThroughIt) {
    BundleFolderResolver resolver(_folder);
    // This text belongs to no bundle, so the resolver passed in is its only route to the picture.
    auto scene = SceneTemplate::Parse(R"({"format": 1, "root": {"components": [{"type": "Image",
        "fields": {"_sprite": {"asset": "shared/pictures:star.png"}}}]}})",
                                      "start.json", &resolver);
    EXPECT_EQ(scene->Prototype().GetComponent<Image>()->GetSprite(),
              resolver.Open("shared/pictures")->LoadAsset<Sprite>("star.png"));
    // Parsing throws where FindAsset would return null, so a scene with a dangling reference is
    // never handed out.
    EXPECT_THROW(SceneTemplate::Parse(R"({"format": 1, "root": {"components": [{"type": "Image",
        "fields": {"_sprite": {"asset": "shared/pictures:moon.png"}}}]}})",
                                      "start.json", &resolver),
                 ContentError);
}

}  // namespace
}  // namespace Engine
