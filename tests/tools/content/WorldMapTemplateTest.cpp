// The world maps the catalogue step writes: a map a world and the coloring
// board's stand-in, built as bundles that depend on the pictures and sounds
// they name; the level buttons on the spots the map pictures draw; a wrong
// "worldMaps" section stops the build, naming what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/platform/FileSystem.h"
#include "tools/content/CatalogueStep.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/WorldMapTemplate.h"
#include "tools/pictures/PictureTable.h"
#include "tools/pictures/SvgDrawings.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;
using Json = nlohmann::json;

// The sources of a catalogue whose levels are all stand-ins (no level templates).
CatalogueStep::Made MakeSources(const std::string& catalogueText) {
    LevelTemplates none([](const std::string& name) -> Engine::Result<std::string> {
        return Engine::Failure("no level template " + name);
    });
    // The second argument names the source in error texts: the test of wrong sections expects each
    // error to start with "catalogue.json: ".
    return CatalogueStep::MakeSources(catalogueText, "catalogue.json", none);
}

// Indexed by world id, so it needs at least WORLD_COUNT entries. The build test writes a wide and
// a tall picture for each theme listed here.
const char* THEMES[] = {"garden", "ocean", "town", "party"};

// A complete "worldMaps" section, so a test can spoil one key and know that nothing else is wrong.
// The keys in double braces are filled in later: for world 1 "{{theme}}" makes
// "shared/maps:ocean.png" and "{{music}}" makes "shared/music:world1_map.ogg", while "{{number}}"
// counts the levels from 1.
Json Section() {
    return {{"map", "shared/maps:{{theme}}.png"},
            {"tallMap", "shared/maps:{{theme}}_tall.png"},
            {"music", "shared/music:{{music}}.ogg"},
            {"spot", "shared/icons:spot.png"},
            {"digit", "shared/icons:digit_{{number}}.png"},
            {"star", "shared/icons:star.png"},
            {"trophy", "shared/icons:trophy.png"},
            {"back", "shared/icons:back.png"},
            {"next", "shared/icons:next.png"},
            {"click", "shared/audio:click.ogg"},
            {"reveal", "shared/audio:reveal.ogg"},
            {"coloring", {{"icon", "shared/icons:palette.png"}, {"colour", "#fdf0d5"}}}};
}

// Four worlds of nine levels, each world's kinds starting one further along.
Json Catalogue() {
    const std::vector<std::string> kinds = {"sort", "gift", "matching"};
    Json kindRows = Json::object();
    // The icons lie in a bundle of their own, so a map that shows kinds has to depend on
    // "shared/kinds" as well.
    for (const std::string& kind : kinds) kindRows[kind] = {{"icon", "shared/kinds:" + kind + ".png"}};
    Json worlds = Json::array();
    for (int id = 0; id < CatalogueStep::WORLD_COUNT; ++id) {
        Json levels = Json::array();
        // The shift by id makes worlds differ: world 0 starts sort, gift, matching and world 1
        // starts gift, matching, sort. A map that took its kinds from a neighbouring world would
        // fail. With three kinds, world 3 has the same order as world 0 again.
        for (int level = 0; level < CatalogueStep::LEVEL_COUNT; ++level)
            levels.push_back(kinds[static_cast<size_t>((id + level) % 3)]);
        worlds.push_back({{"id", id},
                          {"theme", THEMES[id]},
                          {"colours", {{"ground", "#a9dc7f"}, {"path", "#f3e2b3"}}},
                          {"music", {{"map", "world" + std::to_string(id) + "_map"}, {"level", "level"}}},
                          {"levels", levels}});
    }
    return {{"kinds", kindRows},
            {"standIn", {{"back", "shared/icons:back.png"}, {"finish", "shared/icons:star.png"}}},
            {"worldMaps", Section()},
            {"worlds", worlds}};
}

// The key of a world's map in the made files. The folder part, such as "worlds/2/world", is also
// the name of the bundle that the build test opens, and COLORING_WORLD is a valid argument too.
std::string MapPath(int world) {
    return "worlds/" + std::to_string(world) + "/world/World.prefab";
}

