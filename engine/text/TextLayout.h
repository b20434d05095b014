#pragma once
// What the text generator produces: the lines, the sizes and, per character, its
// place and its quad. Quads are grouped into one mesh per atlas page; a
// character names its mesh and its first vertex there. The vertices are plain
// data, so a component may move them (curved text, characters popping in) and
// the renderer draws whatever they hold. Coordinates are layout units with y
// going UP, in the space of the rectangle the text was laid out in.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Positions of a character's corners among its four vertices.
struct QuadCorner {
    static constexpr int BOTTOM_LEFT = 0;
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int BOTTOM_RIGHT = 3;
};

struct TextVertex {
    Vector3 position;
    Vector2 uv;  // into the mesh's atlas page, v = 0 at the bottom
    Color32 color{255, 255, 255, 255};
};

struct TextCharacter {
    char32_t code = 0;      // the character of the text (not the replacement drawn for it)
    bool visible = false;   // has a quad (blanks and line breaks do not)
    bool replaced = false;  // no font had it: a replacement glyph is drawn
    int lineIndex = 0;
    float baseline = 0;        // y of the line's baseline
    float originX = 0;         // x of the pen where the character starts
    float advance = 0;         // how far the pen moves past it
    int page = -1;             // atlas page of its glyph (−1 when not visible)
    int meshIndex = -1;        // index into TextLayout::meshes (−1 when not visible)
    int vertexIndex = -1;      // first of its four vertices in that mesh
    uint32_t sourceIndex = 0;  // position among the code points of the text given
};

struct TextLine {
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0;  // from the first pen position to the end of the last non-blank character
    float left = 0;   // x where the line starts after alignment
    float baseline = 0;
    float ascender = 0;  // y of the line's top and bottom
    float descender = 0;
};

struct TextMesh {
    int page = 0;
    std::vector<TextVertex> vertices;  // four per visible character
    std::vector<int> indices;          // two triangles per quad: 0 1 2, 2 3 0
};

struct TextLayout {
    std::vector<TextCharacter> characters;
    std::vector<TextLine> lines;
    std::vector<TextMesh> meshes;
    // Width the text needs on one line per hard line break; height of the lines
    // as laid out (wrapped when wrapping is on).
    float preferredWidth = 0;
    float preferredHeight = 0;
    // Bounds of the quads drawn, as generated; empty when nothing is visible.
    Rect renderedBounds;

    float RenderedWidth() const { return renderedBounds.width; }
    float RenderedHeight() const { return renderedBounds.height; }

    // The four vertices of a character, to move it; empty for one without a
    // quad. Throws IndexOutOfRangeError for a character that does not exist.
    std::span<TextVertex> Quad(int characterIndex);
    std::span<const TextVertex> Quad(int characterIndex) const;

    // Bounds of the vertices as they are now (after any moves).
    Rect CurrentBounds() const;
    void Clear();
};

}  // namespace Engine
