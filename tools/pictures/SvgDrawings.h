#pragma once
// The pictures the builder draws itself, written as SVG for the same
// rasterizer as the emoji: a star-field background, a world map with a path
// winding through its spots, a planet, and a letter tile (a rounded tile with
// the letter in Andika, the font drawn for children learning to read). The same row of the picture table
// always gives the same text (the layout comes from the row's seed, numbers
// are written with fixed precision), so made pictures only change with it:
//   std::string svg = SvgDrawings::Draw(picture);
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/PictureTable.h"

namespace Tools::Pictures {

class SvgDrawings {
public:
    // The drawing a row names, at the row's size; empty for an emoji row.
    static std::string Draw(const PictureRow& picture);

    // Where a map's path runs when its row names no spots: nine spots in
    // three rows, left to right at the bottom, back at the middle, and again at the top.
    static std::vector<std::pair<double, double>> DefaultSpots();

    static std::string StarField(int width, int height, uint32_t seed, const ColourMap& colours);
    static std::string WorldMap(int width, int height, uint32_t seed, const ColourMap& colours,
                                const std::vector<std::pair<double, double>>& spots);
    static std::string Planet(int width, int height, uint32_t seed, const ColourMap& colours);
    static std::string Tile(int width, int height, const std::string& letter, const ColourMap& colours);

    // The font family of the tiles' letters (fonts-sil-andika).
    static constexpr const char* TILE_FONT = "Andika";
};

}  // namespace Tools::Pictures
