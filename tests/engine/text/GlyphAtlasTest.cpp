/*
 * Tests the atlas that packs rendered glyphs into pages of pixels for drawing. Get finds or adds a
 * glyph for a font and a character and returns its place, its offsets and its texture coordinates,
 * while Find only looks. Adding a glyph marks its page dirty and raises the page's version, and
 * MarkUploaded clears the mark once the pixels have been handed on. Results are compared with what
 * the font itself rasterises, so the expected values follow the installed face.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/core/Error.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace {

using namespace Engine;

constexpr const char* ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(ANDIKA, 32);
        ASSERT_NE(font, nullptr);
    }
    std::unique_ptr<Font> font;
};

// Boxes that merely touch do not count as overlapping, because the comparisons are strict: a box
// at x 1 with width 10 ends at 11, and a neighbour starting at 11 fails 11 < 11.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(GlyphAtlasTest, CopiesTheBitmapIntoThePageBottomRowFirst) {
    GlyphAtlas atlas(256);
    const AtlasGlyph& glyph = atlas.Get(*font, U'g');
    const GlyphBitmap bitmap = font->Rasterize(U'g');
    ASSERT_EQ(glyph.page, 0);
    ASSERT_EQ(glyph.width, bitmap.width);
    ASSERT_EQ(glyph.height, bitmap.height);
    EXPECT_EQ(glyph.left, bitmap.left);
    EXPECT_EQ(glyph.top, bitmap.top);
    EXPECT_EQ(glyph.advance, font->Metrics(U'g').advance);
    const AtlasPage& page = atlas.Page(0);
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const Color32 expected = bitmap.pixels[static_cast<size_t>(row) * bitmap.width + column];
            // Bitmaps run from the top down and pages from the bottom up, so rows are flipped. For
            // a glyph 10 high at y 1, bitmap row 0 lands in page row 10 and row 9 in page row 1.
            const int pageRow = glyph.y + bitmap.height - 1 - row;
            ASSERT_EQ(page.pixels[static_cast<size_t>(pageRow) * page.width + glyph.x + column].a, expected.a)
                << row << "," << column;
        }
    }
    // Coordinates are plain fractions of the page size, without any inset: x 64 on a page of 256
    // gives 0.25.
    EXPECT_FLOAT_EQ(glyph.uv.x, static_cast<float>(glyph.x) / 256);
    EXPECT_FLOAT_EQ(glyph.uv.y, static_cast<float>(glyph.y) / 256);
    EXPECT_FLOAT_EQ(glyph.uv.width, static_cast<float>(glyph.width) / 256);
    EXPECT_FLOAT_EQ(glyph.uv.height, static_cast<float>(glyph.height) / 256);
}

TEST_F(GlyphAtlasTest, APageIsDirtyUntilUploadedAndAgainWhenAGlyphIsAdded) {
    GlyphAtlas atlas(256);
    atlas.Get(*font, U'a');
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_TRUE(atlas.Page(0).dirty);
    // The version is kept so that it can be compared after the upload: clearing the dirty mark and
    // asking again for a known glyph must both leave it alone.
    const uint64_t version = atlas.Page(0).version;
    atlas.MarkUploaded(0);
    EXPECT_FALSE(atlas.Page(0).dirty);

    atlas.Get(*font, U'a');  // already there: nothing changes
    EXPECT_FALSE(atlas.Page(0).dirty);
    EXPECT_EQ(atlas.Page(0).version, version);

    atlas.Get(*font, U'b');
    EXPECT_TRUE(atlas.Page(0).dirty);
    EXPECT_GT(atlas.Page(0).version, version);
    // Just one page exists, so 1 is the first index past the end.
    EXPECT_THROW(atlas.Page(1), IndexOutOfRangeError);
    EXPECT_THROW(atlas.MarkUploaded(-1), IndexOutOfRangeError);
}

TEST_F(GlyphAtlasTest, BlankGlyphsTakeNoRoom) {
    GlyphAtlas atlas(256);
    const AtlasGlyph& space = atlas.Get(*font, U' ');
    // A page of -1 means there is nothing to draw. The advance is still filled in, and no page is
    // created for the sake of a blank.
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST_F(GlyphAtlasTest, GlyphsNeverOverlapAndSpillOntoNewPages) {
    GlyphAtlas atlas(64);
    std::vector<AtlasGlyph> glyphs;
    // These are the 94 visible ASCII characters. The space is left out because it has no page, and
    // the check on glyph.page below would fail. Each entry is copied, so the list does not depend
    // on the atlas's own storage.
    for (char32_t code = U'!'; code <= U'~'; ++code) glyphs.push_back(atlas.Get(*font, code));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& glyph = glyphs[i];
        ASSERT_GE(glyph.page, 0);
        const AtlasPage& page = atlas.Page(glyph.page);
        // The padding is required at the left and bottom edges; on the other two sides a glyph may
        // reach the edge of the page but not cross it.
        EXPECT_GE(glyph.x, GlyphAtlas::PADDING);
        EXPECT_GE(glyph.y, GlyphAtlas::PADDING);
        EXPECT_LE(glyph.x + glyph.width, page.width);
        EXPECT_LE(glyph.y + glyph.height, page.height);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            EXPECT_FALSE(Overlap(glyph, glyphs[j])) << i << " and " << j;
        }
    }
    EXPECT_EQ(atlas.GlyphCount(), glyphs.size());
}

TEST_F(GlyphAtlasTest, AGlyphLargerThanAPageGetsAPageOfItsOwn) {
    // At 32 pixels the W does not fit a page of 16, so the page must grow to hold it instead of
    // the glyph being cut or refused.
    GlyphAtlas atlas(16);
    const AtlasGlyph& glyph = atlas.Get(*font, U'W');
    const AtlasPage& page = atlas.Page(glyph.page);
    EXPECT_GE(page.width, glyph.width);
    EXPECT_GE(page.height, glyph.height);
    const AtlasGlyph& next = atlas.Get(*font, U'.');
    // The full stop would be small enough for an ordinary page and must not be squeezed in beside
    // the large glyph. Reading glyph.page here also relies on the reference from Get staying valid
    // after another glyph is added.
    EXPECT_NE(next.page, glyph.page);
}

TEST_F(GlyphAtlasTest, FacesAreKeptApart) {
    auto bigger = Font::Load(ANDIKA, 48);
    ASSERT_NE(bigger, nullptr);
    GlyphAtlas atlas;
    const AtlasGlyph small = atlas.Get(*font, U'A');
    const AtlasGlyph large = atlas.Get(*bigger, U'A');
    EXPECT_GT(large.height, small.height);
    // Only A was requested, and Find does not render B on demand.
    EXPECT_EQ(atlas.Find(*bigger, U'B'), nullptr);
    atlas.Clear();
    EXPECT_EQ(atlas.Find(*font, U'A'), nullptr);
    EXPECT_EQ(atlas.PageCount(), 0);
}

}  // namespace
