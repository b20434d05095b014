#pragma once
// One TrueType face opened at one pixel size, with an optional chain of fallback
// faces that supply the glyphs it lacks. The text generator asks Resolve() which
// face draws a character; a character no face has is drawn as U+FFFD (or '?')
// and reported once. Fonts are usually obtained from a FontLibrary, which links
// the fallbacks and shares the once-only report between sizes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

struct _TTF_Font;

namespace Engine {

// Pixel metrics of one glyph; y goes up from the baseline.
struct GlyphMetrics {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
};

// The coverage of one glyph: `width` × `height` white pixels with alpha, rows
// from the TOP. The box's top-left corner sits `left` pixels right of the pen
// and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<Color32> pixels;
};

class Font;

// Which face draws a character, and which code point it draws (the character
// itself, or the replacement when no face has it). A null font means nothing
// can be drawn at all.
struct ResolvedGlyph {
    const Font* font = nullptr;
    char32_t code = 0;
    bool replaced = false;
};

// Remembers the characters already reported as missing, so the log names each
// one once however many texts and sizes ask for it.
class MissingGlyphLog {
public:
    // True the first time `code` is reported.
    bool Report(char32_t code) { return _reported.insert(code).second; }

private:
    std::unordered_set<char32_t> _reported;
};

class Font {
public:
    // Opens `path` at `pixelSize` pixels per em. A file that cannot be opened is
    // an I/O failure: a warning and a null result. Throws ArgumentError for a
    // size below 1.
    static std::unique_ptr<Font> Load(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Distinguishes fonts in caches keyed by font (never reused within a run).
    uint32_t Id() const { return _id; }
    const std::string& Path() const { return _path; }
    // The family name the file declares ("Andika").
    const std::string& FamilyName() const { return _familyName; }
    int PixelSize() const { return _pixelSize; }
    // Pixels above the baseline (positive) and below it (negative).
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }
    // Recommended distance between the baselines of two lines.
    int LineHeight() const { return _lineHeight; }

    // Whether this face alone (not its fallbacks) has a glyph for `code`.
    bool HasGlyph(char32_t code) const;
    // Metrics from this face; a zero record when the face has no such glyph.
    GlyphMetrics Metrics(char32_t code) const;
    // Kerning in pixels between two glyphs of this face.
    int Kerning(char32_t previous, char32_t code) const;
    // Renders a glyph of this face; an empty bitmap for blank glyphs (spaces).
    GlyphBitmap Rasterize(char32_t code) const;

    // Faces tried in turn for a character this one lacks. Fonts are not owned;
    // a chain that loops back is a programming mistake.
    void SetFallback(const Font* fallback);
    const Font* Fallback() const { return _fallback; }
    void SetMissingGlyphLog(std::shared_ptr<MissingGlyphLog> log);

    // Finds the face that draws `code`; see ResolvedGlyph.
    ResolvedGlyph Resolve(char32_t code) const;

private:
    Font(_TTF_Font* handle, std::string path, int pixelSize);

    _TTF_Font* _handle;
    uint32_t _id;
    std::string _path;
    std::string _familyName;
    int _pixelSize;
    int _ascent = 0;
    int _descent = 0;
    int _lineHeight = 0;
    const Font* _fallback = nullptr;
    std::shared_ptr<MissingGlyphLog> _missingLog;
    mutable std::unordered_map<char32_t, ResolvedGlyph> _resolved;
};

}  // namespace Engine
