/*
 * Opens font faces through SDL_ttf, measures and renders single glyphs, and decides which face of
 * a fallback chain draws a character. Load takes one library initialisation and one handle, which
 * the new font holds until its destructor gives both back. Metrics and Rasterize ask this face
 * alone, while Resolve walks the chain, so a caller resolves first and then measures or renders
 * with the face and code point returned. Resolve caches its answers until SetFallback changes the
 * chain.
 */
#include "engine/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

std::atomic<uint32_t> g_nextFontId{1};

// Characters tried, in order, in place of one that no face has.
constexpr char32_t REPLACEMENTS[] = {U'\uFFFD', U'?'};

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    if (pixelSize < 1)
        throw ArgumentError(fmt::format("Font size must be at least 1 pixel, not {}", pixelSize));
    // The library counts initialisations, so each font holds one for its lifetime.
    if (TTF_Init() != 0) {
        Log::Warning("[Text] Cannot start the font library: {}", TTF_GetError());
        return nullptr;
    }
    // At 72 dots per inch a point is a pixel, so the size is pixels per em.
    TTF_Font* handle = TTF_OpenFontDPI(path.c_str(), pixelSize, 72, 72);
    if (handle == nullptr) {
        // Logged before TTF_Quit, while the library's error text still belongs to the failed open.
        Log::Warning("[Text] Cannot open font \"{}\": {}", path, TTF_GetError());
        // No Font exists to release the initialisation taken above, so it is given back here.
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(handle, path, pixelSize));
}

Font::Font(TTF_Font* handle, std::string path, int pixelSize)
    : _handle(handle),
      _id(g_nextFontId++),
      _path(std::move(path)),
      _pixelSize(pixelSize),
      _missingLog(std::make_shared<MissingGlyphLog>()) {
    TTF_SetFontKerning(_handle, 1);
    const char* family = TTF_FontFaceFamilyName(_handle);
    _familyName = family != nullptr ? family : _path;
    _ascent = TTF_FontAscent(_handle);
    _descent = TTF_FontDescent(_handle);
    _lineHeight = TTF_FontLineSkip(_handle);
}

// Closes the face before giving back the initialisation, because the last TTF_Quit shuts down the
// library that the handle depends on.
Font::~Font() {
    TTF_CloseFont(_handle);
    TTF_Quit();
}

bool Font::HasGlyph(char32_t code) const {
    return TTF_GlyphIsProvided32(_handle, code) != 0;
}

GlyphMetrics Font::Metrics(char32_t code) const {
    GlyphMetrics metrics;
    if (!HasGlyph(code)) return metrics;
    if (TTF_GlyphMetrics32(_handle, code, &metrics.minX, &metrics.maxX, &metrics.minY, &metrics.maxY,
                           &metrics.advance) != 0) {
        return GlyphMetrics{};
    }
    return metrics;
}

int Font::Kerning(char32_t previous, char32_t code) const {
    return TTF_GetFontKerningSizeGlyphs32(_handle, previous, code);
}

