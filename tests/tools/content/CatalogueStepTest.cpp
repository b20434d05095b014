// The level bundles made from the catalogue: one stand-in template a level
// with its kind's icon, the world's ground and the navigation's back and
// finish calls; a catalogue that is wrong stops the build before anything is
// written; a changed level rebuilds only its own bundle (and the manifest).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/platform/FileSystem.h"
#include "tools/content/CatalogueStep.h"
#include "tools/content/ContentBuilder.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;
using Json = nlohmann::json;

// SmallCatalogue picks from this list by index, so a new order or length changes which kind each
// test level has.
const std::vector<std::string> KINDS = {"sort", "gift", "matching"};

// Four worlds of nine levels over three kinds, every icon in the bundle "shared/kinds".
Json SmallCatalogue() {
    Json kinds = Json::object();
    for (const std::string& kind : KINDS) kinds[kind] = {{"icon", "shared/kinds:" + kind + ".png"}};
    Json worlds = Json::array();
    const char* grounds[] = {"#a9dc7f", "#86cdf0", "#f4d7a6", "#f8cdea"};
    for (int id = 0; id < CatalogueStep::WORLD_COUNT; ++id) {
        Json levels = Json::array();
        // The kinds rotate with world and level, so neighbouring levels differ. World 1 level 5
        // gives (1 + 5) % 3 = 0, "sort"; world 0 level 4 gives 1, "gift". Tests below depend on
        // both.
        for (int level = 0; level < CatalogueStep::LEVEL_COUNT; ++level)
            levels.push_back(KINDS[static_cast<size_t>((id + level) % 3)]);
        worlds.push_back({{"id", id},
                          {"theme", "theme" + std::to_string(id)},
                          {"colours", {{"ground", grounds[id]}, {"path", "#F3E2B3"}}},
                          {"music", {{"map", "world" + std::to_string(id) + "_map"}, {"level", "lvl"}}},
                          {"levels", levels}});
    }
    return {{"kinds", kinds},
            {"standIn", {{"back", "shared/icons:back.png"}, {"finish", "shared/icons:star.png"}}},
            {"worlds", worlds}};
}

// Gives each test a folder of its own with two source bundles, shared/kinds and shared/icons, and
// runs the real builder with the catalogue step on it. Build may be called several times in a
// test: the sources, the output and the state file stay in place between calls, which is what
// makes the later builds incremental.
class CatalogueStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders. The removal below clears what an interrupted run with the same id may
        // have left.
        _root = fs::temp_directory_path() / ("catalogue-step-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        // The picture's bytes are just its name: no step added here decodes pictures, the tests
        // need the entries to exist so that references to them hold.
        for (const std::string& kind : KINDS) Write("src/shared/kinds/" + kind + ".png", kind);
        Write("src/shared/icons/back.png", "back");
        Write("src/shared/icons/star.png", "star");
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        // An ASSERT in a helper returns from the helper alone; the failure is recorded, but the
        // calling test goes on.
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }
    // The last folder has the platform's name, and so has the manifest bundle inside it, hence
    // Out() / "Linux" in the tests.
    fs::path Out() const { return _root / "out" / "Linux"; }
    fs::path Generated() const { return _root / "catalogue-bundles"; }

    // Writes the catalogue and builds with a new builder, so what one call knows of the last comes
    // from state.json and the files on disk. The progress lines are appended to the given list,
    // which a test must clear itself before it counts again.
    ContentBuildReport Build(const Json& catalogue, std::vector<std::string>* lines = nullptr) {
        Write("catalogue.json", catalogue.dump(2));
        ContentBuilder builder({_root / "src", Out(), _root / "state.json", "Linux"});
        builder.AddStep(std::make_unique<CatalogueStep>(_root / "catalogue.json", Generated()));
        builder.onProgress = [&](const std::string& line) {
            if (lines) lines->push_back(line);
        };
        return builder.Build();
    }

    // The stand-in level's template as built into its bundle, its only entry.
    Json LevelTemplate(int world, int level) {
        std::string name = "worlds/" + std::to_string(world) + "/level" + std::to_string(level);
        auto bundle = Engine::Bundle::OpenFile(Out() / name, name).ValueOr(nullptr);
        if (!bundle) return {};
        EXPECT_EQ(bundle->AssetNames(), std::vector<std::string>{"Level.prefab"}) << name;
        return Entry(name, "Level.prefab");
    }
    // One entry of a built bundle.
    Json Entry(const std::string& bundleName, const std::string& entry) {
        auto bundle = Engine::Bundle::OpenFile(Out() / bundleName, bundleName).ValueOr(nullptr);
        if (!bundle) return {};
        // A missing entry gives null like a missing bundle, so a test sees a failed comparison at
        // the place where it looks.
        auto bytes = bundle->ReadEntry(entry);
        return bytes ? Json::parse(*bytes) : Json();
    }

    // Holds src, the generated catalogue-bundles, out/Linux, state.json and the catalogue. The
    // generated folders lie beside src, so they are not picked up as hand-made sources.
    fs::path _root;
};

