#pragma once
// Rasterised glyphs packed into pages of CPU pixels, shared by every text drawn
// with the fonts it has seen. A page is RGBA32 with row 0 at the BOTTOM (the
// picture convention), white with the glyph's coverage in alpha, so a renderer
// can copy it into a texture as is. A page whose pixels changed is dirty until
// the renderer has uploaded it and calls MarkUploaded().
//   const AtlasGlyph& glyph = atlas.Get(*font, U'ñ');
//   if (atlas.Page(glyph.page).dirty) { upload; atlas.MarkUploaded(glyph.page); }
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Font;

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // index x + y × width, y = 0 the bottom row
    bool dirty = false;
    uint64_t version = 0;  // counts changes, for consumers that keep their own copy
};

// Where a glyph lives and how it sits on the pen, in the font's pixels. Blank
// glyphs (spaces) take no room: their page is −1.
struct AtlasGlyph {
    int page = -1;
    int x = 0;  // pixel box in the page, y from the bottom
    int y = 0;
    int width = 0;
    int height = 0;
    Rect uv;       // the same box in 0..1 texture coordinates, v = 0 at the bottom
    int left = 0;  // box's left edge right of the pen
    int top = 0;   // box's top edge above the baseline
    int advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    // Transparent pixels kept around each glyph so filtering never bleeds a
    // neighbour into it.
    static constexpr int PADDING = 1;

    explicit GlyphAtlas(int pageSize = DEFAULT_PAGE_SIZE);

    // The glyph for `code` of exactly this face (no fallback), rasterised and
    // packed on first use. A glyph larger than a page gets a page of its own.
    const AtlasGlyph& Get(const Font& font, char32_t code);
    // Null when the glyph has not been added yet.
    const AtlasGlyph* Find(const Font& font, char32_t code) const;

    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Throws IndexOutOfRangeError for a page that does not exist.
    const AtlasPage& Page(int index) const;
    void MarkUploaded(int index);
    size_t GlyphCount() const { return _glyphs.size(); }

    // Forgets every glyph and page (texts generated before must be generated again).
    void Clear();

private:
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    // Finds room for a w × h box (padding included); returns the page and corner.
    void Allocate(int width, int height, int& page, int& x, int& y);
    int AddPage(int width, int height);

    int _pageSize;
    std::vector<AtlasPage> _pages;
    std::vector<Shelf> _shelves;
    std::vector<int> _pageTop;  // per page: first row above the highest shelf
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
};

}  // namespace Engine
