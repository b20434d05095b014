/*
 * Maps font names to files and keeps each face it has opened for reuse by name and size. Get
 * checks the request and hands over to Open, which loads the face, calls itself for the fallback
 * at the same size, links the two and stores the result. The library owns the fonts, so pointers
 * it returned end when Register replaces a name or the library is destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

namespace {

constexpr const char* ANDIKA_PATH = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
constexpr const char* DEJAVU_SANS_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

FontLibrary::FontLibrary() {
    Register(DEFAULT_FALLBACK_FONT, DEJAVU_SANS_PATH);
    Register(DEFAULT_FONT, ANDIKA_PATH, DEFAULT_FALLBACK_FONT);
}

void FontLibrary::Register(std::string_view name, std::string path, std::string_view fallbackName) {
    if (name.empty()) throw ArgumentError("A font needs a name");
    // Names and fallbacks are both stored lower-cased, so Open can look up a fallback's name
    // directly as a key.
    const std::string key = Text::ToLowerAscii(name);
    // Fonts of other names may use this one as a fallback, so every opened
    // font goes: their chains would otherwise point at a face being replaced.
    if (_entries.contains(key)) _opened.clear();
    _entries[key] = Entry{std::move(path), Text::ToLowerAscii(fallbackName)};
}

bool FontLibrary::Has(std::string_view name) const {
    return _entries.contains(Text::ToLowerAscii(name));
}

const Font* FontLibrary::Get(std::string_view name, int pixelSize) {
    if (pixelSize < 1)
        throw ArgumentError(fmt::format("Font size must be at least 1 pixel, not {}", pixelSize));
    const std::string key = Text::ToLowerAscii(name);
    if (!_entries.contains(key)) {
        Log::Warning("[Text] Unknown font \"{}\"", name);
        return nullptr;
    }
    std::vector<std::string> chain;
    return Open(key, pixelSize, chain);
}

const Font* FontLibrary::Open(const std::string& key, int pixelSize, std::vector<std::string>& chain) {
    const auto opened = _opened.find({key, pixelSize});
    if (opened != _opened.end()) return opened->second.get();

    const auto entry = _entries.find(key);
    if (entry == _entries.end()) return nullptr;
    std::unique_ptr<Font> font = Font::Load(entry->second.path, pixelSize);
    // Failures are not stored, so a later request tries the file again.
    if (font == nullptr) return nullptr;
    font->SetMissingGlyphLog(_missingLog);

    // If A falls back to B and B to A, opening A lists A, then B finds it here and is stored
    // without a fallback.
    chain.push_back(key);
    const std::string& fallbackKey = entry->second.fallback;
    if (!fallbackKey.empty()) {
        // Content could name fallbacks in a circle; the font that would close
        // it simply stands without a fallback.
        if (std::find(chain.begin(), chain.end(), fallbackKey) != chain.end()) {
            Log::Warning("[Text] Fallbacks of font \"{}\" lead back to \"{}\"; left out", key, fallbackKey);
        } else if (!_entries.contains(fallbackKey)) {
            Log::Warning("[Text] Font \"{}\" falls back to unknown font \"{}\"", key, fallbackKey);
        } else if (const Font* fallback = Open(fallbackKey, pixelSize, chain)) {
            font->SetFallback(fallback);
        }
    }
    chain.pop_back();

    // Taken before the move below, which leaves `font` null.
    const Font* result = font.get();
    _opened[{key, pixelSize}] = std::move(font);
    return result;
}

}  // namespace Engine