// Looks at the direct children and not deeper. The pointer leads into the given document, so that
// document must outlive its use; a temporary lasts to the end of the statement, which is enough
// for a check against null.
const Json* Child(const Json& node, const std::string& name) {
    for (const Json& child : node["children"])
        if (child["name"] == name) return &child;
    return nullptr;
}
// The navigation name the node's button calls, or "".
std::string ButtonCall(const Json* node) {
    // A missing node gives "", so the caller's comparison with the expected call fails in place of
    // a null access.
    if (!node) return "";
    for (const Json& component : (*node)["components"]) {
        if (component["type"] == "ButtonBinder") {
            const Json& action = component["fields"]["_actionObserver"]["_action"];
            // The observed component must be the NavigationVM, or the name returned below would
            // belong to some other component's observable.
            EXPECT_EQ(action["_component"]["ref"], ".:NavigationVM");
            return action["_observableName"];
        }
    }
    return "";
}

TEST_F(CatalogueStepTest, EveryLevelBecomesAStandInBundleOfItsKind) {
    std::vector<std::string> lines;
    ContentBuildReport report = Build(SmallCatalogue(), &lines);
    ASSERT_TRUE(report.ok) << report.error;
    // Two source folders, 4 * 9 = 36 levels and the manifest: 39 bundles, all new in an empty
    // folder.
    EXPECT_EQ(report.built, 2 + CatalogueStep::WORLD_COUNT * CatalogueStep::LEVEL_COUNT + 1);

    Json catalogue = SmallCatalogue();
    for (int world = 0; world < CatalogueStep::WORLD_COUNT; ++world) {
        for (int level = 0; level < CatalogueStep::LEVEL_COUNT; ++level) {
            SCOPED_TRACE(testing::Message() << "world " << world << " level " << level);
            // Kept in a variable because root and the nodes found in it point into this document.
            Json made = LevelTemplate(world, level);
            ASSERT_TRUE(made.is_object());
            const Json& root = made["root"];
            // The expected kind is read from the same catalogue the build was given, so the check
            // follows the rotation without a second table.
            std::string kind = catalogue["worlds"][world]["levels"][level];
            const Json* icon = Child(root, "Icon " + kind);
            ASSERT_NE(icon, nullptr) << root.dump();
            EXPECT_EQ((*icon)["components"][0]["fields"]["_sprite"]["asset"],
                      "shared/kinds:" + kind + ".png");
            // The positions are part of what is checked: the image with the world's ground colour
            // comes first on the root, the NavigationVM second.
            EXPECT_EQ(root["components"][0]["fields"]["_color"],
                      catalogue["worlds"][world]["colours"]["ground"]);
            EXPECT_EQ(root["components"][1]["type"], "NavigationVM");
            EXPECT_EQ(ButtonCall(Child(root, "Back")), "_back");
            EXPECT_EQ(ButtonCall(Child(root, "Finish")), "_setCurrentAreaFinished");
            // Without a disc the button is its picture.
            EXPECT_EQ((*Child(root, "Back"))["components"][0]["fields"]["_sprite"]["asset"],
                      "shared/icons:back.png");
            EXPECT_FALSE(Child(root, "Back")->contains("children"));
        }
    }
    auto bundle = Engine::Bundle::OpenFile(Out() / "Linux", "Linux").ValueOr(nullptr);
    ASSERT_TRUE(bundle);
    auto manifest = Engine::BundleManifest::FromBundle(*bundle);
    ASSERT_TRUE(manifest);
    // World 2 level 4 is a "sort" level. Its back and finish pictures bring shared/icons, its
    // kind's icon brings shared/kinds; both are found from the references in the template.
    EXPECT_EQ(manifest->GetAllDependencies("worlds/2/level4"),
              (std::vector<std::string>{"shared/icons", "shared/kinds"}));
}

