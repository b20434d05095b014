/*
 * Follows text from a string to finished quads: wrapping into lines, alignment in a rectangle,
 * measured sizes, glyph choice, colours and monospacing. Tests adjust the fixture's settings, call
 * Generate and inspect the TextLayout, whose characters point to their line and to their vertices
 * in a mesh. Settings persist within a test, so a changed value also affects later calls there.
 * Expected widths come from NaturalWidth and heights from the font, so the numbers follow the
 * installed face. Atlas lookups show which face drew a glyph.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"
#include "engine/core/Error.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

namespace {

using namespace Engine;
using TextTests::PIXEL_SIZE;
using TextTests::TextFixture;
using TextTests::WarningRecorder;

class TextGeneratorTest : public TextFixture {};

// Rebuilds a rectangle from two opposite corners, which is enough as long as the quad is upright.
// Corners at (10, -3) and (22, 9) give x 10, y -3, width 12 and height 12.
Rect QuadBounds(std::span<const TextVertex> quad) {
    const Vector3 bottomLeft = quad[QuadCorner::BOTTOM_LEFT].position;
    const Vector3 topRight = quad[QuadCorner::TOP_RIGHT].position;
    return Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
}

// --- wrapping ---------------------------------------------------------------

TEST_F(TextGeneratorTest, WrapsAtTheLastSpaceThatFits) {
    // One unit more than the first two words need, so that the break is decided by the third word
    // and not by rounding.
    settings.rect.width = NaturalWidth("one two") + 1;
    const TextLayout layout = Generate("one two three four");
    // The space at a break stays with the line it ends, so joining the lines gives back the input
    // without losing a character.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two ", "three ", "four"}));
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, settings.rect.width);
    EXPECT_FLOAT_EQ(layout.lines[0].width, NaturalWidth("one two"));  // the hanging space does not count
    // One unit too narrow for the whole text, so the last word moves down even though nearly all
    // of it would have fitted.
    settings.rect.width = NaturalWidth("one two three") - 1;
    EXPECT_EQ(LineTexts(Generate("one two three")), (std::vector<std::string>{"one two ", "three"}));
}

TEST_F(TextGeneratorTest, AnExactFitStaysOnOneLine) {
    // No spare unit here: the fit must be tested as less than or equal, or text given exactly its
    // own width would wrap.
    settings.rect.width = NaturalWidth("one two");
    EXPECT_EQ(LineTexts(Generate("one two")), (std::vector<std::string>{"one two"}));
}

TEST_F(TextGeneratorTest, BreaksAfterAHyphen) {
    settings.rect.width = NaturalWidth("well-known") - 1;
    // The hyphen stays at the end of the upper line; unlike a hanging space, it is drawn.
    EXPECT_EQ(LineTexts(Generate("well-known")), (std::vector<std::string>{"well-", "known"}));
}

TEST_F(TextGeneratorTest, AWordLongerThanTheLineIsCutWhereItOverflows) {
    const std::string word = "extraordinariamente";
    settings.rect.width = NaturalWidth("extra") + 1;
    const TextLayout layout = Generate(word);
    const auto lines = LineTexts(layout);
    // More than two lines, so that there is also a middle piece, which is cut at both ends.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Every line must take at least one letter, or cutting a long word would never come to an
        // end.
        ASSERT_FALSE(lines[i].empty());
        EXPECT_LE(NaturalWidth(lines[i]), settings.rect.width) << lines[i];
        // Each cut is as late as it can be: one more letter would not fit.
        if (i + 1 < lines.size()) {
            // Taking one byte as the next letter works because the test word is plain ASCII.
            EXPECT_GT(NaturalWidth(lines[i] + lines[i + 1].substr(0, 1)), settings.rect.width) << lines[i];
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, word);
}

TEST_F(TextGeneratorTest, LineBreaksAlwaysBreakAndWrappingOffKeepsLinesWhole) {
    // Too narrow for the first line, so only the setting below can be what keeps it whole.
    settings.rect.width = NaturalWidth("one") + 1;
    settings.wrapping = TextWrapping::NoWrap;
    const TextLayout layout = Generate("one two\nthree");
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two\n", "three"}));
    // Index 7 is the line break itself: it keeps its place in the character list and belongs to
    // the line it ends, but has nothing to draw.
    EXPECT_FALSE(layout.characters[7].visible);
    EXPECT_EQ(layout.characters[7].lineIndex, 0);
    // A break at the very end opens one more, empty line, whereas an empty string has no lines at
    // all.
    EXPECT_EQ(LineTexts(Generate("a\n")), (std::vector<std::string>{"a\n", ""}));
    EXPECT_TRUE(Generate("").lines.empty());
}

TEST_F(TextGeneratorTest, AZeroWidthRectangleDoesNotWrap) {
    // Zero width stands for no limit. Taken literally, it would put each letter on a line of its
    // own.
    settings.rect.width = 0;
    EXPECT_EQ(Generate("one two three").lines.size(), 1u);
}

// --- alignment --------------------------------------------------------------

struct AlignmentCase {
    // The two axes are set independently, so each case can check one rule for x and one for y.
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
};

class TextAlignmentTest : public TextFixture, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheLinesInTheRectangle) {
    // An origin away from zero exposes alignment that forgets to add it. With these numbers the
    // right edge is 450, the top 320, and the centre (250, 170).
    settings.rect = Rect(50, 20, 400, 300);
    settings.horizontalAlignment = GetParam().horizontal;
    settings.verticalAlignment = GetParam().vertical;
    const TextLayout layout = Generate("Hola\nmundo grande");
    ASSERT_EQ(layout.lines.size(), 2u);
    const Rect& rect = settings.rect;
    for (const TextLine& line : layout.lines) {
        switch (GetParam().horizontal) {
            case HorizontalAlignment::Left:
                EXPECT_FLOAT_EQ(line.left, rect.x);
                break;
            case HorizontalAlignment::Center:
                // The half unit of tolerance in these checks leaves room for positions rounded to
                // whole units.
                EXPECT_NEAR(line.left + line.width / 2, rect.x + rect.width / 2, 0.5f);
                break;
            case HorizontalAlignment::Right:
                EXPECT_NEAR(line.left + line.width, rect.xMax(), 0.5f);
                break;
        }
        // Glyphs follow their line.
        EXPECT_FLOAT_EQ(layout.characters[line.firstCharacter].originX, line.left);
    }
    // The block runs from the top of the first line to the bottom of the last. Vertical alignment
    // moves this block as a whole, so Middle centres the block and not any single line.
    const float top = layout.lines.front().ascender;
    const float bottom = layout.lines.back().descender;
    EXPECT_NEAR(top - bottom, layout.preferredHeight, 0.01f);
    switch (GetParam().vertical) {
        case VerticalAlignment::Top:
            EXPECT_NEAR(top, rect.yMax(), 0.5f);
            break;
        case VerticalAlignment::Middle:
            EXPECT_NEAR((top + bottom) / 2, rect.y + rect.height / 2, 0.5f);
            break;
        case VerticalAlignment::Bottom:
            EXPECT_NEAR(bottom, rect.y, 0.5f);
            break;
    }
    EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline);  // y goes up: the first line is highest
}

// Six of the nine combinations are enough for each horizontal and each vertical setting to occur
// twice, with a different partner each time.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignmentTest,
    ::testing::Values(AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Top},
                      AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Middle},
                      AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Bottom},
                      AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Top},
                      AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Middle},
                      AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Bottom}));

TEST_F(TextGeneratorTest, QuadsMoveWithTheAlignmentOffset) {
    settings.rect = Rect(0, 0, 300, 100);
    const TextLayout left = Generate("Sol");
    settings.horizontalAlignment = HorizontalAlignment::Right;
    const TextLayout right = Generate("Sol");
    const float offset = right.lines[0].left - left.lines[0].left;
    // Makes sure that the alignment really moved the text; with an offset of zero the comparisons
    // below would pass without showing anything.
    EXPECT_GT(offset, 100);
    for (int i = 0; i < 3; ++i) {
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_FLOAT_EQ(right.Quad(i)[corner].position.x, left.Quad(i)[corner].position.x + offset);
            // Horizontal alignment must leave the heights untouched.
            EXPECT_FLOAT_EQ(right.Quad(i)[corner].position.y, left.Quad(i)[corner].position.y);
        }
    }
}

// --- sizes ------------------------------------------------------------------

TEST_F(TextGeneratorTest, PreferredWidthIsTheWidestLineUnwrapped) {
    // Narrow enough to force wrapping, to show that the preferred width ignores it: it is the
    // width the text would like to have, so only the line break in the input separates lines for
    // it.
    settings.rect.width = NaturalWidth("uno dos") + 1;
    const TextLayout layout = Generate("uno dos tres\nmuy largo el segundo renglón");
    EXPECT_GT(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.preferredWidth, NaturalWidth("muy largo el segundo renglón"));
    EXPECT_GT(layout.preferredWidth, settings.rect.width);
    // Trailing spaces do not add to the width, just as a space hanging at a wrap does not.
    EXPECT_FLOAT_EQ(NaturalWidth("Hi   "), NaturalWidth("Hi"));
}

TEST_F(TextGeneratorTest, PreferredHeightCountsTheLinesAsLaidOut) {
    // The descent is negative, so ascent - descent is the height of one line. Each further line
    // adds the line height times the spacing: with 30, -10 and 42, two lines take 82, and at a
    // spacing of 2 they take 124.
    const float ascent = static_cast<float>(font->Ascent());
    const float descent = static_cast<float>(font->Descent());
    const float lineHeight = static_cast<float>(font->LineHeight());
    EXPECT_FLOAT_EQ(Generate("una").preferredHeight, ascent - descent);
    EXPECT_FLOAT_EQ(Generate("una\ndos").preferredHeight, ascent - descent + lineHeight);
    settings.lineSpacing = 2;
    EXPECT_FLOAT_EQ(Generate("una\ndos").preferredHeight, ascent - descent + 2 * lineHeight);
    // Put back to 1 so that the last check measures wrapping alone.
    settings.lineSpacing = 1;
    settings.rect.width = NaturalWidth("una") + 1;
    // Unlike the preferred width, the height does count lines made by wrapping: this text has no
    // line break and is as tall as two lines.
    EXPECT_FLOAT_EQ(Generate("una dos").preferredHeight, ascent - descent + lineHeight);
}

TEST_F(TextGeneratorTest, RenderedSizeIsTheBoundsOfTheInkNotOfTheLine) {
    const TextLayout low = Generate("ace");
    const TextLayout tall = Generate("Ág");
    // Lower-case letters without ascenders or descenders are shorter than the line.
    EXPECT_LT(low.RenderedHeight(), low.preferredHeight / 2);
    // An accented capital next to a descender stretches the ink both ways, which the line height
    // would not reveal, being the same for both texts.
    EXPECT_GT(tall.RenderedHeight(), low.RenderedHeight() * 2);
    // The extra unit allows for ink that reaches slightly past a letter's advance.
    EXPECT_LE(low.RenderedWidth(), low.preferredWidth + 1);
    Rect expected = QuadBounds(low.Quad(0));
    // Joins the quads by hand, taking the smallest minimum and the largest maximum. The width must
    // be worked out from the new minimum, since moving the left edge changes it too.
    for (int i = 1; i < 3; ++i) {
        const Rect quad = QuadBounds(low.Quad(i));
        const float minX = std::min(expected.xMin(), quad.xMin());
        const float minY = std::min(expected.yMin(), quad.yMin());
        expected = Rect(minX, minY, std::max(expected.xMax(), quad.xMax()) - minX,
                        std::max(expected.yMax(), quad.yMax()) - minY);
    }
    EXPECT_EQ(low.renderedBounds, expected);
    // Blanks draw nothing.
    EXPECT_EQ(Generate("   ").RenderedWidth(), 0);
    // Spaces after the word must not stretch the bounds, as they could if an empty box at their
    // position were joined in.
    EXPECT_EQ(Generate("ace   ").renderedBounds, low.renderedBounds);
}

TEST_F(TextGeneratorTest, AFontSizeOtherThanThePixelSizeScalesTheLayout) {
    const TextLayout normal = Generate("Hola");
    // The font stays the one rasterised at PIXEL_SIZE, so the layout has to be scaled by 2, in its
    // ink as well as in its line measures.
    settings.fontSize = PIXEL_SIZE * 2;
    const TextLayout doubled = Generate("Hola");
    EXPECT_NEAR(doubled.preferredWidth, normal.preferredWidth * 2, 0.01f);
    EXPECT_NEAR(doubled.preferredHeight, normal.preferredHeight * 2, 0.01f);
    EXPECT_NEAR(doubled.RenderedHeight(), normal.RenderedHeight() * 2, 0.01f);
}

// --- glyphs -----------------------------------------------------------------

TEST_F(TextGeneratorTest, SpanishTextIsDrawnEntirelyWithAndika) {
    const std::string sentence = "¡Hola! ¿Cómo estás? Mañana comeré piña con güisqui. ÁÉÍÓÚÜÑ áéíóúüñ";
    WarningRecorder recorder;
    const TextLayout layout = Generate(sentence);
    // Decoded so that indices count characters and not bytes; an ñ takes two bytes in UTF-8 but is
    // one entry in the layout.
    const std::u32string codes = Utf8::Decode(sentence);
    ASSERT_EQ(layout.characters.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        const TextCharacter& character = layout.characters[i];
        SCOPED_TRACE(static_cast<uint32_t>(codes[i]));
        EXPECT_EQ(character.code, codes[i]);
        EXPECT_FALSE(character.replaced);
        // A space is laid out without being visible and has no picture to look for, so the checks
        // on ink and atlas do not apply to it.
        if (codes[i] == U' ') {
            EXPECT_FALSE(character.visible);
            continue;
        }
        EXPECT_TRUE(character.visible);
        EXPECT_TRUE(font->HasGlyph(codes[i]));
        EXPECT_NE(atlas.Find(*font, codes[i]), nullptr);
        // The second half of the proof: being in Andika's part of the atlas would not rule out
        // that DejaVu was used for the same letter as well.
        EXPECT_EQ(atlas.Find(*fallback, codes[i]), nullptr);
    }
    EXPECT_TRUE(recorder.Warnings().empty());
}

TEST_F(TextGeneratorTest, AGlyphMissingFromAndikaComesFromTheFallback) {
    const TextLayout layout = Generate("a\u2603b");
    ASSERT_EQ(layout.characters.size(), 3u);
    EXPECT_TRUE(layout.characters[1].visible);
    EXPECT_FALSE(layout.characters[1].replaced);
    EXPECT_NE(atlas.Find(*fallback, U'\u2603'), nullptr);
    EXPECT_EQ(atlas.Find(*font, U'\u2603'), nullptr);
}

TEST_F(TextGeneratorTest, ACharacterInNeitherFontIsReplacedVisiblyAndWarnedOnce) {
    WarningRecorder recorder;
    const TextLayout layout = Generate("中 y 中");
    // A second call through the same fonts, to show that the warning is given once for their
    // lifetime and not once per layout.
    Generate("otra vez 中");
    const TextCharacter& missing = layout.characters[0];
    // The character keeps the code from the text, although what is drawn is U+FFFD. Code that
    // reads the layout can still tell what was asked for.
    EXPECT_EQ(missing.code, U'中');
    EXPECT_TRUE(missing.replaced);
    EXPECT_TRUE(missing.visible);
    EXPECT_FALSE(layout.Quad(0).empty());
    // Index 4 is the second 中, after a space, the y and another space. It is replaced like the
    // first even though no warning accompanies it.
    EXPECT_TRUE(layout.characters[4].replaced);
    EXPECT_NE(atlas.Find(*font, U'\uFFFD'), nullptr);
    EXPECT_EQ(recorder.CountContaining("U+4E2D"), 1u);
    EXPECT_EQ(recorder.Warnings().size(), 1u);
}

TEST_F(TextGeneratorTest, InvalidUtf8IsShownAsReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The byte FF is never valid, and C3 opens a pair that b does not complete, so each gives
    // one U+FFFD and the b survives: four characters in all.
    const TextLayout layout = Generate(std::string("a\xFF\xC3") + "b");
    ASSERT_EQ(layout.characters.size(), 4u);
    EXPECT_EQ(layout.characters[1].code, U'\uFFFD');
    EXPECT_TRUE(layout.characters[1].visible);
    EXPECT_FALSE(layout.characters[1].replaced);  // the font draws U+FFFD itself
    EXPECT_EQ(layout.characters[3].code, U'b');
}

TEST_F(TextGeneratorTest, ControlCharactersTakeNoRoom) {
    // A carriage return, a control code and a zero-width space add nothing to the width, so the
    // letters on either side close up.
    EXPECT_FLOAT_EQ(NaturalWidth("a\r\x01\u200Bb"), NaturalWidth("ab"));
    // A tab is the exception and takes at least about four spaces; the one unit subtracted allows
    // for rounding.
    EXPECT_GT(NaturalWidth("a\tb"), NaturalWidth("a    b") - 1);
}

TEST_F(TextGeneratorTest, EveryQuadSamplesInkOnItsAtlasPage) {
    const TextLayout layout = Generate("Ñandú");
    for (int i = 0; i < static_cast<int>(layout.characters.size()); ++i) {
        const TextCharacter& character = layout.characters[i];
        ASSERT_TRUE(character.visible);
        // A mesh is drawn with a single page, so a character stored in a mesh of another page
        // would show the wrong picture.
        ASSERT_EQ(layout.meshes[character.meshIndex].page, character.page);
        const AtlasPage& page = atlas.Page(character.page);
        const auto quad = layout.Quad(i);
        const Vector2 low = quad[QuadCorner::BOTTOM_LEFT].uv;
        const Vector2 high = quad[QuadCorner::TOP_RIGHT].uv;
        // Fatal, because a flipped or empty range would keep the loops below from sampling the
        // intended pixels.
        ASSERT_GT(high.x, low.x);
        ASSERT_GT(high.y, low.y);
        int inked = 0;
        // Multiplying by the page size turns the coordinates back into pixels. The product may
        // fall just short of a whole number, and rounding it avoids losing a row that plain
        // truncation would shift.
        for (int y = static_cast<int>(std::lround(low.y * page.height));
             y < std::lround(high.y * page.height); ++y) {
            for (int x = static_cast<int>(std::lround(low.x * page.width));
                 x < std::lround(high.x * page.width); ++x) {
                // Counts only pixels that are more than half opaque, so faint ink leaking in from
                // a neighbour is not mistaken for the glyph.
                inked += page.pixels[static_cast<size_t>(y) * page.width + x].a > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 4) << i;
    }
    ASSERT_EQ(layout.meshes.size(), 1u);
    // All five letters share one page and hence one mesh. Each quad has 4 corners and two
    // triangles, which makes 20 vertices and 30 indices.
    EXPECT_EQ(layout.meshes[0].vertices.size(), 5u * 4);
    EXPECT_EQ(layout.meshes[0].indices.size(), 5u * 6);
}

TEST_F(TextGeneratorTest, QuadsStandOnTheBaseline) {
    const TextLayout layout = Generate("ag");
    const float baseline = layout.lines[0].baseline;
    EXPECT_EQ(layout.characters[0].baseline, baseline);
    EXPECT_FLOAT_EQ(layout.Quad(0)[QuadCorner::BOTTOM_LEFT].position.y, baseline);  // 'a' sits on it
    EXPECT_LT(layout.Quad(1)[QuadCorner::BOTTOM_LEFT].position.y, baseline);        // 'g' hangs below
    // The pen moves by exactly the advance stored with the character, so a position can be worked
    // out from the entry before it.
    EXPECT_FLOAT_EQ(layout.characters[1].originX,
                    layout.characters[0].originX + layout.characters[0].advance);
}

// --- colours ----------------------------------------------------------------

TEST_F(TextGeneratorTest, TagsColourTheirCharactersAndTheTextColourTheRest) {
    // White at half alpha: 0.5 of 255 is 127.5 and rounds to 128. The tags below are opaque, so a
    // 128 on their letters shows that the text's alpha is applied on top of a tag's colour.
    settings.color = Color(1, 1, 1, 0.5f);
    const TextLayout layout = Generate("<color=#FF0000>a</color>b<color=green>c");
    ASSERT_EQ(layout.characters.size(), 3u);
    for (const TextVertex& vertex : layout.Quad(0)) EXPECT_EQ(vertex.color, (Color32{255, 0, 0, 128}));
    for (const TextVertex& vertex : layout.Quad(1)) EXPECT_EQ(vertex.color, (Color32{255, 255, 255, 128}));
    for (const TextVertex& vertex : layout.Quad(2)) EXPECT_EQ(vertex.color, (Color32{0, 255, 0, 128}));
}

TEST_F(TextGeneratorTest, AGradientShadesTheFourCornersOfEveryCharacter) {
    // The four colours are given as top left, top right, bottom left and bottom right. Each is
    // different, so two swapped corners would show.
    settings.gradient = VertexGradient{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)};
    const TextLayout layout = Generate("H<color=#808080>i");
    const auto plain = layout.Quad(0);
    EXPECT_EQ(plain[QuadCorner::TOP_LEFT].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(plain[QuadCorner::TOP_RIGHT].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(plain[QuadCorner::BOTTOM_LEFT].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(plain[QuadCorner::BOTTOM_RIGHT].color, (Color32{255, 255, 0, 255}));
    const auto tinted = layout.Quad(1);  // the gradient multiplies the tag's colour
    // Multiplied channel by channel: grey 128 times red 255, 0, 0 leaves 128, 0, 0. In the yellow
    // corner two channels survive.
    EXPECT_EQ(tinted[QuadCorner::TOP_LEFT].color, (Color32{128, 0, 0, 255}));
    EXPECT_EQ(tinted[QuadCorner::BOTTOM_RIGHT].color, (Color32{128, 128, 0, 255}));
}

TEST_F(TextGeneratorTest, RichTextOffDrawsTheTags) {
    settings.richText = RichText::Off;
    const TextLayout layout = Generate("<color=red>x</color>");
    EXPECT_EQ(layout.characters.size(), 20u);
    // Character 11 is the x, which stays white because the tag before it is now just text.
    for (const TextVertex& vertex : layout.Quad(11)) EXPECT_EQ(vertex.color, (Color32{255, 255, 255, 255}));
}

// --- monospacing ------------------------------------------------------------

TEST_F(TextGeneratorTest, MonospacedCharactersAdvanceByTheCellAndSitInItsMiddle) {
    // A narrow and a wide letter share the cell width, and the last i stands outside the tag to
    // show where the effect ends.
    const TextLayout layout = Generate("<mspace=1.5em>iW</mspace>i");
    ASSERT_EQ(layout.characters.size(), 3u);
    const float cell = 1.5f * PIXEL_SIZE;
    EXPECT_FLOAT_EQ(layout.characters[0].advance, cell);
    EXPECT_FLOAT_EQ(layout.characters[1].originX - layout.characters[0].originX, cell);
    EXPECT_FLOAT_EQ(layout.characters[2].originX - layout.characters[1].originX, cell);
    EXPECT_LT(layout.characters[2].advance, cell / 2);  // back to its own advance
    for (int i = 0; i < 2; ++i) {
        const Rect quad = QuadBounds(layout.Quad(i));
        // The ink is centred only roughly, since the blank margins at the two sides of a letter
        // need not be equal.
        EXPECT_NEAR(quad.Center().x, layout.characters[i].originX + cell / 2, 2.0f) << i;
    }
    // Without em the number is taken as layout units and is not multiplied by the font size.
    const TextLayout units = Generate("<mspace=50>ab");
    EXPECT_FLOAT_EQ(units.characters[1].originX - units.characters[0].originX, 50);
}

// --- moving quads -----------------------------------------------------------

TEST_F(TextGeneratorTest, QuadsCanBeMovedAfterGeneration) {
    TextLayout layout = Generate("a b");
    const Rect before = layout.CurrentBounds();
    EXPECT_EQ(before, layout.renderedBounds);
    // Copied by value before the move; a reference into the quad would change along with it and
    // the comparisons would mean nothing.
    const Vector3 firstBefore = layout.Quad(0)[0].position;
    const Vector3 movedBefore = layout.Quad(2)[QuadCorner::TOP_RIGHT].position;
    // Quad gives access to the vertices themselves, so writing through it moves the letter. Index
    // 2 is the b, as the space counts as a character.
    for (TextVertex& vertex : layout.Quad(2)) vertex.position += Vector3(0, 40, 0);
    EXPECT_EQ(layout.Quad(2)[QuadCorner::TOP_RIGHT].position, movedBefore + Vector3(0, 40, 0));
    // CurrentBounds has to be worked out from the vertices as they are now, so the raised letter
    // sets the new top.
    EXPECT_FLOAT_EQ(layout.CurrentBounds().yMax(), QuadBounds(layout.Quad(2)).yMax());
    EXPECT_GT(layout.CurrentBounds().yMax(), before.yMax() + 30);
    EXPECT_EQ(layout.Quad(0)[0].position, firstBefore);
    // The mesh holds the moved vertices the renderer will draw.
    const TextCharacter& moved = layout.characters[2];
    EXPECT_EQ(layout.meshes[moved.meshIndex].vertices[moved.vertexIndex].position,
              layout.Quad(2)[0].position);
    // An invisible character gives an empty quad, while an index outside the text throws. A loop
    // over all characters can therefore skip blanks without guarding each call.
    EXPECT_TRUE(layout.Quad(1).empty());  // the space has no quad
    EXPECT_THROW(layout.Quad(3), IndexOutOfRangeError);
    EXPECT_THROW(layout.Quad(-1), IndexOutOfRangeError);
}

TEST_F(TextGeneratorTest, RefusesToWorkWithoutAFontOrWithABadSize) {
    settings.font = nullptr;
    EXPECT_THROW(Generate("x"), ArgumentError);
    // Restored so that the following failures can only come from the size.
    settings.font = font;
    settings.fontSize = 0;
    EXPECT_THROW(Generate("x"), ArgumentError);
    // NaN compares false with every number, so a check written just as fontSize <= 0 would let it
    // through.
    settings.fontSize = NAN;
    EXPECT_THROW(Generate("x"), ArgumentError);
}

TEST_F(TextGeneratorTest, GeneratingAgainIntoALayoutReplacesItsContents) {
    TextLayout layout;
    generator.Generate("uno dos tres", settings, layout);
    // The same layout is passed in again without being cleared by the caller. The shorter text
    // must leave nothing behind, down to the single quad's 4 vertices.
    generator.Generate("x", settings, layout);
    EXPECT_EQ(layout.characters.size(), 1u);
    EXPECT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.meshes.size(), 1u);
    EXPECT_EQ(layout.meshes[0].vertices.size(), 4u);
}

}  // namespace
