/*
 * Rejects a zero or negative side at construction, so a size such as 0x720 throws ArgumentError
 * straight away.
 */
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentError(fmt::format("RenderTexture size must be positive: {}x{}", width, height));
    }
}

}  // namespace Engine