TEST_F(CatalogueStepTest, AWrongCatalogueStopsTheBuildBeforeAnythingIsWritten) {
    // Each case spoils a valid catalogue in one place, so the error can come from that place
    // alone.
    struct Case {
        const char* label;
        std::function<void(Json&)> spoil;
        std::string error;  // part of the report's error
    } cases[] = {
        {"a bad kind", [](Json& c) { c["worlds"][0]["levels"][3] = "sorting"; },
         "world 0 level 3: the kind \"sorting\" is not in \"kinds\""},
        {"a missing world", [](Json& c) { c["worlds"].erase(2); }, "world 2 is missing"},
        {"a world twice", [](Json& c) { c["worlds"][3]["id"] = 1; }, "world 1 is listed twice"},
        {"a world out of range", [](Json& c) { c["worlds"][3]["id"] = 4; }, "world 4: world ids are 0 to 3"},
        {"eight levels", [](Json& c) { c["worlds"][1]["levels"].erase(8); },
         "world 1: \"levels\" lists 8 kinds, one for each of its 9 levels"},
        {"no ground colour", [](Json& c) { c["worlds"][2]["colours"].erase("ground"); },
         "world 2 colours: no \"ground\""},
        {"a colour that is none", [](Json& c) { c["worlds"][0]["colours"]["path"] = "green"; },
         "world 0: the colour path is no \"#rrggbb\""},
        {"no music", [](Json& c) { c["worlds"][3].erase("music"); }, "world 3: no \"music\""},
        {"an icon that is no asset", [](Json& c) { c["kinds"]["gift"]["icon"] = "gift.png"; },
         "kind gift: \"icon\" is no asset of a bundle"},
        {"an icon no bundle holds", [](Json& c) { c["kinds"]["gift"]["icon"] = "shared/kinds:bow.png"; },
         "refers to shared/kinds:bow.png, which does not exist"},
        {"not a document", [](Json& c) { c = "the catalogue"; }, "the catalogue is no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh copy for each case: the spoiling of one must not reach the next.
        Json catalogue = SmallCatalogue();
        c.spoil(catalogue);
        ContentBuildReport report = Build(catalogue);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
        EXPECT_FALSE(fs::exists(Out())) << "no bundle written";
        // This icon is well formed, so the catalogue step accepts it and writes its templates; the
        // missing asset shows when the builder checks the references. The other cases fail in the
        // step before it writes. The comparison uses the label's text, so both must be changed
        // together.
        bool referencedNothing = std::string(c.label) == "an icon no bundle holds";
        EXPECT_EQ(fs::exists(Generated()), referencedNothing)
            << "the templates only once the catalogue is right";
        // The next case expects that no templates exist, so those of this one have to go first.
        fs::remove_all(Generated());
    }
}

TEST_F(CatalogueStepTest, AChangedLevelRebuildsOnlyItsBundleAndWhatIsNoLongerMadeGoes) {
    ASSERT_TRUE(Build(SmallCatalogue()).ok);
    // 2 + 36 = 38 bundles without the manifest, which the counts below add as one more.
    const int bundles = 2 + CatalogueStep::WORLD_COUNT * CatalogueStep::LEVEL_COUNT;

    std::vector<std::string> lines;
    // The same catalogue is written again and the templates are made again, yet nothing may count
    // as changed: the new build has to find all 39 as it left them.
    ContentBuildReport again = Build(SmallCatalogue(), &lines);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.unchanged, bundles + 1);

    Json catalogue = SmallCatalogue();
    catalogue["worlds"][1]["levels"][5] = "gift";
    // Guards the test itself: world 1 level 5 is "sort" by the rotation. Were it "gift" already,
    // the line above would change nothing and the count of rebuilt bundles would mean nothing.
    ASSERT_NE(SmallCatalogue()["worlds"][1]["levels"][5], "gift");
    // The lines of the unchanged build would otherwise be searched too.
    lines.clear();
    ContentBuildReport changed = Build(catalogue, &lines);
    ASSERT_TRUE(changed.ok) << changed.error;
    EXPECT_EQ(changed.built, 2) << "the level and the manifest";
    std::vector<std::string> built;
    // A line reads "[content] 7/39 name built, ...". The prefix with its blank fills positions 0
    // to 9, so the search from 10 finds the blank after the count, and the text behind it starts
    // with the bundle's name.
    for (const std::string& line : lines)
        if (line.find(" built, ") != std::string::npos) built.push_back(line.substr(line.find(' ', 10) + 1));
    ASSERT_EQ(built.size(), 2u);
    // The order counts as well: the manifest comes last because it describes the bundles built
    // before it.
    EXPECT_EQ(built[0].rfind("worlds/1/level5 built", 0), 0u) << built[0];
    EXPECT_EQ(built[1].rfind("Linux built", 0), 0u) << built[1];
    EXPECT_NE(Child(LevelTemplate(1, 5)["root"], "Icon gift"), nullptr);

    // A level folder the catalogue does not make (left from an older table) goes with its bundle.
    Write("catalogue-bundles/worlds/3/level9/Level.prefab", R"({"format": 1, "root": {"name": "Old"}})");
    // The catalogue is the same as in the build before, so the stray folder has to be noticed on
    // disk. Its levels are 0 to 8, which makes level9 one that no valid catalogue names.
    ASSERT_TRUE(Build(catalogue).ok);
    // Both places are checked: a template left behind would be built into a bundle again next
    // time, and a bundle left behind would stay in the output with no source.
    EXPECT_FALSE(fs::exists(Generated() / "worlds/3/level9"));
    EXPECT_FALSE(fs::exists(Out() / "worlds/3/level9"));
}

