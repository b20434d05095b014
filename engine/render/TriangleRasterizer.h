#pragma once
// Draws textured, tinted triangles straight into a 32-bit picture in memory, with
// the rules of the software screen's own triangle sampler: corners on a grid of
// half pixels, pixel centres tested against the edges with the top-left rule,
// whole texels picked by barycentric weights, tint and blending in whole numbers
// rounded down. It yields the same pixels many times faster, because texel
// positions are stepped along each row instead of divided out per pixel.
//   TriangleRasterizer::Target screen{pixels, pitch, width, height, clip};
//   TriangleRasterizer::Picture picture{texels, pitch, width, height};
//   TriangleRasterizer::Draw(picture, corners, screen, TriangleRasterizer::Blending::Blend);
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class TriangleRasterizer {
public:
    // Pixels 0xAARRGGBB in native order, `pitch` bytes a row, top row first.
    struct Target {
        uint8_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        // Pixels outside [clipLeft, clipRight) × [clipTop, clipBottom) are left alone.
        int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    };
    // Texels with bytes R, G, B, A in memory, `pitch` bytes a row, top row first.
    struct Picture {
        const uint8_t* texels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };
    // A corner: its position in half pixels from the top-left, the texel it
    // shows, and the colour that multiplies the texel.
    struct Corner {
        int x = 0, y = 0;
        int u = 0, v = 0;
        Color32 color;
    };
    enum class Blending { Replace, Blend };

    // Draws one triangle; corners may come in either winding.
    static void Draw(const Picture& picture, const Corner (&corners)[3], const Target& target,
                     Blending blending);
};

}  // namespace Engine
