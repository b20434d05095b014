/*
 * Exercises single faces opened straight from files: their metrics, the bitmaps they render and
 * the way a character is resolved to a face. The fixture opens Andika and DejaVu at 32 pixels for
 * each test, with no link between them; a test that needs a fallback sets it itself. Resolve tries
 * the face, then its fallback, and ends with U+FFFD and a warning that is given once per
 * character. The fixture owns both fonts, and SetFallback is handed a plain pointer, so the
 * fallback has to stay alive while it is in use.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/core/Error.h"
#include "engine/text/Font.h"

namespace {

using namespace Engine;
using TextTests::WarningRecorder;

constexpr const char* ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char32_t SNOWMAN = U'\u2603';     // DejaVu has it, Andika does not
constexpr char32_t CJK_MIDDLE = U'\u4E2D';  // neither has it

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        andika = Font::Load(ANDIKA, 32);
        dejavu = Font::Load(DEJAVU, 32);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(andika, nullptr);
        ASSERT_NE(dejavu, nullptr);
    }
    std::unique_ptr<Font> andika;
    std::unique_ptr<Font> dejavu;
};

TEST_F(FontTest, OpensAtThePixelSizeWithItsFamilyAndMetrics) {
    EXPECT_EQ(andika->FamilyName(), "Andika");
    EXPECT_EQ(andika->PixelSize(), 32);
    EXPECT_GT(andika->Ascent(), 0);
    // Descent is measured upwards from the baseline and is therefore negative, which is why the
    // full height is Ascent() - Descent(): 30 and -10 would give 40, not 20.
    EXPECT_LT(andika->Descent(), 0);
    EXPECT_GE(andika->LineHeight(), andika->Ascent() - andika->Descent());
    // Capitals stand about two thirds of an em tall.
    const GlyphMetrics capital = andika->Metrics(U'H');
    EXPECT_GT(capital.maxY, 16);
    EXPECT_LT(capital.maxY, 32);
    EXPECT_NE(andika->Id(), dejavu->Id());
}

TEST_F(FontTest, AFileThatCannotBeOpenedIsNullWithAWarning) {
    WarningRecorder recorder;
    EXPECT_EQ(Font::Load("/nonexistent/Missing.ttf", 20), nullptr);
    EXPECT_EQ(recorder.CountContaining("/nonexistent/Missing.ttf"), 1u);
    EXPECT_THROW(Font::Load(ANDIKA, 0), ArgumentError);
}

// The glyph's box must be cut out of the rendered cell exactly: shifted by a
// pixel, one edge of the box would hold no ink at all.
TEST_F(FontTest, RasterisedBoxMatchesTheGlyphMetricsAndHoldsItsInk) {
    // The set mixes letters that hang below the baseline, such as g and j, with ones that carry
    // marks above, such as ñ and Á, so that both the top and the bottom of the cut are put to the
    // test.
    for (char32_t code : {U'A', U'g', U'j', U'ñ', U'¿', U'Á', U'f'}) {
        SCOPED_TRACE(static_cast<uint32_t>(code));
        const GlyphMetrics metrics = andika->Metrics(code);
        const GlyphBitmap bitmap = andika->Rasterize(code);
        ASSERT_EQ(bitmap.width, metrics.maxX - metrics.minX);
        ASSERT_EQ(bitmap.height, metrics.maxY - metrics.minY);
        EXPECT_EQ(bitmap.left, metrics.minX);
        EXPECT_EQ(bitmap.top, metrics.maxY);
        // The limits start inside out, for example left 10 and right -1 for a box 10 wide, so a
        // bitmap without any ink fails the edge checks below instead of passing by accident.
        int inkLeft = bitmap.width, inkRight = -1, inkTop = bitmap.height, inkBottom = -1;
        uint8_t strongest = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // Rows are stored one after another from the top, with no gap between them: in a
                // box 10 wide, x 3 of row 2 is pixel 23.
                const Color32 pixel = bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x];
                if (pixel.a == 0) continue;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
                strongest = std::max(strongest, pixel.a);
            }
        }
        // Faint antialiased pixels alone are not enough; somewhere the glyph must be close to
        // fully opaque.
        EXPECT_GT(strongest, 200);
        EXPECT_EQ(inkLeft, 0);
        EXPECT_EQ(inkRight, bitmap.width - 1);
        EXPECT_EQ(inkTop, 0);
        EXPECT_EQ(inkBottom, bitmap.height - 1);
    }
}

TEST_F(FontTest, DescendersReachBelowTheBaseline) {
    EXPECT_LT(andika->Metrics(U'g').minY, 0);
    // Exactly zero: the box of a letter standing on the baseline does not dip below it by even one
    // pixel.
    EXPECT_EQ(andika->Metrics(U'a').minY, 0);
}

TEST_F(FontTest, BlankGlyphsHaveAnAdvanceButNoBitmap) {
    EXPECT_GT(andika->Metrics(U' ').advance, 0);
    EXPECT_EQ(andika->Rasterize(U' ').width, 0);
    EXPECT_TRUE(andika->Rasterize(U' ').pixels.empty());
}

TEST_F(FontTest, ResolveTakesTheFaceThenItsFallback) {
    andika->SetFallback(dejavu.get());
    const ResolvedGlyph own = andika->Resolve(U'ñ');
    EXPECT_EQ(own.font, andika.get());
    // The code comes back unchanged when a face has the character; it becomes U+FFFD only when
    // replaced is set.
    EXPECT_EQ(own.code, U'ñ');
    EXPECT_FALSE(own.replaced);

    const ResolvedGlyph borrowed = andika->Resolve(SNOWMAN);
    EXPECT_EQ(borrowed.font, dejavu.get());
    EXPECT_EQ(borrowed.code, SNOWMAN);
    EXPECT_FALSE(borrowed.replaced);
}

TEST_F(FontTest, ACharacterNoFaceHasIsReplacedAndReportedOnce) {
    andika->SetFallback(dejavu.get());
    WarningRecorder recorder;
    const ResolvedGlyph first = andika->Resolve(CJK_MIDDLE);
    const ResolvedGlyph second = andika->Resolve(CJK_MIDDLE);
    EXPECT_TRUE(first.replaced);
    EXPECT_EQ(first.code, U'\uFFFD');
    EXPECT_NE(first.font, nullptr);
    EXPECT_EQ(second.font, first.font);
    EXPECT_EQ(recorder.CountContaining("U+4E2D"), 1u);

    // A different missing character gets a warning of its own, so what is remembered is the
    // character and not merely that something was missing. The total of 2 also rules out unrelated
    // warnings.
    andika->Resolve(U'\uE000');
    EXPECT_EQ(recorder.CountContaining("U+E000"), 1u);
    EXPECT_EQ(recorder.Warnings().size(), 2u);
}

TEST_F(FontTest, FontsSharingAMissingGlyphLogReportACharacterOnceBetweenThem) {
    // No fallback joins the two faces here, so the log is the only thing through which one can
    // know what the other has reported.
    auto log = std::make_shared<MissingGlyphLog>();
    andika->SetMissingGlyphLog(log);
    dejavu->SetMissingGlyphLog(log);
    WarningRecorder recorder;
    andika->Resolve(CJK_MIDDLE);
    dejavu->Resolve(CJK_MIDDLE);
    EXPECT_EQ(recorder.CountContaining("U+4E2D"), 1u);
}

TEST_F(FontTest, ChangingTheFallbackChangesWhatResolves) {
    andika->SetFallback(dejavu.get());
    EXPECT_EQ(andika->Resolve(SNOWMAN).font, dejavu.get());
    // Null detaches the fallback. The snowman was resolved just before, so the next call must not
    // repeat an answer that still points at DejaVu.
    andika->SetFallback(nullptr);
    WarningRecorder recorder;
    const ResolvedGlyph alone = andika->Resolve(SNOWMAN);
    EXPECT_TRUE(alone.replaced);
    EXPECT_EQ(alone.font, andika.get());  // Andika draws its own U+FFFD
}

TEST_F(FontTest, AFallbackChainThatLoopsIsRefused) {
    dejavu->SetFallback(andika.get());
    // The first link is legal and this one would close the loop. EXPECT_DEATH runs the call in a
    // child process and matches its error output, so the fonts of this process stay as they were.
    // A FontLibrary, by contrast, drops such a link with a warning.
    EXPECT_DEATH(andika->SetFallback(dejavu.get()), "lead back");
}

}  // namespace
