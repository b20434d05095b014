/*
 * Checks the content builder, which makes one bundle from a folder of sources, orders the bundles
 * by their references and adds a manifest named after the platform. The fixture writes a small
 * source tree, and each call of its Build runs a new builder over it, so what a second build knows
 * comes from state.json and the output on disk. Two small steps take the place of the costly ones
 * to show how a step claims sources, adds entries or refuses. The last test leaves the fixture,
 * builds the repository's own content and loads it with the runtime's classes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleAssetResolver.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/TextAsset.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tools/content/ContentBuilder.h"
#include "tools/pictures/PictureBuilder.h"
#include "tools/pictures/PictureBundleStep.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;

// Turns "x.upper" into the entry "x.txt" in capitals: a stand-in for the
// picture and sound steps that plug in the same way.
class UpperStep : public IContentStep {
public:
    // The builder owns its steps, so runs are counted outside the step.
    explicit UpperStep(std::string version = "1", int* runs = nullptr)
        : _version(std::move(version)), _runs(runs) {}
    // Part of the message when the step refuses a source: "a.upper: upper: refused on purpose" is
    // file, step and reason.
    std::string Name() const override { return "upper"; }
    bool Claims(const ContentSource& source) const override { return source.path.extension() == ".upper"; }
    // Stands for how the step works. A new version must make the builder run the step again
    // although the sources are the same.
    std::string Fingerprint() const override { return "upper " + _version; }
    // Returns the reason for a failure, or an empty text when the entries were added.
    std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) override {
        auto text = FileSystem::ReadAllText(source.path);
        if (!text) return "unreadable";
        // Lets a test choose the failure through the source's content.
        if (text->find("fail") != std::string::npos) return "refused on purpose";
        std::transform(text->begin(), text->end(), text->begin(), ::toupper);
        // ".upper" has six characters: "hello.upper" loses them and becomes "hello.txt".
        std::string name = source.relativeName.substr(0, source.relativeName.size() - 6) + ".txt";
        entries.push_back({name, std::vector<uint8_t>(text->begin(), text->end())});
        // Counted at the end, so a refused source does not count as a run.
        if (_runs) ++*_runs;
        return {};
    }

private:
    std::string _version;
    // Not owned and may be null; the test's counter has to live until the build is done.
    int* _runs;
};

// Stands for the audio step: a clip list ("x.audio") gives an empty sound entry
// a clip, named as the audio step names it, so that references to them hold.
class SilentClipsStep : public IContentStep {
public:
    std::string Name() const override { return "silent clips"; }
    bool Claims(const ContentSource& source) const override { return source.path.extension() == ".audio"; }
    std::string Fingerprint() const override { return "silent clips 1"; }
    std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) override {
        auto text = FileSystem::ReadAllText(source.path);
        if (!text) return "unreadable";
        // Parsed without exceptions: broken JSON gives a discarded value, which is no object, and
        // so ends in the same refusal as a document without clips.
        nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
        if (!list.is_object() || !list.contains("clips")) return "no clip list";
        for (const nlohmann::json& clip : list["clips"]) {
            // A clip is either an object with a name or a plain text, which is then its path.
            std::string name = clip.is_object() ? clip.value("name", "") : clip.get<std::string>();
            // Keeps what follows the last slash. Without a slash rfind gives npos, and adding 1
            // wraps to 0, so the whole name stays. The bytes are empty: references need the entry
            // to exist, not to sound.
            entries.push_back({name.substr(name.rfind('/') + 1) + ".ogg", {}});
        }
        return {};
    }
};

// Holds a source tree of four bundles that builds without error. A test adds or spoils files and
// then builds.
class ContentBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("content-builder-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // These files give the tests their numbers: four folders make four bundles, and the
        // manifest is the fifth. The gallery refers to a picture in another bundle and to one of
        // its own, and the two greetings are variants of one bundle, so they hold the same entry
        // names.
        Write("shared/pictures/star.png", "not decoded by the builder");
        Write("shared/pictures/moon.png", "moon bytes");
        Write(
            "samples/gallery/Gallery.prefab",
            R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "shared/pictures:star.png"}}}],
                 "children": [{"components": [{"type": "Image", "fields": {"_sprite": {"asset": "frame.png"}}}]}]}})");
        Write("samples/gallery/frame.png", "frame bytes");
        Write("samples/greeting.en/greeting.txt", "Hello");
        Write("samples/greeting.es/greeting.txt", "Hola");
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        fs::path path = _root / "src" / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }
    fs::path Out() const { return _root / "out" / "Linux"; }

    // Takes over the step if one is given; the builder and the step are gone when it returns,
    // while the state file and the output remain for the next call.
    ContentBuildReport Build(std::vector<std::string>* lines = nullptr,
                             std::unique_ptr<IContentStep> step = {}) {
        ContentBuilder builder({_root / "src", Out(), _root / "state.json", "Linux"});
        if (step) builder.AddStep(std::move(step));
        builder.onProgress = [&](const std::string& line) {
            if (lines) lines->push_back(line);
        };
        return builder.Build();
    }

    // Maps each output file to its time of writing. Comparing two such maps also shows files that
    // came or went.
    std::map<std::string, fs::file_time_type> Times() const {
        std::map<std::string, fs::file_time_type> times;
        for (const fs::path& file : FileSystem::ListFilesRecursive(Out())) {
            times[file.lexically_relative(Out()).generic_string()] = fs::last_write_time(file);
        }
        return times;
    }

    // Reads the manifest back through the runtime's own classes, so the builder has to write what
    // the game can read. A manifest that does not parse is a recorded failure and gives an empty
    // one.
    Engine::BundleManifest Manifest() {
        auto bundle = Engine::Bundle::OpenFile(Out() / "Linux", "Linux").ValueOr(nullptr);
        EXPECT_TRUE(bundle);
        auto manifest = Engine::BundleManifest::FromBundle(*bundle);
        EXPECT_TRUE(manifest) << manifest.Error();
        return manifest ? *manifest : Engine::BundleManifest();
    }

    fs::path _root;
};

TEST_F(ContentBuilderTest, EachFolderBecomesABundleAndTheManifestListsThemDependenciesFirst) {
    std::vector<std::string> lines;
    ContentBuildReport report = Build(&lines);
    ASSERT_TRUE(report.ok) << report.error;
    // The four source folders and the manifest.
    EXPECT_EQ(report.built, 5);
    ASSERT_EQ(lines.size(), 5u);
    // By name samples/gallery would come first. It needs shared/pictures, so that one is built
    // before it; the manifest closes the list.
    EXPECT_EQ(lines[0].rfind("[content] 1/5 shared/pictures built, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[4].rfind("[content] 5/5 Linux built, ", 0), 0u) << lines[4];

    Engine::BundleManifest manifest = Manifest();
    EXPECT_EQ(manifest.GetAllAssetBundles(),
              (std::vector<std::string>{"shared/pictures", "samples/gallery", "samples/greeting.en",
                                        "samples/greeting.es"}));
    EXPECT_EQ(manifest.GetAllDependencies("samples/gallery"), (std::vector<std::string>{"shared/pictures"}));
    for (const auto& entry : manifest.Entries()) {
        auto bytes = FileSystem::ReadAllBytes(Out() / entry.name);
        ASSERT_TRUE(bytes) << entry.name;
        // An empty text means that the bundle's bytes are the ones the manifest describes.
        EXPECT_EQ(Engine::BundleManifest::Check(entry, *bytes), "") << entry.name;
    }
    auto gallery = Engine::Bundle::OpenFile(Out() / "samples/gallery", "samples/gallery").ValueOr(nullptr);
    ASSERT_TRUE(gallery);
    std::vector<std::string> names = gallery->AssetNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Gallery.prefab", "frame.png"}));
}

TEST_F(ContentBuilderTest, FullDependencyListsHoldEveryLevelDependenciesFirst) {
    // Builds a diamond: level1 needs samples/gallery and worlds/base, and each of these needs
    // shared/pictures.
    Write("worlds/base/Base.prefab", R"({"format": 1, "root": {"components": [{"type": "Image",
        "fields": {"_sprite": {"asset": "shared/pictures:moon.png"}}}]}})");
    Write("worlds/0/level1/Level.prefab", R"({"format": 1, "root": {"components": [
        {"type": "Image", "fields": {"_sprite": {"asset": "samples/gallery:frame.png"}}},
        {"type": "Image", "fields": {"_sprite": {"asset": "worlds/base:Base.prefab"}}}]}})");
    ContentBuildReport report = Build();
    ASSERT_TRUE(report.ok) << report.error;
    Engine::BundleManifest manifest = Manifest();
    // The level does not name shared/pictures itself. It is found through both of the others,
    // listed once, and stands before them because they need it.
    EXPECT_EQ(manifest.GetAllDependencies("worlds/0/level1"),
              (std::vector<std::string>{"shared/pictures", "samples/gallery", "worlds/base"}));
    std::vector<std::string> order = manifest.GetAllAssetBundles();
    // A name that is not in the order gets the position past the end, so a dependency missing from
    // the manifest fails the comparison below as well.
    auto position = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    for (const auto& entry : manifest.Entries()) {
        for (const std::string& dependency : entry.dependencies) {
            EXPECT_LT(position(dependency), position(entry.name)) << entry.name << " needs " << dependency;
        }
    }
}

TEST_F(ContentBuilderTest, NoChangeRewritesNothingAndOneChangeRebuildsThatBundleAndTheManifest) {
    ASSERT_TRUE(Build().ok);
    // Taken after the first build; the next two builds must leave these times as they are.
    auto before = Times();
    std::vector<std::string> lines;
    ContentBuildReport again = Build(&lines);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.unchanged, 5);
    EXPECT_EQ(lines[1], "[content] 2/5 samples/gallery unchanged");
    EXPECT_EQ(Times(), before);

    // Touching without a change is no change either.
    fs::last_write_time(_root / "src/samples/greeting.en/greeting.txt", fs::file_time_type::clock::now());
    // Just the file's time is new, so the builder has to judge by content to find nothing to do.
    ASSERT_TRUE(Build().ok);
    EXPECT_EQ(Times(), before);

    Write("samples/greeting.en/greeting.txt", "Hello again");
    lines.clear();
    ContentBuildReport changed = Build(&lines);
    ASSERT_TRUE(changed.ok) << changed.error;
    // The greeting that changed and the manifest that describes it. The Spanish one stays, though
    // it is a variant of the same bundle.
    EXPECT_EQ(changed.built, 2);
    auto after = Times();
    for (const auto& [name, time] : before) {
        bool rewritten = name == "samples/greeting.en" || name == "Linux";
        // A file that disappeared gets a default time from the lookup and so counts as changed.
        EXPECT_EQ(after[name] != time, rewritten) << name;
    }
    EXPECT_EQ(lines[2].rfind("[content] 3/5 samples/greeting.en built, ", 0), 0u) << lines[2];
}

TEST_F(ContentBuilderTest, TheSameSourcesGiveTheSameBytesAndARemovedBundleLeaves) {
    ASSERT_TRUE(Build().ok);
    auto first = FileSystem::ReadAllBytes(Out() / "samples/gallery");
    ASSERT_TRUE(first.Ok()) << first.Error();
    // Without output and state the next build has to make everything anew; otherwise the
    // comparison would look at the file of the first build.
    fs::remove_all(_root / "out");
    fs::remove(_root / "state.json");
    ASSERT_TRUE(Build().ok);
    // Holds as long as nothing that differs from run to run, such as a time, goes into a bundle.
    EXPECT_EQ(FileSystem::ReadAllBytes(Out() / "samples/gallery"), *first);
    EXPECT_EQ(FileSystem::ReadAllBytes(Out() / "Linux").Ok(), true);

    fs::remove_all(_root / "src/samples/greeting.es");
    fs::remove_all(_root / "src/samples/greeting.en");
    // This build has the state and the output of the last one, which still know the greetings, so
    // it has to remove their files and leave them out of the manifest.
    ContentBuildReport report = Build();
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_FALSE(fs::exists(Out() / "samples/greeting.es"));
    EXPECT_FALSE(Manifest().Find("samples/greeting.es"));
}

TEST_F(ContentBuilderTest, WrongContentStopsTheBuildBeforeAnythingIsWritten) {
    // Label, file to add, its text, and a part of the expected error. The folder "linux" is
    // refused although the manifest is called "Linux", so that comparison ignores case. An extra
    // entry in the Spanish greeting is wrong because the English one lacks it.
    const std::vector<std::tuple<const char*, std::string, std::string, std::string>> cases = {
        {"capital letters", "Samples/Big/a.txt", "x", "may only use a-z"},
        {"space", "samples/two words/a.txt", "x", "may only use a-z"},
        {"dangling bundle", "samples/bad/Bad.prefab",
         R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "nowhere/x:a.png"}}}]}})",
         "samples/bad: Bad.prefab refers to nowhere/x:a.png, which does not exist"},
        {"dangling asset", "samples/bad/Bad.prefab",
         R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "shared/pictures:sun.png"}}}]}})",
         "refers to shared/pictures:sun.png, which does not exist"},
        {"missing own asset", "samples/bad/Bad.prefab",
         R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "sun.png"}}}]}})",
         "refers to the asset \"sun.png\", which the bundle does not hold"},
        {"not json", "samples/bad/Bad.asset", "{oops", "Bad.asset: not a JSON document"},
        {"variants differ", "samples/greeting.es/extra.txt", "más", "do not hold the same entries"},
        {"manifest name", "linux/a.txt", "x", "the manifest bundle has that name"},
        {"step failure", "samples/upper/a.upper", "fail",
         "samples/upper: a.upper: upper: refused on purpose"},
    };
    for (const auto& [label, file, text, reason] : cases) {
        // Called by hand to empty the folder and write the valid sources again, so that the wrong
        // file of the case before is gone and each error has one cause.
        SetUp();
        Write(file, text);
        // All cases get the step, but just the last one has a source it claims.
        ContentBuildReport report = Build(nullptr, std::make_unique<UpperStep>());
        EXPECT_FALSE(report.ok) << label;
        EXPECT_NE(report.error.find(reason), std::string::npos) << label << ": " << report.error;
        // The whole output folder must be absent, so a bundle that was fine by itself is not
        // written either.
        EXPECT_FALSE(fs::exists(_root / "out")) << label;
    }
}

TEST_F(ContentBuilderTest, ACycleOfReferencesIsAnError) {
    Write(
        "a/A.prefab",
        R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "b:B.prefab"}}}]}})");
    Write(
        "b/B.prefab",
        R"({"format": 1, "root": {"components": [{"type": "Image", "fields": {"_sprite": {"asset": "a:A.prefab"}}}]}})");
    ContentBuildReport report = Build();
    EXPECT_FALSE(report.ok);
    // No order can put dependencies first here. The message closes the circle by naming the first
    // bundle again.
    EXPECT_NE(report.error.find("cycle: a -> b -> a"), std::string::npos) << report.error;
}

TEST_F(ContentBuilderTest, AddedStepsClaimTheirSourcesAndTheirVersionIsPartOfTheFingerprint) {
    // One source for the step, so a build that uses it counts exactly one run.
    Write("samples/shout/hello.upper", "hello");
    int runs = 0;
    ASSERT_TRUE(Build(nullptr, std::make_unique<UpperStep>("1", &runs)).ok);
    EXPECT_EQ(runs, 1);
    auto bundle = Engine::Bundle::OpenFile(Out() / "samples/shout", "samples/shout").ValueOr(nullptr);
    ASSERT_TRUE(bundle);
    auto* text = bundle->LoadAsset<Engine::TextAsset>("hello.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "HELLO");

    // Reset before each build, since the counter adds up across them.
    runs = 0;
    ASSERT_TRUE(Build(nullptr, std::make_unique<UpperStep>("1", &runs)).ok);
    // Nothing changed, so the bundle is kept without asking the step for its entries again.
    EXPECT_EQ(runs, 0);

    // Same source, other version: the different fingerprint alone brings the step back.
    ASSERT_TRUE(Build(nullptr, std::make_unique<UpperStep>("2", &runs)).ok);
    EXPECT_EQ(runs, 1);
}

// The repository's own sample content builds and loads with the runtime's types,
// its made pictures (the gallery shows two) made by the picture step as the build does,
// its clip lists standing for their sounds (made by the audio step, whose tests
// build them; speaking every voice line again would take longer than the rest).
TEST(ContentSamplesTest, TheGalleryLoadsWithItsPicturesFromItsDependency) {
    // The runtime's types have to be registered before a prefab is loaded, as its components are
    // given by type name.
    Engine::RegisterRenderTypes();
    Engine::RegisterUiTypes();
    fs::path out = fs::temp_directory_path() / ("content-samples-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::path source(PLANETS_SOURCE_DIR);
    // Has to run before the content build: it makes the pictures in out/pictures, and the picture
    // step added below takes them from there.
    auto made =
        Pictures::PictureBuilder(source / "content/pictures.json",
                                 source / "tools/pictures/node_modules/openmoji/color/svg", out / "pictures")
            .Build();
    ASSERT_TRUE(made) << made.Error();
    ContentBuilder builder({source / "content/bundles", out / "Linux", out / "state.json"});
    builder.AddStep(std::make_unique<Pictures::PictureBundleStep>(out / "pictures"));
    builder.AddStep(std::make_unique<SilentClipsStep>());
    ContentBuildReport report = builder.Build();
    ASSERT_TRUE(report.ok) << report.error;

    Engine::BundleAssetResolver resolver;
    std::vector<std::unique_ptr<Engine::Bundle>> open;
    // The order fixes the indices used below: 1 is the gallery, 2 and 3 are the greetings. All are
    // open and known to the resolver before the gallery is loaded, so its references into other
    // bundles can be followed.
    for (const char* name : {"shared/pictures", "samples/gallery", "samples/greeting.en",
                             "samples/greeting.es", "shared/planets", "shared/icons"}) {
        auto opened = Engine::Bundle::OpenFile(out / "Linux" / name, name);
        ASSERT_TRUE(opened) << name << ": " << opened.Error();
        open.push_back(std::move(*opened));
        // The vector may move its pointers when it grows, but the bundle itself stays where it is,
        // so the reference given to the resolver remains valid.
        resolver.Add(*open.back());
    }
    std::string error;
    auto* gallery = open[1]->LoadAsset<Engine::SceneTemplate>("Gallery.prefab", &error);
    ASSERT_TRUE(gallery) << error;
    int pictures = 0;
    // A std::function because the lambda calls itself for each child.
    std::function<void(const Engine::Node&)> count = [&](const Engine::Node& node) {
        // An image whose sprite was not found does not count, so a reference that leads nowhere
        // lowers the sum.
        if (auto* image = node.GetComponent<Engine::Image>(); image && image->GetSprite()) ++pictures;
        for (const auto& child : node.Children()) count(*child);
    };
    count(gallery->Prototype());
    // Tied to the sample gallery as it stands: an image added there changes this number.
    EXPECT_EQ(pictures, 6);
    // Compares the start of the text, so the sample greeting may go on after its first word.
    EXPECT_EQ(open[2]->LoadAsset<Engine::TextAsset>("greeting.txt")->Text().rfind("Hello", 0), 0u);
    EXPECT_EQ(open[3]->LoadAsset<Engine::TextAsset>("greeting.txt")->Text().rfind("¡Hola", 0), 0u);
    // Closes the bundles before their files are deleted.
    open.clear();
    fs::remove_all(out);
}

}  // namespace
}  // namespace Tools
