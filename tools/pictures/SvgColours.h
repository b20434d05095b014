#pragma once
// Colours as the picture table and SVG files write them, and the recolouring
// of an emoji by substituting its fill colours: every fill="#rrggbb" (or
// "#rgb", or fill:#... inside a style) whose colour is a key of the map takes
// the mapped colour; strokes (the black outlines) stay as they are.
//   auto colour = ParseColour("#F1B31C");             // "#f1b31c"
//   Result<std::string> svg = RecolourFills(text, {{"#ea5a47", "#5cb85c"}});
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Tools::Pictures {

// "#rrggbb" (lower case) for "#rgb" or "#rrggbb" in any case; nothing for anything else.
std::optional<std::string> ParseColour(std::string_view text);

// Keys and values are parsed colours. Fails, naming the colour, when a key
// matches no fill of the picture: a table naming a colour the emoji does not
// have would otherwise pass unnoticed.
using ColourMap = std::map<std::string, std::string>;
Engine::Result<std::string> RecolourFills(std::string_view svg, const ColourMap& colours);

}  // namespace Tools::Pictures
