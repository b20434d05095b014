#pragma once
// The fonts, glyph atlas and text generator every interface text shares, and
// the textures that carry the atlas pages to the renderer. Lives for the whole
// run (glyphs rasterised once serve every text).
//   TextResources& shared = TextResources::Shared();
//   const Font* font = shared.Fonts().Get("Andika", 36);
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextGenerator.h"

namespace Engine {

class TextResources {
public:
    static TextResources& Shared();

    FontLibrary& Fonts() { return _fonts; }
    GlyphAtlas& Atlas() { return _atlas; }
    TextGenerator& Generator() { return _generator; }
    // The texture of an atlas page, refreshed when the page gained glyphs.
    // Null for a page that does not exist.
    const Texture* PageTexture(int page);

private:
    TextResources();

    FontLibrary _fonts;
    GlyphAtlas _atlas;
    TextGenerator _generator;
    struct PageCopy {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
    };
    std::vector<PageCopy> _pages;
};

}  // namespace Engine
