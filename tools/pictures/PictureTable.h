#pragma once
// The table of pictures the content build makes (content/pictures.json): each
// row names its output, its size and where it comes from, an emoji of the
// openmoji package (its code, optionally with fills recoloured) or a drawing
// the builder writes itself (a star field, a world map, a planet, a letter
// tile):
//   { "pictures": [
//     { "name": "icons/cloud", "emoji": "2601", "size": 256 },
//     { "name": "planets/ringed_garden", "emoji": "1FA90", "size": 512,
//       "recolour": { "#ea5a47": "#5cb85c" } },
//     { "name": "backgrounds/stars", "drawing": "stars", "size": [1920, 1080], "seed": 7,
//       "colours": { "sky": "#0b1030", "glow": "#26366e", "star": "#fff6d0" } },
//     { "name": "letters/enye", "drawing": "tile", "size": 160, "letter": "Ñ",
//       "colours": { "tile": "#fff4d6", "edge": "#e0a84a", "letter": "#3b4a8c" } } ] }
// A row that cannot be made as written fails the whole table, naming the row:
//   Result<PictureTable> table = PictureTable::Load("content/pictures.json");
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "tools/pictures/SvgColours.h"

namespace Tools::Pictures {

enum class Drawing { None, StarField, WorldMap, Planet, Tile };

struct PictureRow {
    std::string name;   // "icons/cloud": made as <output>/icons/cloud.png
    std::string emoji;  // upper-case code, "1FA90" or "0031-FE0F-20E3"; empty for a drawing
    Drawing drawing = Drawing::None;
    int width = 0;
    int height = 0;
    ColourMap recolour;  // emoji fills to substitute
    ColourMap colours;   // a drawing's colours by role ("sky", "path", ...)
    uint32_t seed = 1;   // a drawing's random layout
    // A map's spots, the points its path winds through, as fractions of the size.
    std::vector<std::pair<double, double>> spots;
    // A tile's letter: one character (code point) of UTF-8 text.
    std::string letter;

    // The name of the picture inside a bundle: "cloud.png".
    std::string EntryName() const;
};

class PictureTable {
public:
    static constexpr int MAX_SIZE = 4096;

    static Engine::Result<PictureTable> Parse(std::string_view text);
    static Engine::Result<PictureTable> Load(const std::filesystem::path& file);

    const std::vector<PictureRow>& Pictures() const { return _pictures; }

    // The colour roles a drawing needs, every one of them and no others.
    static std::vector<std::string> ColourRoles(Drawing drawing);

private:
    std::vector<PictureRow> _pictures;
};

}  // namespace Tools::Pictures