TEST_F(CatalogueStepTest, AFolderOfTheSourcesAndOneTheCatalogueMakesMayNotShareAName) {
    // The catalogue makes this very folder for world 0 level 0. Neither of the two may win
    // quietly, since the loser's content would vanish without a word.
    Write("src/worlds/0/level0/Level.prefab", R"({"format": 1, "root": {"name": "Hand made"}})");
    ContentBuildReport report = Build(SmallCatalogue());
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.error.find("the bundle worlds/0/level0 is made twice"), std::string::npos)
        << report.error;
}

// A template of two levels: what every level has and what the entry adds.
const char* BASKET_TEMPLATE = R"({"format": 1, "root": {"name": "Level {{world}} {{level}} {{theme}}",
    "components": [{"type": "Image", "fields": {"_color": "{{ground}}", "_music": "{{levelMusic}}"}}],
    "children": [{"name": "Back", "components": [{"type": "Image", "fields": {"_sprite": {"asset": "{{back}}"}}}]},
                 {"name": "Say {{voices}}:level{{level}}.ogg"},
                 {"name": "{{tag}}", "components": [{"type": "Image", "fields": {"_sprite": "{{picture}}"}}]},
                 {"name": "Items", "components": [{"type": "Image", "fields": {"_ids": "{{items}}"}}]}]}})";

Json BasketEntry(const Json& items) {
    // A level given as an object instead of a kind's name. The braces matter: pairs that start
    // with a text become an object, and the further pair of braces around "Id" and "Object" makes
    // "_assets" a list holding one object, which the test reads as entry 0. The Id carries a key
    // too, to show that assets are filled like the template.
    return {{"kind", "sort"},
            {"template", "basket"},
            {"values", {{"items", items}}},
            {"assets",
             {{"Sprites.asset",
               {{"format", 1},
                {"asset",
                 {{"type", "AssetRepo_Sprite_SO"},
                  {"fields",
                   {{"_assets",
                     {{{"Id", "level{{level}}"}, {"Object", {{"asset", "shared/icons:star.png"}}}}}}}}}}}}}}};
}

