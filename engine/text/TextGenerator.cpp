/*
 * Turns a UTF-8 string into positioned quads in fixed steps: decode, strip tags, measure, break
 * into lines, place. Each step reads what the one before left in member vectors, so the order
 * cannot change and one generator can run only one call at a time. _styled, _measured and
 * layout.characters share one index, and a line is a range over it. Measuring does not depend on
 * the lines, which is why kerning is stored apart from the advance and left out at a line's start.
 */
#include "engine/text/TextGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Error.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

constexpr int TAB_WIDTH_IN_SPACES = 4;
// Lets a line that fills the width exactly stay whole despite rounding.
constexpr float WIDTH_TOLERANCE = 0.001f;

// Spaces the line may break after and that may hang past the right edge.
bool IsBreakingSpace(char32_t code) {
    // U+00A0, U+2007 and U+202F are left out because they are no-break spaces.
    return code == U' ' || code == U'\t' || code == U'\u1680' || (code >= U'\u2000' && code <= U'\u2006') ||
           (code >= U'\u2008' && code <= U'\u200A') || code == U'\u205F' || code == U'\u3000';
}

// Characters that take no room and draw nothing: controls and format marks.
bool IsInvisibleControl(char32_t code) {
    // This range covers line breaks and tabs too, so Measure has to test for those first.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == U'\u00AD' ||
           (code >= U'\u200B' && code <= U'\u200F') || code == U'\u2060' || code == U'\uFEFF';
}

// A hyphen is drawn at the end of its line and counts in the width; a zero-width space or soft
// hyphen allows the break without drawing anything.
bool BreaksAfter(char32_t code) {
    return IsBreakingSpace(code) || code == U'-' || code == U'\u2010' || code == U'\u200B' ||
           code == U'\u00AD';
}

Color32 Shade(Color color, Color corner) {
    return Color32::FromColor(color * corner);
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    Generate(text, settings, layout);
    return layout;
}

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, TextLayout& layout) {
    if (settings.font == nullptr) throw ArgumentError("Text needs a font to be laid out");
    // The negated comparison also catches NaN. Both checks run before layout.Clear(), so throwing
    // here leaves the caller's layout untouched.
    if (!(settings.fontSize > 0) || !std::isfinite(settings.fontSize)) {
        throw ArgumentError(fmt::format("Font size must be positive, not {}", settings.fontSize));
    }
    layout.Clear();
    _codes = Utf8::Decode(text);
    RichTextParser::Parse(_codes, settings.richText, _styled);
    Measure(settings);

    // The unwrapped pass always runs, since preferredWidth must not depend on the rectangle;
    // without wrapping its lines are used as they are.
    BreakLines(0, _naturalLines);
    for (const TextLine& line : _naturalLines)
        layout.preferredWidth = std::max(layout.preferredWidth, line.width);
    const bool wraps = settings.wrapping == TextWrapping::Wrap && settings.rect.width > 0;
    if (wraps) {
        BreakLines(settings.rect.width, layout.lines);
    } else {
        layout.lines = _naturalLines;
    }
    Place(settings, layout);
}

