#pragma once
// Turns text with rich-text tags into the characters to draw, each with the
// style the tags in force give it. Known tags: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (optionally quoted), </color>, <mspace=N> and <mspace=Nem>,
// </mspace>. Tags nest; a closing tag ends the innermost tag of its kind, and
// one with nothing open is dropped. Anything else between < and >, including
// a known tag with a malformed value, is shown as text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class RichText { Off, On };

// Monospacing: every character advances by the same amount, in ems of the font
// size or in layout units.
enum class SpacingUnit { Em, Units };
struct MonoSpacing {
    float amount = 0;
    SpacingUnit unit = SpacingUnit::Em;
    bool operator==(const MonoSpacing&) const = default;
};

struct StyledCharacter {
    char32_t code = 0;
    std::optional<Color> color;  // none: the text's own colour
    std::optional<MonoSpacing> monoSpacing;
    uint32_t sourceIndex = 0;  // position among the input's code points
};

class RichTextParser {
public:
    static std::vector<StyledCharacter> Parse(std::u32string_view text, RichText richText);
    static void Parse(std::u32string_view text, RichText richText, std::vector<StyledCharacter>& out);

    // The colour a <color=…> value names: "#RRGGBB", "#RRGGBBAA" or one of the
    // names white, black, red, green, blue, yellow, orange, purple (any case).
    static std::optional<Color> ParseColor(std::u32string_view value);
    // The value of <mspace=…>: a non-negative number, optionally followed by "em".
    static std::optional<MonoSpacing> ParseMonoSpacing(std::u32string_view value);
};

}  // namespace Engine