TEST_F(CatalogueStepTest, ALevelOfATemplateTakesItsWorldsValuesAndItsOwnAndBringsItsAssets) {
    // Templates are looked up in the folder "levels" beside the catalogue. This test puts both
    // under "catalogue", so it sets up the builder itself; Build would write the catalogue to the
    // root.
    Write("catalogue/levels/basket.prefab", BASKET_TEMPLATE);
    Write("src/shared/music/lvl.ogg", "ogg");
    Json catalogue = SmallCatalogue();
    catalogue["worlds"][0]["levels"][3] = BasketEntry({1, 2});
    catalogue["worlds"][2]["levels"][7] = BasketEntry({{{"Id", 7}}});
    // Set in the level's own values under the same key as the catalogue's picture, for world 2
    // alone, so one case shows the default and the other the override.
    catalogue["worlds"][2]["levels"][7]["values"]["picture"] = {{"asset", "shared/kinds:gift.png"}};
    // Values of every template level, which may use the level's keys.
    catalogue["values"] = {{"tag", "Tag {{theme}} {{level}}"},
                           {"picture", {{"asset", "shared/icons:back.png"}}}};
    Write("catalogue/catalogue.json", catalogue.dump(2));
    ContentBuilder builder({_root / "src", Out(), _root / "state.json", "Linux"});
    builder.AddStep(std::make_unique<CatalogueStep>(_root / "catalogue/catalogue.json", Generated()));
    ContentBuildReport report = builder.Build();
    ASSERT_TRUE(report.ok) << report.error;

    // What differs between the two levels; the checks that hold for both are written out in the
    // loop.
    struct Case {
        int world, level;
        const char* ground;
        Json items;
        const char* picture;
    } cases[] = {{0, 3, "#a9dc7f", {1, 2}, "shared/icons:back.png"},
                 {2, 7, "#f4d7a6", {{{"Id", 7}}}, "shared/kinds:gift.png"}};
    for (const Case& c : cases) {
        std::string name = fmt::format("worlds/{}/level{}", c.world, c.level);
        SCOPED_TRACE(name);
        auto bundle = Engine::Bundle::OpenFile(Out() / name, name).ValueOr(nullptr);
        ASSERT_TRUE(bundle);
        // The template becomes Level.prefab whatever its file is called, and the entry's assets
        // join it in the same bundle under their own names.
        EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"Level.prefab", "Sprites.asset"}));
        Json root = Entry(name, "Level.prefab")["root"];
        EXPECT_EQ(root["name"], fmt::format("Level {} {} theme{}", c.world, c.level, c.world));
        EXPECT_EQ(root["components"][0]["fields"]["_color"], c.ground);
        // "{{levelMusic}}" is the whole text in the template, so it is replaced by a value, here a
        // reference object made from "lvl", and not by text.
        EXPECT_EQ(root["components"][0]["fields"]["_music"], Json({{"asset", "shared/music:lvl.ogg"}}));
        EXPECT_EQ(root["children"][0]["components"][0]["fields"]["_sprite"]["asset"],
                  "shared/icons:back.png");
        // The key sits inside a longer text, so it is filled in as text: "Say
        // voices/world0.en:level3.ogg". As a node's name this is no reference, so the build passes
        // although the test has no voices bundle.
        EXPECT_EQ(root["children"][1]["name"],
                  fmt::format("Say voices/world{}.en:level{}.ogg", c.world, c.level));
        // The catalogue's value "Tag {{theme}} {{level}}" holds keys itself. They are filled with
        // the level's values before the result goes into the template: "Tag theme2 7" for the
        // second case.
        EXPECT_EQ(root["children"][2]["name"], fmt::format("Tag theme{} {}", c.world, c.level));
        EXPECT_EQ(root["children"][2]["components"][0]["fields"]["_sprite"]["asset"], c.picture)
            << "the level's own value wins over the catalogue's";
        // The list arrives as a list, with its numbers or objects intact, because the key is the
        // entire text of the field.
        EXPECT_EQ(root["children"][3]["components"][0]["fields"]["_ids"], c.items);
        EXPECT_EQ(Entry(name, "Sprites.asset")["asset"]["fields"]["_assets"][0]["Id"],
                  "level" + std::to_string(c.level))
            << "a key inside a text keeps the text a text";
    }
    // World 0 level 4 is still a plain kind name, (0 + 4) % 3 = 1, so "gift". A template level in
    // the same world must not change its neighbours.
    EXPECT_NE(Child(LevelTemplate(0, 4)["root"], "Icon " + KINDS[1]), nullptr) << "the others stay stand-ins";

    auto platform = Engine::Bundle::OpenFile(Out() / "Linux", "Linux").ValueOr(nullptr);
    ASSERT_TRUE(platform);
    auto manifest = Engine::BundleManifest::FromBundle(*platform);
    ASSERT_TRUE(manifest);
    // The basket template shows no kind's icon, so shared/kinds is missing here. World 2 level 7
    // gets it through its own picture; the music and the icons come with both.
    EXPECT_EQ(manifest->GetAllDependencies("worlds/0/level3"),
              (std::vector<std::string>{"shared/icons", "shared/music"}));
    EXPECT_EQ(manifest->GetAllDependencies("worlds/2/level7"),
              (std::vector<std::string>{"shared/icons", "shared/kinds", "shared/music"}));
}

