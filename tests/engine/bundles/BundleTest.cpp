/*
 * Opens archives made in memory and follows their entries from name to loaded object. The entry's
 * extension gives its kind, the type asked for is checked against that kind, and the object made
 * is kept by the bundle, so later requests return the same pointer until the bundle is unloaded or
 * destroyed. The later tests feed damaged, oversized or malformed content and expect a null result
 * with a readable reason. Checks on structure and limits happen on opening, while checks on an
 * entry's content wait until it is loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>

#include "BundleTestSupport.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/TextAsset.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Material.h"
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

// The sprite reference has no bundle name before it, so it is looked up in the bundle that holds
// the prefab.
constexpr const char* GALLERY_PREFAB = R"({"format": 1, "root": {"name": "Gallery", "components": [
    {"type": "Image", "fields": {"_sprite": {"asset": "star.png"}}}]}})";
constexpr const char* WARM_MATERIAL =
    R"({"format": 1, "asset": {"type": "Material", "fields": {"_shader": "Multiply"}}})";

class BundleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterRenderTypes();
        RegisterUiTypes();
    }
    // A failed open is recorded with its message and gives null, since the Result holds no bundle
    // to move out.
    std::unique_ptr<Bundle> Open(const BundleTest::Entries& entries, const BundleLimits& limits = {}) {
        auto bundle = Bundle::OpenBytes(Archive(entries), "samples/gallery", limits);
        EXPECT_TRUE(bundle) << bundle.Error();
        return bundle ? std::move(*bundle) : nullptr;
    }
    // One entry for each kind but sound. The picture is 4 by 2, so swapped width and height would
    // show.
    BundleTest::Entries Gallery() {
        return {{"star.png", Png(4, 2)},
                {"Gallery.prefab", Bytes(GALLERY_PREFAB)},
                {"warm.asset", Bytes(WARM_MATERIAL)},
                {"notes/greeting.txt", Bytes("Hello")}};
    }
};

// Only the last extension counts, so "star.png.txt" is text, and so is a name with no extension at
// all.
TEST(BundleEntryKindTest, ExtensionsNameTheKindIgnoringCase) {
    const std::vector<std::pair<std::string, BundleEntryKind>> cases = {
        {"Level.prefab", BundleEntryKind::Template},
        {"Settings.asset", BundleEntryKind::DataAsset},
        {"a/star.png", BundleEntryKind::Picture},
        {"PHOTO.JPG", BundleEntryKind::Picture},
        {"b.jpeg", BundleEntryKind::Picture},
        {"click.ogg", BundleEntryKind::Sound},
        {"pop.WAV", BundleEntryKind::Sound},
        {"greeting.txt", BundleEntryKind::Text},
        {"AssetBundleManifest", BundleEntryKind::Text},
        {"star.png.txt", BundleEntryKind::Text},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(BundleEntryKindOf(name), kind) << name;
}

TEST_F(BundleFixture, ListsEntryNamesAndFindsThemIgnoringCase) {
    auto bundle = Open(Gallery());
    std::vector<std::string> names = bundle->AssetNames();
    // Sorting keeps the test independent of the order in which the bundle lists its entries.
    // Capitals sort before small letters, which puts "Gallery.prefab" first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Gallery.prefab", "notes/greeting.txt", "star.png", "warm.asset"}));
    EXPECT_TRUE(bundle->Contains("STAR.PNG"));
    // Letter case may differ, but the extension is part of the name and can't be left out.
    EXPECT_FALSE(bundle->Contains("star"));
    EXPECT_EQ(bundle->Name(), "samples/gallery");
}

TEST_F(BundleFixture, EachEntryLoadsAsTheKindItsNameGives) {
    struct Case {
        const char* entry;
        const TypeInfo& wanted;
        const char* madeType;
    };
    // One picture entry serves two types: asked for a Sprite it gives a Sprite, while the general
    // request for an Object gives the Texture. In the same way a request for any DataAsset gives
    // the concrete Material named in the entry's JSON.
    const std::vector<Case> cases = {
        {"star.png", Texture::StaticType(), "Texture"},
        {"star.png", Sprite::StaticType(), "Sprite"},
        {"star.png", Object::StaticType(), "Texture"},
        {"Gallery.prefab", SceneTemplate::StaticType(), "SceneTemplate"},
        {"warm.asset", DataAsset::StaticType(), "Material"},
        {"notes/greeting.txt", TextAsset::StaticType(), "TextAsset"},
    };
    auto bundle = Open(Gallery());
    for (const Case& test : cases) {
        std::string error;
        Object* asset = bundle->LoadAsset(test.entry, test.wanted, &error);
        // The loop body uses the pointer next, so a failed load has to end the test here.
        ASSERT_TRUE(asset) << test.entry << ": " << error;
        EXPECT_EQ(asset->GetType().Name(), std::string(test.madeType)) << test.entry;
        EXPECT_EQ(asset->Name(), test.entry);
    }
}

TEST_F(BundleFixture, ContentOfEntriesIsReadWhole) {
    auto bundle = Open(Gallery());
    auto* text = bundle->LoadAsset<TextAsset>("notes/greeting.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "Hello");
    auto* sprite = bundle->LoadAsset<Sprite>("star.png");
    ASSERT_TRUE(sprite);
    // The sprite must wrap the texture the bundle already keeps, not a second decoded copy of the
    // same picture.
    EXPECT_EQ(sprite->GetTexture(), bundle->LoadAsset<Texture>("star.png"));
    EXPECT_EQ(sprite->NativeSize(), Vector2(4, 2));
    // PNG is lossless, so the pixel must come back exactly as the default colour that Png fills
    // in.
    EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 1), (Color32{200, 40, 40, 255}));
    auto* material = bundle->LoadAsset<Material>("warm.asset");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Shader(), "Multiply");
}

TEST_F(BundleFixture, TemplatesFindPicturesOfTheirBundle) {
    auto bundle = Open(Gallery());
    auto* gallery = bundle->LoadAsset<SceneTemplate>("Gallery.prefab");
    ASSERT_TRUE(gallery);
    auto* image = gallery->Prototype().GetComponent<Image>();
    ASSERT_TRUE(image);
    // The reference inside the template and a direct request have to meet in one Sprite object; a
    // private copy made for the template would fail here.
    EXPECT_EQ(image->GetSprite(), bundle->LoadAsset<Sprite>("star.png"));
}

TEST_F(BundleFixture, AskingTwiceGivesTheSameObject) {
    auto bundle = Open(Gallery());
    for (const char* name : {"star.png", "Gallery.prefab", "warm.asset", "notes/greeting.txt"}) {
        Object* first = bundle->LoadAsset(name, Object::StaticType());
        ASSERT_TRUE(first) << name;
        // Equal pointers prove that the second request made nothing new, which holds for each kind
        // in the gallery.
        EXPECT_EQ(bundle->LoadAsset(name, Object::StaticType()), first) << name;
    }
}

TEST_F(BundleFixture, AWrongKindOrMissingNameGivesNothingWithAReason) {
    // The first three names exist but hold another kind, so the reason gives the type that was
    // wanted. The last name does not exist, and the reason quotes it instead.
    const std::vector<std::tuple<const char*, const TypeInfo&, const char*>> cases = {
        {"notes/greeting.txt", Texture::StaticType(), "not a Texture"},
        {"warm.asset", SceneTemplate::StaticType(), "not a SceneTemplate"},
        {"star.png", TextAsset::StaticType(), "not a TextAsset"},
        {"moon.png", Texture::StaticType(), "no asset \"moon.png\""},
    };
    auto bundle = Open(Gallery());
    for (const auto& [name, type, reason] : cases) {
        std::string error;
        EXPECT_EQ(bundle->LoadAsset(name, type, &error), nullptr) << name;
        EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
    }
}

TEST_F(BundleFixture, LoadAllMakesEveryEntryOnce) {
    auto bundle = Open(Gallery());
    // Loaded ahead of the rest, so that LoadAllAssets meets an entry which already has its object.
    Object* early = bundle->LoadAsset<Texture>("star.png");
    std::string error;
    std::vector<Object*> all = bundle->LoadAllAssets(&error);
    // Four entries give four objects. The prefab also refers to the sprite made from star.png, but
    // that sprite must not add a fifth item to the list.
    EXPECT_EQ(all.size(), 4u) << error;
    EXPECT_NE(std::find(all.begin(), all.end(), early), all.end());
}

TEST_F(BundleFixture, UnloadDestroysEveryLoadedObject) {
    auto bundle = Open(Gallery());
    // Held through Ref because a Ref can report that its object is gone; plain pointers would
    // dangle after Unload and could not be examined.
    Ref<SceneTemplate> gallery = bundle->LoadAsset<SceneTemplate>("Gallery.prefab");
    Ref<Sprite> sprite = bundle->LoadAsset<Sprite>("star.png");
    Ref<Texture> texture = bundle->LoadAsset<Texture>("star.png");
    Ref<TextAsset> text = bundle->LoadAsset<TextAsset>("notes/greeting.txt");
    Ref<Material> material = bundle->LoadAsset<Material>("warm.asset");
    // Each Ref must hold an object first, or the check for loss below would prove nothing.
    ASSERT_TRUE(gallery && sprite && texture && text && material);

    bundle->Unload();
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_TRUE(gallery.Lost() && sprite.Lost() && texture.Lost() && text.Lost() && material.Lost());
    std::string error;
    // The Bundle object itself outlives Unload and can still be called: it refuses the load and
    // says why.
    EXPECT_EQ(bundle->LoadAsset<Texture>("star.png", &error), nullptr);
    EXPECT_NE(error.find("unloaded"), std::string::npos) << error;
}

TEST_F(BundleFixture, DestroyingTheBundleDestroysItsObjects) {
    auto bundle = Open(Gallery());
    Ref<Texture> texture = bundle->LoadAsset<Texture>("star.png");
    ASSERT_TRUE(texture);
    // Dropping the bundle without calling Unload first must end its objects as well, so no asset
    // outlives its bundle.
    bundle.reset();
    EXPECT_TRUE(texture.Lost());
}

TEST_F(BundleFixture, ATemplateReferringToItselfFailsInsteadOfLooping) {
    // The sprite field names the very prefab being loaded, so resolving it leads back to an entry
    // whose object is not finished. The load must end with an error rather than recurse until the
    // stack runs out.
    auto bundle = Open({{"Loop.prefab", Bytes(R"({"format": 1, "root": {"components": [
        {"type": "Image", "fields": {"_sprite": {"asset": "Loop.prefab"}}}]}})")}});
    std::string error;
    EXPECT_EQ(bundle->LoadAsset<SceneTemplate>("Loop.prefab", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(BundleFixture, AFileOnDiskOpensLikeItsBytes) {
    auto path = std::filesystem::temp_directory_path() / ("bundle-test-" + std::to_string(::getpid()));
    auto bytes = Archive(Gallery());
    ASSERT_TRUE(FileSystem::WriteAllBytes(path, bytes));
    auto bundle = Bundle::OpenFile(path, "samples/gallery");
    // Removed before anything is loaded: the bundle must be able to read its entries without
    // finding the file by its path again. The same path then serves as the missing file below.
    std::filesystem::remove(path);
    ASSERT_TRUE(bundle) << bundle.Error();
    EXPECT_TRUE((*bundle)->LoadAsset<Sprite>("star.png"));
    auto gone = Bundle::OpenFile(path, "gone");
    EXPECT_FALSE(gone);
    EXPECT_FALSE(gone.Error().empty());
}

// Archives come from servers and disks; none of these may be trusted or crash.
TEST_F(BundleFixture, UntrustedArchivesAreRefusedWhenOpened) {
    std::vector<uint8_t> good = Archive(Gallery());
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // A zip archive is found through the record at its end, which takes at least 22 bytes, so
    // cutting off 10 leaves the entries whole but the record broken.
    std::vector<uint8_t> noEnd(good.begin(), good.end() - 10);
    BundleLimits fewEntries;
    // The gallery has 4 entries, one over this limit. Its prefab text alone is longer than both
    // byte limits that follow, so each of the three limits is exceeded by the same sound archive.
    fewEntries.maxEntries = 3;
    BundleLimits smallEntries;
    smallEntries.maxEntryBytes = 64;
    BundleLimits smallTotal;
    smallTotal.maxTotalBytes = 100;
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        BundleLimits limits;
        const char* reason;
    };
    // Empty braces for the limits mean the defaults. The last three archives are well formed apart
    // from an entry name, and that one name is enough to refuse the whole archive.
    const std::vector<Case> cases = {
        {"empty", {}, {}, "empty"},
        {"html", Bytes("<html><body>Not here</body></html>"), {}, "not an archive"},
        {"truncated", truncated, {}, "not an archive"},
        {"no end record", noEnd, {}, "not an archive"},
        {"too many entries", good, fewEntries, "entries, more than 3"},
        {"entry too large", good, smallEntries, "more than 64"},
        {"too large in all", good, smallTotal, "more than 100 bytes"},
        {"parent folder", Archive({{"../evil.txt", Bytes("x")}}), {}, "leaves its folder"},
        {"absolute", Archive({{"/etc/evil.txt", Bytes("x")}}), {}, "absolute"},
        {"backslash", Archive({{"a\\evil.txt", Bytes("x")}}), {}, "backslash"},
    };
    for (const Case& test : cases) {
        auto bundle = Bundle::OpenBytes(test.bytes, "x", test.limits);
        EXPECT_FALSE(bundle) << test.label;
        EXPECT_NE(bundle.Error().find(test.reason), std::string::npos)
            << test.label << ": " << bundle.Error();
    }
}

TEST_F(BundleFixture, AFlippedByteInAnEntryFailsItsLoad) {
    std::vector<uint8_t> picture = Png(8, 8);
    std::vector<uint8_t> bytes = Archive({{"star.png", picture}, {"note.txt", Bytes("fine")}});
    // Pictures are stored, so their bytes appear as they are; flip one in the middle.
    auto at = std::search(bytes.begin(), bytes.end(), picture.begin(), picture.end());
    ASSERT_NE(at, bytes.end());
    // One changed bit leaves the length and the archive's directory as they were, so only the
    // entry's checksum can reveal it.
    at[static_cast<long>(picture.size() / 2)] ^= 0x40;
    auto bundle = Bundle::OpenBytes(bytes, "x");
    // Opening still succeeds, because the content of an entry is compared with its CRC when that
    // entry is loaded.
    ASSERT_TRUE(bundle) << bundle.Error();
    std::string error;
    EXPECT_EQ((*bundle)->LoadAsset<Texture>("star.png", &error), nullptr);
    EXPECT_NE(error.find("CRC"), std::string::npos) << error;
    // The damage stays with its own entry; the note beside it must load as usual.
    EXPECT_TRUE((*bundle)->LoadAsset<TextAsset>("note.txt"));
}

TEST_F(BundleFixture, PicturesLargerThanTheCapAreNotDecoded) {
    BundleLimits limits;
    limits.maxPictureSide = 16;
    // The cap applies to each side and includes its own value: 17 by 1 is refused although it has
    // few pixels, while 16 by 16 passes. The third entry is a picture by name only.
    auto bundle =
        Open({{"wide.png", Png(17, 1)}, {"fits.png", Png(16, 16)}, {"fake.png", Bytes("nope")}}, limits);
    std::string error;
    EXPECT_EQ(bundle->LoadAsset<Texture>("wide.png", &error), nullptr);
    // The message gives the size found and the limit, which lets a reader of the log see which
    // side was too long.
    EXPECT_NE(error.find("17 x 1, more than 16"), std::string::npos) << error;
    EXPECT_TRUE(bundle->LoadAsset<Texture>("fits.png", &error)) << error;
    EXPECT_EQ(bundle->LoadAsset<Texture>("fake.png", &error), nullptr);
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
}

TEST_F(BundleFixture, BrokenTemplatesFailWithTheirContentError) {
    auto bundle = Open({{"Bad.prefab", Bytes(R"({"format": 1, "root": {"components": [{"type": "Nope"}]}})")},
                        {"Bad.asset", Bytes("{not json")}});
    std::string error;
    EXPECT_EQ(bundle->LoadAsset<SceneTemplate>("Bad.prefab", &error), nullptr);
    // Broken content ends in null and a message, not an exception. The bundle and entry names
    // joined by a colon show where the faulty text came from.
    EXPECT_NE(error.find("samples/gallery:Bad.prefab"), std::string::npos) << error;
    EXPECT_EQ(bundle->LoadAsset<DataAsset>("Bad.asset", &error), nullptr);
    EXPECT_NE(error.find("samples/gallery:Bad.asset"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine
