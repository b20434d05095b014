#pragma once
// Lays out UTF-8 text in a rectangle: tags, glyphs from the font and its
// fallbacks, kerning, word wrap, alignment and colours, producing a TextLayout
// whose quads sample the generator's GlyphAtlas. One generator serves many
// texts; each call rasterises only glyphs the atlas has not seen.
//   TextGenerator generator(atlas);
//   TextSettings settings;
//   settings.font = fonts.GetDefault(36);
//   settings.fontSize = 36;
//   settings.rect = Rect(0, 0, 400, 200);
//   TextLayout layout = generator.Generate("¡Hola, <color=green>mundo</color>!", settings);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Font;
class GlyphAtlas;
struct AtlasGlyph;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextWrapping { NoWrap, Wrap };

// Colours of the four corners of every character's quad; they multiply the
// character's own colour.
struct VertexGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();
};

struct TextSettings {
    // Glyphs are drawn from this font scaled to `fontSize`; ask the library for
    // the pixel size the text will cover on screen for crisp glyphs.
    const Font* font = nullptr;
    float fontSize = 36;
    Color color = Color::White();
    std::optional<VertexGradient> gradient;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    // Wrapping applies when the rectangle has a positive width.
    TextWrapping wrapping = TextWrapping::Wrap;
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1;
    RichText richText = RichText::On;
    // The area to lay out in; y goes up, (x, y) is its lower-left corner.
    Rect rect;
};

class TextGenerator {
public:
    explicit TextGenerator(GlyphAtlas& atlas) : _atlas(atlas) {}

    // Throws ArgumentError without a font or with a font size that is not positive.
    TextLayout Generate(std::string_view text, const TextSettings& settings);
    // Fills `layout`, reusing its storage.
    void Generate(std::string_view text, const TextSettings& settings, TextLayout& layout);

    GlyphAtlas& Atlas() { return _atlas; }

private:
    // One character as measured, before lines are known.
    struct Measured {
        const AtlasGlyph* glyph = nullptr;
        float scale = 1;  // font size over the pixel size of the face drawing it
        float advance = 0;
        float kerning = 0;     // adjustment before it when it follows its predecessor on a line
        float cellOffset = 0;  // centres the glyph in a monospaced cell
        bool blank = false;    // may hang past the right edge
        bool lineBreak = false;
        bool breakAfter = false;
        bool replaced = false;
        Color color;
    };

    void Measure(const TextSettings& settings);
    // A wrap width of 0 breaks at line breaks only.
    void BreakLines(float wrapWidth, std::vector<TextLine>& lines) const;
    float LineWidth(int first, int count) const;
    void Place(const TextSettings& settings, TextLayout& layout) const;

    GlyphAtlas& _atlas;
    std::u32string _codes;
    std::vector<StyledCharacter> _styled;
    std::vector<Measured> _measured;
    std::vector<TextLine> _naturalLines;
};

}  // namespace Engine
