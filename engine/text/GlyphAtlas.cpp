/*
 * Packs rendered glyphs into pages of pixels and remembers where each one went. Get returns a
 * stored glyph, or rasterizes it, has Allocate find room, copies the pixels in and records
 * position and texture coordinates. Ordinary pages fill from the bottom in shelves, rows of glyphs
 * of similar height placed left to right. Adding pixels to a page raises its version and sets its
 * dirty flag, which MarkUploaded clears.
 */
#include "engine/text/GlyphAtlas.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/text/Font.h"

namespace Engine {

namespace {

// Font id in the upper 32 bits, code point in the lower: id 3 with U+0041 gives 0x300000041.
uint64_t Key(const Font& font, char32_t code) {
    return (static_cast<uint64_t>(font.Id()) << 32) | code;
}

int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result <<= 1;
    return result;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(pageSize) {
    if (pageSize < 16)
        throw ArgumentError(fmt::format("Atlas pages must be at least 16 pixels, not {}", pageSize));
}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, char32_t code) const {
    const auto found = _glyphs.find(Key(font, code));
    return found != _glyphs.end() ? &found->second : nullptr;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t code) {
    const uint64_t key = Key(font, code);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    AtlasGlyph glyph;
    glyph.advance = font.Metrics(code).advance;
    const GlyphBitmap bitmap = font.Rasterize(code);
    if (bitmap.width > 0 && bitmap.height > 0) {
        // The padding on each side keeps neighbouring glyphs apart; x and y are then moved inside
        // it to the glyph itself.
        Allocate(bitmap.width + 2 * PADDING, bitmap.height + 2 * PADDING, glyph.page, glyph.x, glyph.y);
        glyph.x += PADDING;
        glyph.y += PADDING;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        glyph.left = bitmap.left;
        glyph.top = bitmap.top;

        AtlasPage& page = _pages[glyph.page];
        // Bitmap rows run from the top, page rows from the bottom.
        for (int row = 0; row < bitmap.height; ++row) {
            // For a glyph 10 high at y 5, row 0 lands on page row 14 and row 9 on page row 5.
            const int pageRow = glyph.y + bitmap.height - 1 - row;
            std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        page.pixels.begin() + static_cast<ptrdiff_t>(pageRow) * page.width + glyph.x);
        }
        page.dirty = true;
        ++page.version;
        const auto pageWidth = static_cast<float>(page.width);
        const auto pageHeight = static_cast<float>(page.height);
        glyph.uv =
            Rect(static_cast<float>(glyph.x) / pageWidth, static_cast<float>(glyph.y) / pageHeight,
                 static_cast<float>(glyph.width) / pageWidth, static_cast<float>(glyph.height) / pageHeight);
    }
    // Blank glyphs are stored as well, with just their advance, so a space is not rasterized
    // again.
    return _glyphs.emplace(key, glyph).first->second;
}

const AtlasPage& GlyphAtlas::Page(int index) const {
    if (index < 0 || index >= PageCount()) {
        throw IndexOutOfRangeError(
            fmt::format("Atlas page {} does not exist ({} pages)", index, PageCount()));
    }
    return _pages[index];
}

void GlyphAtlas::MarkUploaded(int index) {
    // Called for its range check, which throws before the plain index below.
    Page(index);
    _pages[index].dirty = false;
}

// All four go together: glyphs and shelves hold page indices, and _pageTop runs parallel to
// _pages.
void GlyphAtlas::Clear() {
    _pages.clear();
    _shelves.clear();
    _pageTop.clear();
    _glyphs.clear();
}

int GlyphAtlas::AddPage(int width, int height) {
    AtlasPage page;
    page.width = width;
    page.height = height;
    page.pixels.assign(static_cast<size_t>(width) * height, Color32{255, 255, 255, 0});
    page.dirty = true;
    page.version = 1;
    _pages.push_back(std::move(page));
    _pageTop.push_back(0);
    return PageCount() - 1;
}

void GlyphAtlas::Allocate(int width, int height, int& page, int& x, int& y) {
    // On 256-pixel pages, a 300 by 40 request gets its own page of 512 by 256.
    if (width > _pageSize || height > _pageSize) {
        page =
            AddPage(std::max(_pageSize, NextPowerOfTwo(width)), std::max(_pageSize, NextPowerOfTwo(height)));
        _pageTop[page] = _pages[page].height;  // nothing else goes on an oversized page
        x = 0;
        y = 0;
        return;
    }
    // The lowest shelf that is tall enough without wasting more than a third
    // of its height, else a new shelf, else a new page.
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        // A request 20 high accepts shelves 20 to 30 high: 30 * 2 equals 20 * 3, while 31 is too
        // tall.
        const bool fits = shelf.height >= height && shelf.height * 2 <= height * 3 &&
                          shelf.nextX + width <= _pages[shelf.page].width;
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr) {
        int target = -1;
        for (int index = 0; index < PageCount() && target < 0; ++index) {
            if (_pages[index].width == _pageSize && _pageTop[index] + height <= _pages[index].height)
                target = index;
        }
        if (target < 0) target = AddPage(_pageSize, _pageSize);
        // The shelf takes the height of the request that opened it, and _pageTop rises by as much,
        // so the next shelf starts above it.
        _shelves.push_back(Shelf{target, _pageTop[target], height, 0});
        _pageTop[target] += height;
        best = &_shelves.back();
    }
    page = best->page;
    x = best->nextX;
    y = best->y;
    best->nextX += width;
}

}  // namespace Engine
