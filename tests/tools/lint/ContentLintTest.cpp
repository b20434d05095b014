/*
 * Checks the content linter on a small share folder built in the temporary directory: a scene, a
 * picture bundle, a bundle with a prefab that uses the picture, and a manifest. A test changes
 * loose files or the _bundles map, packs the map with WriteBundles and compares the lines from
 * Lint with the expected ones. Changes to the map reach the linter only through WriteBundles, so
 * it has to come after them. SetUp may be called again within a test for a fresh folder, but it
 * keeps the other entries of the map.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTypes.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/UiSystem.h"
#include "tools/lint/ContentLint.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;

// Sound only as long as "shared/pictures" can be opened and holds star.png; the test with the
// damaged bundle relies on this.
constexpr const char* GOOD_PREFAB = R"({"format": 1, "root": {"name": "Good", "components": [
    {"type": "Image", "fields": {"_sprite": {"asset": "shared/pictures:star.png"}}}]}})";

class ContentLintTest : public ::testing::Test {
protected:
    // Templates name their components by type, so the types are registered before the first
    // template is read. Once is enough for the whole suite.
    static void SetUpTestSuite() {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
    }
    void SetUp() override {
        _share = fs::temp_directory_path() / ("content-lint-" + std::to_string(::getpid()));
        fs::remove_all(_share);
        WriteFile("scenes/start.json", R"({"format": 1, "root": {"name": "Start"}})");
        // Assigning by key means a repeated SetUp overwrites these two entries and adds no
        // duplicates.
        _bundles["shared/pictures"]["star.png"] = Png();
        _bundles["samples/gallery"]["Good.prefab"] = GOOD_PREFAB;
    }
    void TearDown() override { fs::remove_all(_share); }

    // The linter reports a picture it cannot decode, so the sound bundle needs a real PNG, here of
    // 2 by 2 pixels.
    static std::string Png() {
        Engine::Texture texture(2, 2);
        auto bytes = Engine::ImageCodec::EncodePng(texture);
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        fs::create_directories((_share / relative).parent_path());
        ASSERT_TRUE(FileSystem::WriteAllText(_share / relative, text));
    }
    // Writes every bundle and a manifest listing them (dependencies are not
    // needed by the linter, which opens every bundle first).
    void WriteBundles() {
        Engine::BundleManifest manifest;
        for (const auto& [name, entries] : _bundles) {
            Engine::BundleWriter writer;
            for (const auto& [entry, text] : entries) writer.AddText(entry, text);
            auto archive = *writer.Finish();
            // Bundle names contain slashes: "shared/pictures" is the file "pictures" in the folder
            // "shared", which has to exist before the write.
            fs::create_directories((_share / "AssetBundles/Linux" / name).parent_path());
            ASSERT_TRUE(FileSystem::WriteAllBytes(_share / "AssetBundles/Linux" / name, archive));
            // The entry is described from the very bytes just written, so the checksum agrees
            // until a test changes the file afterwards.
            manifest.Add(Engine::BundleManifestEntry::Describe(name, archive));
        }
        // The manifest goes last, when all entries are known, into a bundle named after the
        // platform that it does not list itself.
        Engine::BundleWriter writer;
        writer.AddText(Engine::BundleManifest::ASSET_NAME, manifest.ToJson());
        ASSERT_TRUE(FileSystem::WriteAllBytes(_share / "AssetBundles/Linux/Linux", *writer.Finish()));
    }
    // Makes a new linter for each call, so nothing carries over from one case to the next.
    std::vector<std::string> Lint() { return ContentLint(_share).Run(); }

    fs::path _share;
    // Bundle name to entry name to content. Both levels are sorted by name, whatever order a test
    // adds them in.
    std::map<std::string, std::map<std::string, std::string>> _bundles;
};

TEST_F(ContentLintTest, SoundContentHasNoProblem) {
    WriteBundles();
    EXPECT_EQ(Lint(), std::vector<std::string>());
}

TEST_F(ContentLintTest, EachBrokenTemplateIsOneLineNamingFileNodeAndField) {
    // Each case has a label, a template with one mistake and the exact line expected for it.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"unknown type", R"({"format": 1, "root": {"name": "R", "components": [{"type": "Nope"}]}})",
         "samples/gallery:Bad.prefab: node \"R\": field components[0]: unknown component type \"Nope\""},
        {"unknown field",
         R"({"format": 1, "root": {"name": "R", "components": [{"type": "Image", "fields": {"_nope": 1}}]}})",
         "samples/gallery:Bad.prefab: node \"R\": field components[0]._nope: unknown field of Image"},
        {"unknown reference",
         R"({"format": 1, "root": {"name": "R", "components": [{"type": "Image", "fields": {"_sprite": {"ref": "Gone"}}}]}})",
         "samples/gallery:Bad.prefab: node \"R\": field components[0]._sprite: reference \"Gone\": no node "
         "\"Gone\""},
        {"unknown asset",
         R"({"format": 1, "root": {"name": "R", "components": [{"type": "Image", "fields": {"_sprite": {"asset": "shared/pictures:moon.png"}}}]}})",
         "samples/gallery:Bad.prefab: node \"R\": field components[0]._sprite: asset "
         "\"shared/pictures:moon.png\" not found"},
    };
    for (const auto& [label, text, line] : cases) {
        // Clears the files of the previous case. Bad.prefab stays in the map but is overwritten at
        // once, so each run has one broken template beside the good one, and the single expected
        // line also shows that the good one stays silent.
        SetUp();
        _bundles["samples/gallery"]["Bad.prefab"] = text;
        WriteBundles();
        std::vector<std::string> problems = Lint();
        ASSERT_EQ(problems.size(), 1u) << label;
        EXPECT_EQ(problems[0], line) << label;
    }
}

TEST_F(ContentLintTest, BrokenScenesBundlesAndManifestEntriesAreReported) {
    WriteFile("prefabs/Console.json",
              R"({"format": 1, "root": {"name": "C", "components": [{"type": "Nope"}]}})");
    _bundles["samples/broken"]["bad.png"] = "not a picture";
    WriteBundles();
    std::vector<uint8_t> tampered = *FileSystem::ReadAllBytes(_share / "AssetBundles/Linux/shared/pictures");
    // Flipping one bit after the manifest was written keeps the length the same, so the checksum
    // is what gives the change away.
    tampered[tampered.size() / 2] ^= 1;
    ASSERT_TRUE(FileSystem::WriteAllBytes(_share / "AssetBundles/Linux/shared/pictures", tampered));

    std::vector<std::string> problems = Lint();
    // The loose prefab comes first, then the refused bundle, then the contents of the others by
    // name, "samples/broken" before "samples/gallery".
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].rfind("prefabs/Console.json: node \"C\"", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1],
              "AssetBundles/Linux/shared/pictures: differs from its manifest entry: CRC-32 mismatch");
    // With its dependency refused, the gallery's reference cannot resolve either.
    EXPECT_EQ(problems[2].rfind("samples/broken:bad.png: ", 0), 0u) << problems[2];
    EXPECT_NE(problems[3].find("samples/gallery:Good.prefab"), std::string::npos) << problems[3];
}

TEST_F(ContentLintTest, AMissingManifestIsAProblem) {
    // WriteBundles is not called here, so the folder has only the scene. The one problem shows
    // that the linter reports the absent manifest and none of the bundles it would have listed.
    std::vector<std::string> problems = Lint();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("AssetBundles/Linux/Linux: ", 0), 0u) << problems[0];
}

TEST_F(ContentLintTest, AddedChecksSeeEveryTemplateThatLoaded) {
    WriteBundles();
    // The linter is kept in a variable because the check must be added before Run; Lint() would
    // make one of its own.
    ContentLint lint(_share);
    std::vector<std::string> seen;
    lint.AddTemplateCheck(
        [&](const Engine::SceneTemplate&, const std::string& source, std::vector<std::string>& problems) {
            seen.push_back(source);
            if (source == "samples/gallery:Good.prefab")
                problems.push_back(source + ": flagged by the check");
        });
    EXPECT_EQ(lint.Run(), (std::vector<std::string>{"samples/gallery:Good.prefab: flagged by the check"}));
    // Loose scenes come before bundled templates. star.png is missing from the list because a
    // picture is no template.
    EXPECT_EQ(seen, (std::vector<std::string>{"scenes/start.json", "samples/gallery:Good.prefab"}));
}

// Bundles of the English variant and their Spanish twins, by the asset names each holds.
TEST_F(ContentLintTest, EveryEnglishVariantBundleHasASpanishTwinWithTheSameAssetNames) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* label;
        std::map<std::string, Names> bundles;
        Names problems;
    };
    // Only a name that ends in ".en" asks for a twin, so "voices/world0.en.old" and
    // "voices.en/world0" do not. The rule runs one way: the lone "voices/world3.es" gets no line
    // of its own.
    const std::vector<Case> cases = {
        {"twins alike",
         {{"voices/world0.en", {"a.txt", "b.txt"}}, {"voices/world0.es", {"b.txt", "a.txt"}}},
         {}},
        {"no twin",
         {{"voices/world0.en", {"a.txt"}}},
         {"voices/world0.en: has no Spanish twin voices/world0.es"}},
        {"any English bundle",
         {{"samples/greeting.en", {"a.txt"}}},
         {"samples/greeting.en: has no Spanish twin samples/greeting.es"}},
        {"a name missing",
         {{"voices/world1.en", {"a.txt", "b.txt"}}, {"voices/world1.es", {"a.txt"}}},
         {"voices/world1.es: lacks b.txt, which voices/world1.en holds"}},
        {"a name too many",
         {{"voices/world1.en", {"a.txt"}}, {"voices/world1.es", {"a.txt", "c.txt"}}},
         {"voices/world1.es: holds c.txt, which voices/world1.en lacks"}},
        {"a twin of another bundle does not count",
         {{"voices/world2.en", {"a.txt"}}, {"voices/world3.es", {"a.txt"}}},
         {"voices/world2.en: has no Spanish twin voices/world2.es"}},
        {"other variants and dotted names are no English bundles",
         {{"voices/world0.fr", {"a.txt"}},
          {"voices/world0.en.old", {"a.txt"}},
          {"voices.en/world0", {"a.txt"}}},
         {}},
    };
    for (const Case& test : cases) {
        // SetUp does not empty the map, so without this "voices/world0.es" from the first case
        // would still be there as the twin that the second case must lack. SetUp then puts the two
        // sound bundles back, whose names have no variant.
        _bundles.clear();
        SetUp();
        for (const auto& [bundle, names] : test.bundles) {
            // The names become map keys, so the order in which a case lists them is lost here.
            // Each entry just holds its own name, as only the names are compared.
            for (const std::string& name : names) _bundles[bundle][name] = name;
        }
        WriteBundles();
        EXPECT_EQ(Lint(), test.problems) << test.label;
    }
}

}  // namespace
}  // namespace Tools