// Follows child names down from the node, which is itself not part of the path: "Map/Wide" looks
// for a child "Map" and then for its child "Wide". A missing step gives nullptr. The result points
// into the caller's Json, so that must outlive it, and of several siblings with one name the last
// is taken.
const Json* Find(const Json& node, const std::string& path) {
    const Json* at = &node;
    size_t start = 0;
    while (start <= path.size()) {
        // For the last name find gives npos, which the minimum turns into the path's length.
        // "Back" thus gets slash 4 and start 5, which is past the size of 4 and ends the loop.
        size_t slash = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, slash - start);
        const Json* next = nullptr;
        // A leaf may have no "children", and reading a missing key of a const Json is undefined,
        // so the key is tested first.
        if (at->contains("children")) {
            for (const Json& child : (*at)["children"])
                if (child["name"] == name) next = &child;
        }
        if (!next) return nullptr;
        at = next;
        start = slash + 1;
    }
    return at;
}

// Takes nullptr, so the result of a failed Find can be passed straight in. A node that is given
// must have a "components" array; the first component of the type is returned.
const Json* ComponentOf(const Json* node, const std::string& type) {
    if (!node) return nullptr;
    for (const Json& component : (*node)["components"])
        if (component["type"] == type) return &component;
    return nullptr;
}

// Gives the asset path of the node's Image. A missing node, Image or sprite gives an empty string,
// so the comparison in the test fails with a readable text and nothing crashes.
std::string Sprite(const Json* node) {
    const Json* image = ComponentOf(node, "Image");
    return image ? image->at("fields").value("_sprite", Json::object()).value("asset", "") : "";
}

// What the node's button calls, as "component ref/observable".
std::string ButtonCall(const Json* node) {
    // A missing node or one without a binder gives "", which is also what the tests expect of a
    // button that leads nowhere, as on the last world.
    const Json* button = ComponentOf(node, "ButtonBinder");
    if (!button) return "";
    const Json& action = (*button)["fields"]["_actionObserver"]["_action"];
    return action["_component"]["ref"].get<std::string>() + "/" +
           action["_observableName"].get<std::string>();
}

// Reads the text of a sprite repository and returns its asset paths in file order, checking its
// type and numbering on the way.
std::vector<std::string> RepositorySprites(const std::string& text) {
    std::vector<std::string> sprites;
    Json repository = Json::parse(text)["asset"];
    EXPECT_EQ(repository["type"], "AssetRepo_Sprite_SO");
    for (const Json& entry : repository["fields"]["_assets"]) {
        // The count so far is the index of this entry, so the Ids must run "0", "1", "2" without
        // gaps; nine levels end at "8".
        EXPECT_EQ(entry["Id"], std::to_string(sprites.size()));
        sprites.push_back(entry["Object"]["asset"]);
    }
    return sprites;
}

// The place of each level button, in the order of the children of "Map/Spots". A map without that
// node gives an empty list, which then differs from the expected spots.
std::vector<std::pair<double, double>> SpotAnchors(const Json& map) {
    std::vector<std::pair<double, double>> anchors;
    const Json* spots = Find(map["root"], "Map/Spots");
    if (!spots) return anchors;
    for (const Json& spot : (*spots)["children"]) {
        // Equal corners make the anchor a single point. Only then does the one pair taken below
        // tell the whole place of the button.
        EXPECT_EQ(spot["rect"]["anchorMin"], spot["rect"]["anchorMax"]);
        anchors.emplace_back(spot["rect"]["anchorMin"][0], spot["rect"]["anchorMin"][1]);
    }
    return anchors;
}

