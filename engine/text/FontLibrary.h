#pragma once
// Finds fonts by name and keeps one opened Font per name and pixel size, with
// its fallback chain linked at the same size. A new library knows the default
// face "Andika" (made for early readers), which falls back to "DejaVu Sans";
// content may register more faces or point these names at its own copies.
//   FontLibrary fonts;
//   const Font* font = fonts.Get(FontLibrary::DEFAULT_FONT, 36);
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/Font.h"

namespace Engine {

class FontLibrary {
public:
    static constexpr const char* DEFAULT_FONT = "Andika";
    static constexpr const char* DEFAULT_FALLBACK_FONT = "DejaVu Sans";

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Names are compared ignoring ASCII case. Registering a name again replaces
    // its file and fallback and drops the sizes opened from the old file. An
    // empty `fallbackName` means no fallback.
    void Register(std::string_view name, std::string path, std::string_view fallbackName = {});
    bool Has(std::string_view name) const;

    // The font at `pixelSize` (at least 1), opened on first use. Null, with a
    // warning, when the name is unknown or its file cannot be opened; a fallback
    // that cannot be opened is left out of the chain.
    const Font* Get(std::string_view name, int pixelSize);
    const Font* GetDefault(int pixelSize) { return Get(DEFAULT_FONT, pixelSize); }

    // Fonts opened so far (every name and size).
    size_t OpenCount() const { return _opened.size(); }

private:
    struct Entry {
        std::string path;
        std::string fallback;  // lower-cased name
    };

    // `chain` holds the names being opened further up, to stop circular fallbacks.
    const Font* Open(const std::string& key, int pixelSize, std::vector<std::string>& chain);

    std::map<std::string, Entry> _entries;  // by lower-cased name
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _opened;
    std::shared_ptr<MissingGlyphLog> _missingLog = std::make_shared<MissingGlyphLog>();
};

}  // namespace Engine
