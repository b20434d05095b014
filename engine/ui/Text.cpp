/*
 * Turns a text's fields into a glyph layout and submits it as one mesh per atlas page. TextInfo
 * builds a fresh LayoutKey, compares it with the one last used and calls Generate only when they
 * differ; drawing and measuring both go through it, so the setters need only store their value.
 * Generate also keeps a second copy of the meshes, from which ResetVertices undoes whatever
 * effects did to the vertices.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextResources.h"

namespace Engine {

namespace {
HorizontalAlignment HorizontalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom:
            return HorizontalAlignment::Center;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            return HorizontalAlignment::Right;
        default:
            return HorizontalAlignment::Left;
    }
}

VerticalAlignment VerticalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            return VerticalAlignment::Middle;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            return VerticalAlignment::Bottom;
        default:
            return VerticalAlignment::Top;
    }
}
}  // namespace

void TextGradient::DescribeFields(Fields<TextGradient>& fields) {
    fields.Add<&TextGradient::topLeft>("topLeft")
        .Add<&TextGradient::topRight>("topRight")
        .Add<&TextGradient::bottomLeft>("bottomLeft")
        .Add<&TextGradient::bottomRight>("bottomRight");
}

void Text::DescribeFields(Fields<Text>& fields) {
    fields.Add<&Text::_text>("_text")
        .Add<&Text::_font>("_font")
        .Add<&Text::_fontSize>("_fontSize")
        .Add<&Text::_alignment>("_alignment")
        .Add<&Text::_wordWrapping>("_wordWrapping")
        .Add<&Text::_richText>("_richText")
        .Add<&Text::_lineSpacing>("_lineSpacing")
        .Add<&Text::_enableGradient>("_enableGradient")
        .Add<&Text::_gradient>("_gradient");
}

// Projects the node's origin and the point one unit above it, then measures the distance on
// screen: points landing at (100, 100) and (100, 102) give 2. Only the vertical axis is measured,
// so stretching a node sideways leaves the glyph size alone.
float Text::PixelScale() const {
    const Node* node = GetNode();
    if (!node) return 1;
    const Canvas* canvas = GetCanvas();
    const Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
    Vector3 origin = Camera::WorldToScreen(camera, node->TransformPoint({0, 0, 0}));
    Vector3 up = Camera::WorldToScreen(camera, node->TransformPoint({0, 1, 0}));
    float scale = Vector2::Distance(origin.XY(), up.XY());
    // A node scaled to nothing gives 0 and a degenerate projection may give NaN or infinity; 1
    // stands in, so the rounding in CurrentKey gets a usable number.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

Text::LayoutKey Text::CurrentKey() const {
    LayoutKey key;
    key.text = _text;
    key.font = _font;
    key.fontSize = _fontSize;
    // Size 36 at scale 1.5 asks for 54-pixel glyphs. Rounding to whole pixels also keeps the key
    // steady under tiny scale changes: at 1.01 the product 36.36 still gives 36, so no new layout
    // follows.
    key.pixelSize = std::clamp(static_cast<int>(std::lround(_fontSize * PixelScale())), 1, 1024);
    key.color = _color;
    key.gradient = _enableGradient;
    key.gradientColors = _gradient;
    key.alignment = _alignment;
    key.wordWrapping = _wordWrapping;
    key.richText = _richText;
    key.lineSpacing = _lineSpacing;
    if (const RectTransform* rect = GetRectTransform()) key.rect = rect->GetRect();
    return key;
}

// The key is stored before anything can fail. A size of 0 or a missing font therefore leaves an
// empty layout that counts as current, and TextInfo does not try again until some part of the key
// changes.
void Text::Generate(const LayoutKey& key) {
    _layoutKey = key;
    _hasLayout = true;
    _layout.Clear();
    _generatedMeshes.clear();
    if (key.fontSize <= 0) return;
    TextResources& shared = TextResources::Shared();
    const Font* font = shared.Fonts().Get(key.font, key.pixelSize);
    // A name that cannot be loaded falls back to the default font; when the default itself failed,
    // asking again is pointless.
    if (!font && key.font != FontLibrary::DEFAULT_FONT) font = shared.Fonts().GetDefault(key.pixelSize);
    if (!font) return;  // the library has said why
    TextSettings settings;
    settings.font = font;
    settings.fontSize = key.fontSize;
    settings.color = key.color;
    if (key.gradient) {
        settings.gradient = VertexGradient{key.gradientColors.topLeft, key.gradientColors.topRight,
                                           key.gradientColors.bottomLeft, key.gradientColors.bottomRight};
    }
    settings.horizontalAlignment = HorizontalOf(key.alignment);
    settings.verticalAlignment = VerticalOf(key.alignment);
    settings.wrapping = key.wordWrapping ? TextWrapping::Wrap : TextWrapping::NoWrap;
    settings.lineSpacing = key.lineSpacing;
    settings.richText = key.richText ? RichText::On : RichText::Off;
    settings.rect = key.rect;
    shared.Generator().Generate(key.text, settings, _layout);
    // Copied before callers can reach the layout, so this stays the untouched state that
    // ResetVertices needs.
    _generatedMeshes = _layout.meshes;
}

void Text::ResetVertices() {
    if (!_hasLayout) return;
    // Bounded by both lists, since callers hold a mutable layout and may have changed its number
    // of meshes. Only vertices are restored, not indices.
    for (size_t i = 0; i < _layout.meshes.size() && i < _generatedMeshes.size(); ++i) {
        _layout.meshes[i].vertices = _generatedMeshes[i].vertices;
    }
}

// The key does not look at vertices, so changes made through the returned reference last until an
// input changes or ForceMeshUpdate runs.
TextLayout& Text::TextInfo() {
    LayoutKey key = CurrentKey();
    if (!_hasLayout || !(key == _layoutKey)) Generate(key);
    return _layout;
}

void Text::ForceMeshUpdate() {
    Generate(CurrentKey());
}

float Text::PreferredWidth() {
    return TextInfo().preferredWidth;
}
float Text::PreferredHeight() {
    return TextInfo().preferredHeight;
}
float Text::RenderedWidth() {
    return TextInfo().RenderedWidth();
}
float Text::RenderedHeight() {
    return TextInfo().RenderedHeight();
}

void Text::Draw(UiDrawContext& context) {
    // Brings the layout up to date first, so BeforeDraw listeners move current vertices. The loop
    // below reads _layout directly: a listener that calls a setter must also call TextInfo for the
    // change to show in this draw.
    TextInfo();
    _beforeDraw.Invoke(*this);
    TextResources& shared = TextResources::Shared();
    for (const TextMesh& mesh : _layout.meshes) {
        // Asked for after layout, because laying out may add glyphs to a page and PageTexture
        // uploads the page again when its version moved.
        const Texture* page = shared.PageTexture(mesh.page);
        if (!page) continue;
        _pageMesh.Clear();
        _pageMesh.vertices.reserve(mesh.vertices.size());
        for (const TextVertex& vertex : mesh.vertices) {
            _pageMesh.vertices.push_back({vertex.position, vertex.color, vertex.uv, {}});
        }
        _pageMesh.indices = mesh.indices;
        context.Submit(*GetNode(), _pageMesh, page, MaterialForRendering());
    }
}

}  // namespace Engine