TEST(WorldMapTemplate, EachWorldGetsAMapOfItsThemeKindsAndMusicAndTheColoringBoardAStandIn) {
    CatalogueStep::Made made = MakeSources(Catalogue().dump());
    ASSERT_EQ(made.error, "");
    for (int world = 0; world < CatalogueStep::WORLD_COUNT; ++world) {
        SCOPED_TRACE(testing::Message() << "world " << world);
        // The lookup with at() below throws on a missing path, so the test stops here with a plain
        // failure first.
        ASSERT_TRUE(made.files.contains(MapPath(world)));
        Json map = Json::parse(made.files.at(MapPath(world)));
        const Json& root = map["root"];
        EXPECT_NE(ComponentOf(&root, "WorldVM"), nullptr);
        EXPECT_NE(ComponentOf(&root, "NavigationVM"), nullptr);
        EXPECT_EQ(Sprite(Find(root, "Map/Wide")), std::string("shared/maps:") + THEMES[world] + ".png");
        EXPECT_EQ(Sprite(Find(root, "Map/Tall")), std::string("shared/maps:") + THEMES[world] + "_tall.png");
        const Json* music = ComponentOf(&root, "AudioClipStatesBinder");
        ASSERT_NE(music, nullptr);
        const Json& musicCase = (*music)["fields"]["_casesProperties"][0];
        EXPECT_EQ(musicCase["AudioClip"]["asset"], "shared/music:world" + std::to_string(world) + "_map.ogg");
        EXPECT_EQ(musicCase["IsMusic"], true);
        // The exact time is left open; it only has to be above zero, so that the music fades and
        // does not cut.
        EXPECT_GT(musicCase["FadeTime"].get<double>(), 0);

        EXPECT_EQ(ButtonCall(Find(root, "Back")), ".:NavigationVM/_back");
        // The last world has nowhere to go next.
        EXPECT_EQ(ButtonCall(Find(root, "Next")),
                  world + 1 < CatalogueStep::WORLD_COUNT ? ".:NavigationVM/_next" : "");
        EXPECT_EQ(Sprite(Find(root, "Trophy")), "shared/icons:trophy.png");
        // The level button is looked for under "Templates", not among the spots, and its call must
        // go to the LevelVM on that same node.
        EXPECT_EQ(ButtonCall(Find(root, "Templates/Level Button")),
                  "Templates/Level Button:LevelVM/_selectLevel");

        // Both lists have one entry a level, in level order. Pictures count from 1 while the
        // repository Ids count from 0, so the entry with Id "0" holds "digit_1.png".
        std::vector<std::string> kinds, digits;
        // Catalogue() builds an equal value at each call, so these are the same levels the map was
        // made from.
        Json levels = Catalogue()["worlds"][world]["levels"];
        for (size_t level = 0; level < levels.size(); ++level) {
            kinds.push_back("shared/kinds:" + levels[level].get<std::string>() + ".png");
            digits.push_back("shared/icons:digit_" + std::to_string(level + 1) + ".png");
        }
        std::string folder = "worlds/" + std::to_string(world) + "/world/";
        EXPECT_EQ(RepositorySprites(made.files.at(folder + "kinds.asset")), kinds);
        EXPECT_EQ(RepositorySprites(made.files.at(folder + "digits.asset")), digits);

        std::vector<std::pair<double, double>> expected;
        // Spots count y from the top of the picture and anchors count it from the bottom, so y is
        // turned round: a spot at 0.25 needs an anchor at 0.75.
        for (const auto& [x, y] : WorldMapTemplate::Spots()) expected.emplace_back(x, 1 - y);
        EXPECT_EQ(SpotAnchors(map), expected);
    }
    Json coloring = Json::parse(made.files.at(MapPath(WorldMapTemplate::COLORING_WORLD)));
    EXPECT_NE(ComponentOf(&coloring["root"], "WorldVM"), nullptr);
    EXPECT_EQ(ButtonCall(Find(coloring["root"], "Back")), ".:NavigationVM/_back");
    EXPECT_EQ(Sprite(Find(coloring["root"], "Icon")), "shared/icons:palette.png");
    EXPECT_EQ(Find(coloring["root"], "Map"), nullptr);
}

// The section is optional: leaving it out is no error, and the step then writes level prefabs but
// no World.prefab.
TEST(WorldMapTemplate, ACatalogueWithoutTheSectionMakesNoMaps) {
    Json catalogue = Catalogue();
    catalogue.erase("worldMaps");
    CatalogueStep::Made made = MakeSources(catalogue.dump());
    ASSERT_EQ(made.error, "");
    for (const auto& [path, text] : made.files) EXPECT_TRUE(path.ends_with("/Level.prefab")) << path;
}

