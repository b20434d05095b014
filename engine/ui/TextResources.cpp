#include "engine/ui/TextResources.h"

namespace Engine {

TextResources::TextResources() : _generator(_atlas) {}

TextResources& TextResources::Shared() {
    // Never destroyed: texts may be drawn or measured until the very end of the
    // run, and the pictures it holds must not outlive the object table.
    static TextResources* shared = new TextResources();
    return *shared;
}

const Texture* TextResources::PageTexture(int page) {
    if (page < 0 || page >= _atlas.PageCount()) return nullptr;
    if (static_cast<size_t>(page) >= _pages.size()) _pages.resize(static_cast<size_t>(page) + 1);
    PageCopy& copy = _pages[static_cast<size_t>(page)];
    const AtlasPage& source = _atlas.Page(page);
    if (!copy.texture || copy.version != source.version) {
        if (!copy.texture) copy.texture = std::make_unique<Texture>(source.width, source.height);
        if (copy.texture->Width() != source.width || copy.texture->Height() != source.height) {
            copy.texture->Resize(source.width, source.height);
        }
        copy.texture->SetPixels(source.pixels);
        copy.texture->Apply();
        copy.version = source.version;
        _atlas.MarkUploaded(page);
    }
    return copy.texture.get();
}

}  // namespace Engine