// Converts face pixels to layout units with fontSize / PixelSize: a 72 px face at size 36 has
// scale 0.5, so a 40 px advance becomes 20. The scale is taken per glyph because a fallback face
// may have another pixel size.
void TextGenerator::Measure(const TextSettings& settings) {
    const Font& primary = *settings.font;
    const float primaryScale = settings.fontSize / static_cast<float>(primary.PixelSize());
    _measured.assign(_styled.size(), Measured{});

    const Font* previousFont = nullptr;
    char32_t previousCode = 0;
    for (size_t i = 0; i < _styled.size(); ++i) {
        const StyledCharacter& styled = _styled[i];
        Measured& measured = _measured[i];
        measured.color = settings.color;
        if (styled.color) {
            // A tag sets the hue; the text's own alpha still applies, so fading a
            // text fades its coloured words too.
            measured.color =
                Color(styled.color->r, styled.color->g, styled.color->b, styled.color->a * settings.color.a);
        }
        const char32_t code = styled.code;
        measured.breakAfter = BreaksAfter(code);
        measured.blank = IsBreakingSpace(code);

        const Font* drawnBy = nullptr;
        char32_t drawnCode = 0;
        if (code == U'\n') {
            measured.lineBreak = true;
            measured.blank = true;
        } else if (code == U'\t') {
            // A tab is a fixed advance, not a tab stop: a 9 px space in a 36 px face at size 18
            // gives 4 × 9 × 18 / 36 = 18. With no space glyph, each space counts as a quarter em.
            const ResolvedGlyph space = primary.Resolve(U' ');
            if (space.font != nullptr) {
                measured.advance =
                    static_cast<float>(TAB_WIDTH_IN_SPACES * space.font->Metrics(U' ').advance) *
                    settings.fontSize / static_cast<float>(space.font->PixelSize());
            } else {
                measured.advance = TAB_WIDTH_IN_SPACES * 0.25f * settings.fontSize;
            }
        } else if (IsInvisibleControl(code)) {
            measured.scale = primaryScale;
        } else {
            const ResolvedGlyph resolved = primary.Resolve(code);
            measured.replaced = resolved.replaced;
            if (resolved.font != nullptr) {
                // The pointer is kept until Place has run, while later Get calls may add glyphs;
                // inserting into an unordered_map does not move its elements, but clearing the
                // atlas would end their life.
                measured.glyph = &_atlas.Get(*resolved.font, resolved.code);
                measured.scale = settings.fontSize / static_cast<float>(resolved.font->PixelSize());
                measured.advance = static_cast<float>(measured.glyph->advance) * measured.scale;
                // Kerning pairs have meaning only within one face. previousFont is null after a
                // tab, line break, control or unresolved character, so those never kern with what
                // follows, and monospaced cells keep their exact width.
                if (previousFont == resolved.font && !styled.monoSpacing && i > 0 &&
                    !_styled[i - 1].monoSpacing) {
                    measured.kerning =
                        static_cast<float>(resolved.font->Kerning(previousCode, resolved.code)) *
                        measured.scale;
                }
                drawnBy = resolved.font;
                drawnCode = resolved.code;
            }
        }
        if (styled.monoSpacing) {
            const float cell = styled.monoSpacing->amount *
                               (styled.monoSpacing->unit == SpacingUnit::Em ? settings.fontSize : 1.0f);
            // Must come before advance is overwritten. A 12-unit advance in a 20-unit cell moves
            // the glyph right by 4; one wider than its cell gets a negative offset and sticks out
            // on both sides.
            measured.cellOffset = (cell - measured.advance) / 2;
            measured.advance = cell;
        }
        previousFont = drawnBy;
        previousCode = drawnCode;
    }
}

// Returns the pen position after the last non-blank character, so trailing spaces do not count but
// leading and inner ones do: with 10-unit advances, "a b  " measures 30.
float TextGenerator::LineWidth(int first, int count) const {
    float pen = 0;
    float width = 0;
    for (int i = first; i < first + count; ++i) {
        const Measured& measured = _measured[i];
        if (i > first) pen += measured.kerning;
        pen += measured.advance;
        if (!measured.blank && !measured.lineBreak) width = pen;
    }
    return width;
}

// Splits the characters into consecutive ranges without gaps; a line break belongs to the line it
// ends. With 10-unit advances and a width of 35, "ab cd" overflows at c (40), so the line ends
// after the space and c and d are measured again from pen 0. No characters give no lines.
void TextGenerator::BreakLines(float wrapWidth, std::vector<TextLine>& lines) const {
    lines.clear();
    const int count = static_cast<int>(_measured.size());
    auto addLine = [&](int first, int end) {
        TextLine line;
        line.firstCharacter = first;
        line.characterCount = end - first;
        line.width = LineWidth(first, end - first);
        lines.push_back(line);
    };

    int lineStart = 0;
    int lastBreak = -1;  // last character on this line the line may end after
    float pen = 0;
    int i = 0;
    while (i < count) {
        const Measured& measured = _measured[i];
        if (measured.lineBreak) {
            addLine(lineStart, i + 1);
            lineStart = i + 1;
            lastBreak = -1;
            pen = 0;
            ++i;
            continue;
        }
        const float right = pen + (i > lineStart ? measured.kerning : 0) + measured.advance;
        // Blanks never trigger a wrap, which lets them hang. Requiring i > lineStart puts at least
        // one character on each line, so a width narrower than a glyph still makes progress.
        if (wrapWidth > 0 && !measured.blank && i > lineStart && right > wrapWidth + WIDTH_TOLERANCE) {
            // Break after the last space or hyphen; a word longer than the line
            // is cut where it overflows.
            const int end = lastBreak >= lineStart ? lastBreak + 1 : i;
            addLine(lineStart, end);
            lineStart = end;
            lastBreak = -1;
            pen = 0;
            i = lineStart;
            continue;
        }
        pen = right;
        if (measured.breakAfter) lastBreak = i;
        ++i;
    }
    // Text ending in a line break gets a final empty line: "a" plus a break yields a line of two
    // characters and one of none.
    if (lineStart < count || (count > 0 && _measured[count - 1].lineBreak)) addLine(lineStart, count);
}

