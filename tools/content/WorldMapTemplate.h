#pragma once
// The world maps the catalogue step writes beside the level bundles: one
// "World.prefab" in "worlds/<w>/world" for every world of the catalogue, and
// a plain stand-in in "worlds/99/world" for the coloring board. A map is the
// world's map picture, 1920 × 1080 units in the middle of a screen filled with
// the world's ground colour (its tall twin on a tall screen), with a round level button on each spot the
// picture draws (a `LevelVM` per level of "_levels" through a placeholders list
// binder: the kind's icon, the level's number and its star), the trophy once
// the world is completed, "Back", the next-world arrow and the map's music.
// The pictures and sounds it uses are named by the catalogue's "worldMaps":
//   {"worldMaps": {"map": "shared/backgrounds:{{theme}}.png", "tallMap":
//   "shared/backgrounds:{{theme}}_tall.png",
//                  "music": "shared/music:{{music}}.ogg",
//                  "digit": "shared/icons:digit_{{number}}.png", "spot": ..., "star": ..., ...}}
//   std::string error = WorldMapTemplate::AddSources(catalogue, files);
// A catalogue without "worldMaps" makes no world maps.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Tools {

class WorldMapTemplate {
public:
    static constexpr const char* SECTION = "worldMaps";
    static constexpr const char* WORLD_BUNDLE = "worlds/{0}/world";
    static constexpr const char* WORLD_ASSET = "World.prefab";
    static constexpr int COLORING_WORLD = 99;
    // The map picture's size in interface units: the reference screen.
    static constexpr double MAP_WIDTH = 1920;
    static constexpr double MAP_HEIGHT = 1080;
    // The level button's side; the round face inside it is about 0.78 of it.
    static constexpr double BUTTON_SIZE = 200;

    // Where the maps draw their nine spots, as fractions of the picture from
    // its top-left corner: three rows from the bottom up, the middle one right
    // to left, so the path winds from the first level to the last.
    static std::vector<std::pair<double, double>> Spots();
    // The same spots on the tall map (1080 × 1920) for tall screens: the wide
    // map turned a quarter to the left, so the first level is at the bottom.
    static std::vector<std::pair<double, double>> TallSpots();

    // Adds the templates the catalogue's "worldMaps" describe to `files`, by
    // path below the generated folder ("worlds/0/world/World.prefab"). The
    // catalogue's worlds must have been checked already (ids, themes, colours,
    // music, kinds). Empty on success, else what is wrong with the section.
    static std::string AddSources(const nlohmann::json& catalogue, std::map<std::string, std::string>& files);
};

}  // namespace Tools