// Copies the glyph's tight box, sized by Metrics, out of the cell the library renders. A missing
// glyph has zero metrics and so takes the same early exit as a space.
GlyphBitmap Font::Rasterize(char32_t code) const {
    GlyphBitmap bitmap;
    const GlyphMetrics metrics = Metrics(code);
    const int width = metrics.maxX - metrics.minX;
    const int height = metrics.maxY - metrics.minY;
    if (width <= 0 || height <= 0) return bitmap;

    SDL_Surface* surface = TTF_RenderGlyph32_Blended(_handle, code, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Log::Warning("[Text] Cannot render U+{:04X} from \"{}\": {}", static_cast<uint32_t>(code),
                     _familyName, TTF_GetError());
        return bitmap;
    }
    // The library draws one glyph into a cell whose top row is the ascent line
    // and whose left column is the pen, both shifted when the glyph reaches past
    // them. The box is cut out of that cell by the glyph's own metrics.
    const int penColumn = std::max(0, -metrics.minX);
    // With an ascent of 30, a glyph reaching 34 moves the ascent line to row 4 and its box starts
    // at row 0; one reaching 20 starts at row 10.
    const int ascentRow = std::max(0, metrics.maxY - _ascent);
    const int boxLeft = penColumn + metrics.minX;
    const int boxTop = ascentRow + _ascent - metrics.maxY;

    bitmap.width = width;
    bitmap.height = height;
    bitmap.left = metrics.minX;
    bitmap.top = metrics.maxY;
    // Starts as transparent white, which is what remains wherever the box reaches outside the
    // rendered cell.
    bitmap.pixels.assign(static_cast<size_t>(width) * height, Color32{255, 255, 255, 0});

    SDL_Surface* argb = surface;
    // The loop below unpacks 32-bit ARGB pixels. Conversion makes a new surface, so the old one is
    // freed at once and only argb is left to free.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = nullptr;
        if (argb == nullptr) return GlyphBitmap{};
    }
    SDL_LockSurface(argb);
    for (int row = 0; row < height; ++row) {
        const int sourceRow = boxTop + row;
        if (sourceRow < 0 || sourceRow >= argb->h) continue;
        const auto* source = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(sourceRow) * argb->pitch);
        for (int column = 0; column < width; ++column) {
            const int sourceColumn = boxLeft + column;
            if (sourceColumn < 0 || sourceColumn >= argb->w) continue;
            const uint32_t pixel = source[sourceColumn];
            bitmap.pixels[static_cast<size_t>(row) * width + column] =
                Color32{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                        static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)};
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return bitmap;
}

void Font::SetFallback(const Font* fallback) {
    // Walks the whole proposed chain, since a loop through a later face would keep Resolve running
    // forever on a character no face has. Null skips the walk and removes the fallback.
    for (const Font* font = fallback; font != nullptr; font = font->_fallback) {
        ENGINE_ASSERT(font != this, "a font's fallback chain must not lead back to the font");
    }
    if (_fallback == fallback) return;
    _fallback = fallback;
    // Cached answers were chosen along the old chain.
    _resolved.clear();
}

void Font::SetMissingGlyphLog(std::shared_ptr<MissingGlyphLog> log) {
    ENGINE_ASSERT(log != nullptr, "a font needs somewhere to record missing glyphs");
    _missingLog = std::move(log);
}

ResolvedGlyph Font::Resolve(char32_t code) const {
    if (auto found = _resolved.find(code); found != _resolved.end()) return found->second;

    ResolvedGlyph resolved;
    for (const Font* font = this; font != nullptr && resolved.font == nullptr; font = font->_fallback) {
        if (font->HasGlyph(code)) resolved = {font, code, false};
    }
    if (resolved.font == nullptr) {
        // The replacement is the outer loop, so U+FFFD in a distant fallback beats '?' in this
        // face.
        for (char32_t replacement : REPLACEMENTS) {
            for (const Font* font = this; font != nullptr && resolved.font == nullptr;
                 font = font->_fallback) {
                if (font->HasGlyph(replacement)) resolved = {font, replacement, true};
            }
            if (resolved.font != nullptr) break;
        }
        if (resolved.font == nullptr) resolved.replaced = true;
        if (_missingLog->Report(code)) {
            if (resolved.font != nullptr) {
                Log::Warning("[Text] No glyph for U+{:04X} in \"{}\" or its fallbacks; drawn as U+{:04X}",
                             static_cast<uint32_t>(code), _familyName, static_cast<uint32_t>(resolved.code));
            } else {
                Log::Warning("[Text] No glyph for U+{:04X} in \"{}\" or its fallbacks, nor any replacement",
                             static_cast<uint32_t>(code), _familyName);
            }
        }
    }
    // Failures are cached too, so a character no face has costs the chain walk once until the
    // fallback changes.
    _resolved.emplace(code, resolved);
    return resolved;
}

}  // namespace Engine