void TextGenerator::Place(const TextSettings& settings, TextLayout& layout) const {
    const Font& primary = *settings.font;
    const float scale = settings.fontSize / static_cast<float>(primary.PixelSize());
    const float ascent = static_cast<float>(primary.Ascent()) * scale;
    const float descent = static_cast<float>(primary.Descent()) * scale;
    const float lineHeight = static_cast<float>(primary.LineHeight()) * scale * settings.lineSpacing;
    const Rect& rect = settings.rect;
    const int lineCount = static_cast<int>(layout.lines.size());

    // Descent is negative below the baseline. With ascent 30, descent −10 and line height 48, two
    // lines take 40 + 48 = 88; lineSpacing affects only the gaps between baselines.
    layout.preferredHeight =
        lineCount > 0 ? ascent - descent + static_cast<float>(lineCount - 1) * lineHeight : 0;
    float top = rect.yMax();
    if (settings.verticalAlignment == VerticalAlignment::Middle) {
        // In a rectangle 200 high at y = 0, a text height of 88 gives a top of (200 + 88) / 2 =
        // 144, leaving 56 above and below.
        top = rect.y + (rect.height + layout.preferredHeight) / 2;
    } else if (settings.verticalAlignment == VerticalAlignment::Bottom) {
        top = rect.y + layout.preferredHeight;
    }

    const VertexGradient gradient = settings.gradient.value_or(VertexGradient{});
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;

    // Clear() emptied the vector, so entries start from their defaults and characters without a
    // quad keep page and meshIndex at −1.
    layout.characters.resize(_measured.size());
    for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
        TextLine& line = layout.lines[lineIndex];
        // Whole units keep glyphs on the pixel grid when units are pixels.
        line.baseline = std::round(top - ascent - static_cast<float>(lineIndex) * lineHeight);
        line.ascender = line.baseline + ascent;
        line.descender = line.baseline + descent;
        line.left = rect.x;
        if (settings.horizontalAlignment == HorizontalAlignment::Center) {
            line.left = std::round(rect.x + (rect.width - line.width) / 2);
        } else if (settings.horizontalAlignment == HorizontalAlignment::Right) {
            line.left = std::round(rect.xMax() - line.width);
        }

        float pen = line.left;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            const Measured& measured = _measured[i];
            TextCharacter& character = layout.characters[i];
            if (i > line.firstCharacter) pen += measured.kerning;
            character.code = _styled[i].code;
            character.sourceIndex = _styled[i].sourceIndex;
            character.replaced = measured.replaced;
            character.lineIndex = lineIndex;
            character.baseline = line.baseline;
            character.originX = pen;
            character.advance = measured.advance;

            const AtlasGlyph* glyph = measured.glyph;
            if (glyph != nullptr && glyph->page >= 0) {
                int meshIndex = 0;
                while (meshIndex < static_cast<int>(layout.meshes.size()) &&
                       layout.meshes[meshIndex].page != glyph->page) {
                    ++meshIndex;
                }
                if (meshIndex == static_cast<int>(layout.meshes.size()))
                    layout.meshes.push_back(TextMesh{glyph->page, {}, {}});
                TextMesh& mesh = layout.meshes[meshIndex];

                const float x0 = pen + measured.cellOffset + static_cast<float>(glyph->left) * measured.scale;
                const float x1 = x0 + static_cast<float>(glyph->width) * measured.scale;
                const float y1 = line.baseline + static_cast<float>(glyph->top) * measured.scale;
                const float y0 = y1 - static_cast<float>(glyph->height) * measured.scale;
                const Rect& uv = glyph->uv;
                const int first = static_cast<int>(mesh.vertices.size());
                // The push order must match QuadCorner and the index pattern below.
                mesh.vertices.push_back(
                    {{x0, y0, 0}, {uv.xMin(), uv.yMin()}, Shade(measured.color, gradient.bottomLeft)});
                mesh.vertices.push_back(
                    {{x0, y1, 0}, {uv.xMin(), uv.yMax()}, Shade(measured.color, gradient.topLeft)});
                mesh.vertices.push_back(
                    {{x1, y1, 0}, {uv.xMax(), uv.yMax()}, Shade(measured.color, gradient.topRight)});
                mesh.vertices.push_back(
                    {{x1, y0, 0}, {uv.xMax(), uv.yMin()}, Shade(measured.color, gradient.bottomRight)});
                for (int corner : {0, 1, 2, 2, 3, 0}) mesh.indices.push_back(first + corner);

                character.visible = true;
                character.page = glyph->page;
                character.meshIndex = meshIndex;
                character.vertexIndex = first;
                minX = std::min(minX, x0);
                maxX = std::max(maxX, x1);
                minY = std::min(minY, y0);
                maxY = std::max(maxY, y1);
            }
            pen += measured.advance;
        }
    }
    // Untouched starting extremes leave minX above maxX, so text without quads keeps the empty
    // Rect set by Clear().
    if (minX <= maxX) layout.renderedBounds = Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace Engine