TEST(WorldMapTemplate, AWrongSectionStopsTheBuildNamingWhatIsWrong) {
    // One way to spoil a good section and a part of the error it must lead to. The function gets
    // the section by reference, so it can change a key or, as "no object" does, replace the whole
    // value.
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // "{{number}}" is known in "digit" alone. In "star" it counts as an unknown key, while a
    // "digit" without it is refused because all nine levels would show the same picture.
    const std::vector<Case> cases = {
        {"no map", [](Json& s) { s.erase("map"); }, "\"worldMaps\" has no \"map\""},
        {"no tall map", [](Json& s) { s.erase("tallMap"); }, "\"worldMaps\" has no \"tallMap\""},
        {"no back", [](Json& s) { s.erase("back"); }, "\"worldMaps\" has no \"back\""},
        {"unknown key", [](Json& s) { s["music"] = "shared/music:{{song}}.ogg"; },
         "names the unknown key {{song}}"},
        {"number outside the digit", [](Json& s) { s["star"] = "shared/icons:star{{number}}.png"; },
         "names the unknown key {{number}}"},
        {"unclosed key", [](Json& s) { s["map"] = "shared/maps:{{theme.png"; }, "has an unclosed \"{{\""},
        {"no bundle", [](Json& s) { s["spot"] = "spot.png"; },
         "\"worldMaps\" \"spot\" is no asset of a bundle"},
        {"no text", [](Json& s) { s["trophy"] = 3; }, "\"worldMaps\" \"trophy\" is no text: 3"},
        {"one digit for all", [](Json& s) { s["digit"] = "shared/icons:digit.png"; },
         "\"digit\" names no {{number}}"},
        {"no coloring", [](Json& s) { s.erase("coloring"); }, "\"worldMaps\" has no \"coloring\""},
        {"coloring colour", [](Json& s) { s["coloring"]["colour"] = "pink"; },
         "has no \"colour\" \"#rrggbb\""},
        {"no object", [](Json& s) { s = Json::array(); }, "\"worldMaps\" is no object"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Json catalogue = Catalogue();
        test.spoil(catalogue["worldMaps"]);
        CatalogueStep::Made made = MakeSources(catalogue.dump());
        EXPECT_NE(made.error.find(test.message), std::string::npos) << made.error;
        EXPECT_TRUE(made.error.starts_with("catalogue.json: ")) << made.error;
        // An error leaves no files behind, not even those of the levels, so a build cannot go on
        // with half a set.
        EXPECT_TRUE(made.files.empty());
    }
}

// The buttons sit where the pictures draw their spots: the game's own table
// of pictures, wide and tall, for every world of the game's catalogue.
TEST(WorldMapTemplate, TheGameMapsDrawTheirSpotsWhereTheButtonsAre) {
    // This test reads the content in the source tree, not the catalogue built above, so a change
    // to the game's pictures or catalogue can make it fail.
    auto table = Pictures::PictureTable::Load(fs::path(PLANETS_SOURCE_DIR) / "content/pictures.json");
    ASSERT_TRUE(table) << table.Error();
    auto text = FileSystem::ReadAllText(fs::path(PLANETS_SOURCE_DIR) / "content/worlds/catalogue.json");
    ASSERT_TRUE(text);
    Json catalogue = Json::parse(*text);
    ASSERT_TRUE(catalogue.contains(WorldMapTemplate::SECTION));
    // One orientation of the map: the path pattern from the catalogue, the pixel size the picture
    // must have and the spots its buttons use.
    struct Shape {
        std::string pattern;
        int width;
        int height;
        std::vector<std::pair<double, double>> spots;
    };
    const std::vector<Shape> shapes = {
        {catalogue["worldMaps"]["map"], 1920, 1080, WorldMapTemplate::Spots()},
        {catalogue["worldMaps"]["tallMap"], 1080, 1920, WorldMapTemplate::TallSpots()},
    };
    for (const Json& world : catalogue["worlds"]) {
        for (const Shape& shape : shapes) {
            // "shared/backgrounds:{{theme}}_tall.png" -> the row "maps/garden_tall".
            std::string entry = shape.pattern.substr(shape.pattern.find(':') + 1);
            // The 9 is the length of "{{theme}}". With the bundle name cut off,
            // "shared/maps:{{theme}}_tall.png" and the theme "garden" give "garden_tall.png". The
            // pattern must contain the key, since replace throws when find gives npos.
            entry.replace(entry.find("{{theme}}"), 9, world["theme"].get<std::string>());
            const Pictures::PictureRow* row = nullptr;
            // The drawing is compared as well as the name, so a picture of another kind that
            // happens to share the entry name is not taken for the map.
            for (const Pictures::PictureRow& candidate : table->Pictures())
                if (candidate.drawing == Pictures::Drawing::WorldMap && candidate.EntryName() == entry)
                    row = &candidate;
            SCOPED_TRACE(entry);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->width, shape.width);
            EXPECT_EQ(row->height, shape.height);
            // A row that lists no spots is drawn with the default ones, so those are what the
            // buttons must match in that case.
            std::vector<std::pair<double, double>> drawn =
                row->spots.empty() ? Pictures::SvgDrawings::DefaultSpots() : row->spots;
            // The loop indexes both lists by one counter, so unequal lengths have to stop the test
            // before it starts.
            ASSERT_EQ(drawn.size(), shape.spots.size());
            for (size_t i = 0; i < drawn.size(); ++i) {
                // Here y is compared as it is, without the turn used for anchors, because the
                // picture and the spot table both count it from the top.
                EXPECT_NEAR(drawn[i].first, shape.spots[i].first, 1e-9) << "spot " << i + 1;
                EXPECT_NEAR(drawn[i].second, shape.spots[i].second, 1e-9) << "spot " << i + 1;
            }
        }
    }
    // Only the ratio has to agree, 16 to 9 or about 1.78, so the map may be measured in other
    // units than the picture's pixels.
    EXPECT_EQ(WorldMapTemplate::MAP_WIDTH / WorldMapTemplate::MAP_HEIGHT, 1920.0 / 1080.0);
}

