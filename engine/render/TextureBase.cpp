/*
 * Destroys a picture's GPU copy if its renderer still lives, and forgets the copy either way.
 */
#include "engine/render/TextureBase.h"

#include <SDL.h>

namespace Engine {

TextureBase::~TextureBase() {
    ReleaseGpuCopy();
}

void TextureBase::ReleaseGpuCopy() {
    if (_gpu.texture && !_gpu.owner.expired()) SDL_DestroyTexture(_gpu.texture);
    _gpu = GpuCopy();
}

}  // namespace Engine