TEST_F(CatalogueStepTest, AWrongTemplateLevelStopsTheBuildNamingTheLevel) {
    // As in the test of wrong catalogues, but the spoiling acts on one level's entry. The last
    // member replaces the catalogue's shared values; left empty, the valid ones stay.
    struct Case {
        const char* label;
        std::function<void(Json&)> spoil;
        std::string error;
        std::optional<Json> catalogueValues = std::nullopt;
    } cases[] = {
        {"an unknown key", [](Json& e) { e["values"].erase("items"); },
         "world 1 level 2: the template \"basket\": unknown key \"items\""},
        {"a kind not listed", [](Json& e) { e["kind"] = "basket"; },
         "world 1 level 2: the kind \"basket\" is not in \"kinds\""},
        {"no kind", [](Json& e) { e.erase("kind"); }, "world 1 level 2: no \"kind\""},
        {"no template file", [](Json& e) { e["template"] = "crate"; },
         "world 1 level 2: the template \"crate\" cannot be read"},
        {"an asset that refers to nothing",
         [](Json& e) {
             // Not an error of the template: the entry is filled and written, and the builder's
             // check of references finds the missing picture.
             e["assets"]["Sprites.asset"]["asset"]["fields"]["_assets"][0]["Object"]["asset"] =
                 "shared/icons:moon.png";
         },
         "refers to shared/icons:moon.png, which does not exist"},
        {"an unknown key in the catalogue's values", [](Json&) {},
         "world 1 level 2: the catalogue's \"values\": unknown key \"planet\"",
         Json{{"tag", "{{planet}}"}, {"picture", "p"}}},
        {"catalogue values that are no object", [](Json&) {}, "\"values\" is no object", Json::array()},
    };
    // Build writes the catalogue to the root, so the folder "levels" beside it is here.
    Write("levels/basket.prefab", BASKET_TEMPLATE);
    Write("src/shared/music/lvl.ogg", "ogg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json catalogue = SmallCatalogue();
        // These two keys are used by the template and not given by BasketEntry. Without them each
        // case would fail on an unknown key before it reached its own error.
        catalogue["values"] = {{"tag", "t"}, {"picture", {{"asset", "shared/icons:back.png"}}}};
        if (c.catalogueValues) catalogue["values"] = *c.catalogueValues;
        Json entry = BasketEntry({1});
        c.spoil(entry);
        // The entry goes in after it is spoiled, since the catalogue takes a copy of it.
        catalogue["worlds"][1]["levels"][2] = entry;
        ContentBuildReport report = Build(catalogue);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
        EXPECT_FALSE(fs::exists(Out())) << "no bundle written";
        // The case with the missing picture leaves its templates behind; the next one starts
        // without them.
        fs::remove_all(Generated());
    }
}

