/*
 * Checks what a Text measures, how it lays out its characters and what finally reaches the screen.
 * The fixture puts a text of size 20 in the middle of the canvas, and the tests change one
 * property at a time and read the sizes or TextInfo() again. TextInfo() gives access to the
 * component's own vertices, so edits made through it last until the text is laid out anew. The
 * last test draws for real, into a headless display.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using UiTest::AddRect;

class TextTest : public UiTest::UiSceneTest {
protected:
    // The default rectangle is wide enough for the short strings to stay on one line; tests that
    // need wrapping narrow it afterwards.
    Text* AddText(const std::string& content, Vector2 size = {180, 80}) {
        auto* text = AddRect(CanvasNode(), "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size})
                         ->GetNode()
                         ->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(20);
        return text;
    }
};

TEST_F(TextTest, PreferredSizesGrowWithTheTextAndItsLines) {
    Text* text = AddText("Hola");
    float shortWidth = text->PreferredWidth();
    float oneLine = text->PreferredHeight();
    EXPECT_GT(shortWidth, 20);
    EXPECT_GT(oneLine, 15);
    text->SetText("Hola, ¿qué tal?");
    EXPECT_GT(text->PreferredWidth(), shortWidth * 2);
    text->SetText("Hola\nadiós");
    // The slack of 30% leaves room for a line distance that differs from the height of a single
    // line.
    EXPECT_NEAR(text->PreferredHeight(), 2 * oneLine, oneLine * 0.3f);
    // Wrapping in a narrow rectangle adds lines but leaves the unwrapped width.
    text->SetText("uno dos tres cuatro cinco seis");
    float wide = text->PreferredWidth();
    // Six words can't fit in two lines of 60 units, so at least three lines are expected, and 2.5
    // line heights tell three from two.
    text->GetRectTransform()->SetSize({60, 80});
    EXPECT_GT(text->PreferredHeight(), 2.5f * oneLine);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), wide);
    text->SetWordWrapping(false);
    EXPECT_NEAR(text->PreferredHeight(), oneLine, 0.01f);
    EXPECT_GT(text->RenderedWidth(), 60) << "unwrapped text runs past the rectangle";
}

TEST_F(TextTest, RichTextColoursAndTheGradientReachTheVertices) {
    Text* text = AddText("<color=#FF0000>a</color>b<color=green>c</color>");
    // The text's alpha also applies to letters coloured by a tag: 0.5 × 255 = 127.5, which ends up
    // as 128.
    text->SetColor(Color(1, 1, 1, 0.5f));
    TextLayout& info = text->TextInfo();
    // Tags take up no entries, so the indices below count visible letters only.
    ASSERT_EQ(info.characters.size(), 3u);
    EXPECT_EQ(info.characters[0].code, U'a');
    EXPECT_EQ(info.Quad(0)[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(info.Quad(1)[0].color, (Color32{255, 255, 255, 128}));
    EXPECT_EQ(info.Quad(2)[0].color.r, 0);
    // A named colour is checked loosely, so its exact shade isn't fixed here.
    EXPECT_GT(info.Quad(2)[0].color.g, 100);
    text->SetEnableGradient(true);
    TextGradient gradient;
    gradient.topLeft = Color(0, 0, 1, 1);
    gradient.bottomLeft = Color(1, 1, 0, 1);
    text->SetGradient(gradient);
    TextLayout& graded = text->TextInfo();
    // Quad 1 is the untagged letter, so it shows the gradient alone, with the text's alpha. The
    // right-hand corners were not set and stay white.
    EXPECT_EQ(graded.Quad(1)[QuadCorner::TOP_LEFT].color, (Color32{0, 0, 255, 128}));
    EXPECT_EQ(graded.Quad(1)[QuadCorner::BOTTOM_LEFT].color, (Color32{255, 255, 0, 128}));
    EXPECT_EQ(graded.Quad(1)[QuadCorner::TOP_RIGHT].color, (Color32{255, 255, 255, 128}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAlignment alignment;
        float expectedX;  // where the rendered bounds should touch: -1 left, 0 centre, 1 right
        float expectedY;  // -1 bottom, 0 middle, 1 top
    } cases[] = {{TextAlignment::TopLeft, -1, 1},
                 {TextAlignment::Center, 0, 0},
                 {TextAlignment::BottomRight, 1, -1},
                 {TextAlignment::Left, -1, 0},
                 {TextAlignment::Top, 0, 1}};
    Text* text = AddText("Mm");
    Rect area = text->GetRectTransform()->GetRect();
    for (const Case& c : cases) {
        text->SetAlignment(c.alignment);
        Rect bounds = text->TextInfo().renderedBounds;
        const float slack = 3;  // side bearings
        // Across, the letters' ink; up and down, the line's box (ascender to descender).
        auto along = [](float side, float low, float high) {
            return side < 0 ? low : (side > 0 ? high : (low + high) / 2);
        };
        const TextLayout& info = text->TextInfo();
        ASSERT_EQ(info.lines.size(), 1u);
        EXPECT_NEAR(along(c.expectedX, bounds.xMin(), bounds.xMax()),
                    along(c.expectedX, area.xMin(), area.xMax()), slack);
        EXPECT_NEAR(along(c.expectedY, info.lines[0].descender, info.lines[0].ascender),
                    along(c.expectedY, area.yMin(), area.yMax()), 1.0f);
    }
}

TEST_F(TextTest, MovedVerticesStayUntilTheTextChanges) {
    Text* text = AddText("ab");
    float original = text->TextInfo().Quad(1)[0].position.y;
    for (TextVertex& vertex : text->TextInfo().Quad(1)) vertex.position.y += 10;
    EXPECT_FLOAT_EQ(text->TextInfo().Quad(1)[0].position.y, original + 10);
    text->SetText("ab");
    EXPECT_FLOAT_EQ(text->TextInfo().Quad(1)[0].position.y, original + 10) << "an equal text changes nothing";
    // Forces a new layout although nothing changed, which drops the offset that the equal text
    // above left in place.
    text->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(text->TextInfo().Quad(1)[0].position.y, original);
    for (TextVertex& vertex : text->TextInfo().Quad(1)) vertex.position.y += 10;
    text->SetFontSize(21);
    EXPECT_NE(text->TextInfo().Quad(1)[0].position.y, original + 10);
}

TEST_F(TextTest, AnUnknownFontFallsBackToTheDefaultFace) {
    Text* text = AddText("abc");
    float width = text->PreferredWidth();
    text->SetFontName("No Such Face");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), width);
    EXPECT_EQ(text->TextInfo().characters.size(), 3u);
}

TEST_F(TextTest, GlyphsFollowTheCanvasScaleButTheLayoutKeepsItsUnits) {
    Text* text = AddText("Planetas");
    float atOne = text->PreferredWidth();
    // The screen is 200 × 100, so the canvas scale becomes 2. Glyphs of another pixel size measure
    // slightly differently, hence the tolerance of 5%.
    canvas->SetReferenceResolution({100, 50});  // two screen pixels a canvas unit
    canvas->UpdateCanvas();
    float atTwo = text->PreferredWidth();
    EXPECT_NEAR(atTwo, atOne, atOne * 0.05f);
}

// What is drawn is what the vertices hold when the text draws, after its listeners.
TEST_F(TextTest, ListenersBeforeDrawingMayMoveCharacters) {
    DisplayOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.mode = DisplayMode::Headless;
    Display display(options);
    Text* text = AddText("I");
    text->SetFontSize(40);
    text->SetAlignment(TextAlignment::Center);
    // Draws a whole frame and counts its bright pixels in rows from up to but not including to.
    // Rows count from the bottom, and clearing first keeps the previous drawing out of the count.
    auto brightRows = [&](int from, int to) {
        display.GetRenderer().Clear(Color::Black());
        UiSystem::Render(scene, display.GetRenderer());
        auto frame = display.GetRenderer().ReadFrame();
        int bright = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < WIDTH; ++x) bright += frame->GetPixel(x, y).r > 128;
        }
        return bright;
    };
    EXPECT_GT(brightRows(30, 70), 20);
    int calls = 0;
    text->BeforeDraw().Add([&](Text& drawn) {
        ++calls;
        // Without this the second drawing would start from vertices already moved, and the letter
        // would sink another 40 units, off the screen.
        drawn.ResetVertices();
        for (TextVertex& vertex : drawn.TextInfo().Quad(0)) vertex.position.y -= 40;
    });
    EXPECT_EQ(brightRows(30, 70), 0) << "the letter moved down out of the middle";
    EXPECT_GT(brightRows(0, 30), 20) << "moved once from where it was laid out, not twice";
    // One call for each of the two drawings since the listener was added; the first drawing came
    // before it.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace Engine