// Lays out a source tree in a temporary folder with the files the maps name, so that a real build
// can resolve them. The files hold short texts in place of pictures and sounds, which is enough
// for packing and for finding dependencies.
class WorldMapBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // What an earlier process with the same id left is removed before anything is written.
        _root = fs::temp_directory_path() / ("world-map-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        // A folder below "src" becomes the bundle and the file name its entry:
        // "src/shared/maps/garden.png" is what "shared/maps:garden.png" refers to.
        for (const char* theme : THEMES) {
            Write(std::string("src/shared/maps/") + theme + ".png", theme);
            Write(std::string("src/shared/maps/") + theme + "_tall.png", theme);
        }
        for (const char* kind : {"sort", "gift", "matching"})
            Write(std::string("src/shared/kinds/") + kind + ".png", kind);
        for (int digit = 1; digit <= 9; ++digit)
            Write("src/shared/icons/digit_" + std::to_string(digit) + ".png", "d");
        for (const char* icon : {"spot", "star", "trophy", "back", "next", "palette"})
            Write(std::string("src/shared/icons/") + icon + ".png", icon);
        for (int world = 0; world < 4; ++world)
            Write("src/shared/music/world" + std::to_string(world) + "_map.ogg", "m");
        Write("src/shared/audio/click.ogg", "c");
        Write("src/shared/audio/reveal.ogg", "r");
    }
    void TearDown() override { fs::remove_all(_root); }

    // Makes the parent folders first, so callers can name any path below the root. A failed write
    // ends only this function, but it still marks the test as failed.
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }

    fs::path _root;
};

TEST_F(WorldMapBuildTest, MapsBuildAsBundlesThatDependOnWhatTheyName) {
    // The catalogue lies beside "src", not in it, so it is input for the step and is not packed as
    // content.
    Write("catalogue.json", Catalogue().dump());
    fs::path out = _root / "out";
    ContentBuilder builder({_root / "src", out, _root / "state.json", "Linux"});
    builder.AddStep(std::make_unique<CatalogueStep>(_root / "catalogue.json", _root / "generated"));
    ContentBuildReport report = builder.Build();
    ASSERT_TRUE(report.ok) << report.error;

    // The manifest is itself a bundle, named after the platform. ValueOr turns a failed open into
    // nullptr, which the next check catches before it is used.
    auto manifestBundle = Engine::Bundle::OpenFile(out / "Linux", "Linux").ValueOr(nullptr);
    ASSERT_TRUE(manifestBundle);
    auto manifest = Engine::BundleManifest::FromBundle(*manifestBundle);
    ASSERT_TRUE(manifest);
    // Click and reveal come from audio, the buttons and digits from icons, and a world adds its
    // kinds, its two pictures and its music. The list is in alphabetical order to match the sorted
    // dependencies.
    const std::vector<std::string> everything = {"shared/audio", "shared/icons", "shared/kinds",
                                                 "shared/maps", "shared/music"};
    for (int world : {0, 1, 2, 3, WorldMapTemplate::COLORING_WORLD}) {
        std::string name = "worlds/" + std::to_string(world) + "/world";
        SCOPED_TRACE(name);
        const Engine::BundleManifestEntry* entry = manifest->Find(name);
        ASSERT_NE(entry, nullptr);
        std::vector<std::string> dependencies = entry->dependencies;
        std::sort(dependencies.begin(), dependencies.end());
        // The coloring board shows no map and no kinds and plays no map music, so two bundles are
        // enough. A further one here would be loaded for nothing.
        const std::vector<std::string> expected =
            world == WorldMapTemplate::COLORING_WORLD
                ? std::vector<std::string>{"shared/audio", "shared/icons"}
                : everything;
        EXPECT_EQ(dependencies, expected);
        auto bundle = Engine::Bundle::OpenFile(out / name, name).ValueOr(nullptr);
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(bundle->Contains(WorldMapTemplate::WORLD_ASSET));
    }
}

}  // namespace
}  // namespace Tools
