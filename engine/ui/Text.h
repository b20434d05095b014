#pragma once
// An interface text: UTF-8 with rich-text tags (<color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <mspace=Nem>), laid out in the node's rectangle with a font
// size, colour, optional four-corner gradient, alignment and word wrap. Glyphs
// are rasterised at the size they cover on screen, so text stays crisp at any
// canvas scale. The layout is worked out again only when something it depends
// on changed; until then the character quads may be moved, and are drawn as
// they are left (curved or popping texts):
//   TextLayout& info = text->TextInfo();
//   for (TextVertex& vertex : info.Quad(3)) vertex.position.y += 10;
// Components that move them every frame can listen to BeforeDraw() and start
// from ResetVertices().
#include <string>

#include "engine/core/Event.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Colours of the four corners of every character; they multiply the text colour.
struct TextGradient {
    ENGINE_RECORD(TextGradient, void)
    static void DescribeFields(Fields<TextGradient>& fields);

    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();
    bool operator==(const TextGradient&) const = default;
};

class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic)

public:
    static void DescribeFields(Fields<Text>& fields);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // A name the font library knows; "Andika" by default.
    const std::string& FontName() const { return _font; }
    void SetFontName(std::string name) { _font = std::move(name); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool WordWrapping() const { return _wordWrapping; }
    void SetWordWrapping(bool wrap) { _wordWrapping = wrap; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    bool EnableGradient() const { return _enableGradient; }
    void SetEnableGradient(bool enable) { _enableGradient = enable; }
    const TextGradient& Gradient() const { return _gradient; }
    void SetGradient(const TextGradient& gradient) { _gradient = gradient; }

    // The width the text needs without wrapping, and the height of its lines as
    // they wrap in the current rectangle.
    float PreferredWidth();
    float PreferredHeight();
    // The size of the quads drawn.
    float RenderedWidth();
    float RenderedHeight();

    // The current layout (worked out again first if anything changed).
    TextLayout& TextInfo();
    // Works the layout out again now, dropping any moved vertices.
    void ForceMeshUpdate();
    // Puts every vertex back where the layout placed it (cheaper than a new
    // layout; for effects that move characters afresh each frame).
    void ResetVertices();

    // Called just before the text is drawn, after any new layout.
    Event<Text&>& BeforeDraw() { return _beforeDraw; }

    // Texts draw one mesh per atlas page from their layout; this one mesh stays empty.
    void PopulateMesh(UiMesh& mesh) const override { mesh.Clear(); }
    void Draw(UiDrawContext& context) override;

private:
    // Everything the layout depends on, to know when it is stale.
    struct LayoutKey {
        std::string text;
        std::string font;
        float fontSize = 0;
        int pixelSize = 0;
        Color color;
        bool gradient = false;
        TextGradient gradientColors;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool wordWrapping = true;
        bool richText = true;
        float lineSpacing = 1;
        Rect rect;
        bool operator==(const LayoutKey&) const = default;
    };

    LayoutKey CurrentKey() const;
    // Screen pixels per unit of the node's space, for the glyph size.
    float PixelScale() const;
    void Generate(const LayoutKey& key);

    std::string _text;
    std::string _font = "Andika";
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _wordWrapping = true;
    bool _richText = true;
    float _lineSpacing = 1;
    bool _enableGradient = false;
    TextGradient _gradient;

    TextLayout _layout;
    std::vector<TextMesh> _generatedMeshes;  // the vertices as laid out
    LayoutKey _layoutKey;
    bool _hasLayout = false;
    UiMesh _pageMesh;
    Event<Text&> _beforeDraw;
};

}  // namespace Engine

ENGINE_ENUM(Engine::TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
            BottomRight)