// The game's own table holds each world's levels in the order the game plays them.
TEST(GameCatalogue, HoldsTheKindsOfEveryLevelOfTheFourWorlds) {
    // A row for each world, a column for each level, both counted from 0.
    const std::vector<std::vector<std::string>> expected = {
        {"sort", "gift", "matching", "sort", "choice", "words", "pick", "elevator", "puzzle"},
        {"sort", "jellyfish", "matching", "sort", "choice", "jellyfish", "pick", "words", "puzzle"},
        {"supermarket", "sort", "matching", "sort", "choice", "supermarket", "pick", "elevator", "puzzle"},
        {"gift", "sort", "matching", "words", "choice", "sort", "pick", "words", "puzzle"},
    };
    const char* themes[] = {"garden", "ocean", "town", "party"};
    auto text = FileSystem::ReadAllText(fs::path(PLANETS_SOURCE_DIR) / "content/worlds/catalogue.json");
    ASSERT_TRUE(text);
    LevelTemplates templates(fs::path(PLANETS_SOURCE_DIR) / "content/worlds" /
                             CatalogueStep::TEMPLATE_FOLDER);
    // Makes the files in memory, as texts by their relative path, so the shipped catalogue and its
    // templates are checked without building a bundle.
    CatalogueStep::Made made = CatalogueStep::MakeSources(*text, "catalogue.json", templates);
    ASSERT_EQ(made.error, "");
    size_t levelTemplates = 0;
    // The entries' own assets are among the files too, so just the templates are counted: 4 worlds
    // of 9 levels give 36.
    for (const auto& [file, content] : made.files) levelTemplates += file.ends_with("/Level.prefab") ? 1 : 0;
    EXPECT_EQ(levelTemplates, 36u);
    // The sorting levels of the plan play from templates; the rest are stand-ins until theirs exist.
    const std::set<std::pair<int, int>> sorting = {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}, {1, 5},
                                                   {2, 0}, {2, 1}, {2, 3}, {2, 5}, {3, 0}, {3, 1}, {3, 5}};
    Json catalogue = Json::parse(*text);
    for (int world = 0; world < 4; ++world) {
        EXPECT_EQ(catalogue["worlds"][world]["theme"], themes[world]);
        for (int level = 0; level < 9; ++level) {
            SCOPED_TRACE(testing::Message() << "world " << world << " level " << level);
            std::string kind = expected[static_cast<size_t>(world)][static_cast<size_t>(level)];
            const Json& entry = catalogue["worlds"][world]["levels"][level];
            EXPECT_EQ(entry.is_object() ? entry["kind"] : entry, kind);
            std::string folder = "worlds/" + std::to_string(world) + "/level" + std::to_string(level) + "/";
            // A path that was not made throws here, which fails the test.
            Json levelTemplate = Json::parse(made.files.at(folder + "Level.prefab"));
            if (!entry.is_object()) {
                EXPECT_NE(Child(levelTemplate["root"], "Icon " + kind), nullptr) << levelTemplate.dump();
                // The shipped stand-ins put their buttons' pictures on the catalogue's disc.
                for (const char* button : {"Back", "Finish"}) {
                    const Json* node = Child(levelTemplate["root"], button);
                    ASSERT_NE(node, nullptr);
                    // With a disc in the catalogue the button's own image is the disc, and its
                    // picture moves to a child named "Icon". Without one, as in the small
                    // catalogue above, the button is the picture and has no children.
                    EXPECT_EQ((*node)["components"][0]["fields"]["_sprite"]["asset"],
                              catalogue["standIn"]["disc"]);
                    const Json* icon = Child(*node, "Icon");
                    ASSERT_NE(icon, nullptr) << node->dump();
                    EXPECT_EQ((*icon)["components"][0]["fields"]["_raycastTarget"], false);
                }
                EXPECT_FALSE(sorting.contains({world, level})) << "a sorting level of the plan is a stand-in";
                continue;
            }
            // The set goes by place and not by kind: it holds "gift", "jellyfish" and
            // "supermarket" levels beside those called "sort". A template level outside it has its
            // kind checked and no more.
            if (!sorting.contains({world, level})) continue;
            std::vector<std::string> types;
            for (const Json& component : levelTemplate["root"]["components"])
                types.push_back(component["type"]);
            // Both have to be on the root, in any order and among other components.
            EXPECT_NE(std::find(types.begin(), types.end(), "LevelScene"), types.end());
            EXPECT_NE(std::find(types.begin(), types.end(), "SortingLevel"), types.end());
            EXPECT_TRUE(made.files.contains(folder + "Sprites.asset")) << "its pictures by item id";
        }
    }
}

}  // namespace
}  // namespace Tools
