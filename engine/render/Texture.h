#pragma once
// A picture of RGBA32 pixels kept in CPU memory, for pictures the program reads
// or paints (hit tests, the coloring canvas, screenshots). Row 0 is the BOTTOM
// row and pixel (x, y) sits at index x + y × width. Writes reach the screen
// after Apply(), which the renderer turns into one upload on the next draw.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextureBase.h"

namespace Engine {

// Whether the program may read a picture's pixels back (pictures loaded only for
// display are marked non-readable, and reading them is refused).
enum class Readability { Readable, NonReadable };

class Texture : public TextureBase {
    ENGINE_TYPE(Texture, TextureBase)

public:
    Texture() = default;
    // A width × height picture of transparent black pixels; throws ArgumentError
    // for a negative size.
    Texture(int width, int height, Readability readability = Readability::Readable);

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    // Changes the size; every pixel becomes transparent black.
    void Resize(int width, int height);

    bool IsReadable() const { return _readability == Readability::Readable; }
    void SetReadability(Readability readability) { _readability = readability; }

    // Reads throw InvalidOperationError naming the picture when it is not readable.
    std::vector<Color32> GetPixels() const;
    // A view of the pixels without a copy; valid until the next write or resize.
    std::span<const Color32> PixelView() const;
    // Throws ArgumentError unless `pixels` holds exactly width × height entries.
    void SetPixels(std::span<const Color32> pixels);

    // Coordinates outside the picture read the nearest edge pixel, as sampling does.
    Color32 GetPixel(int x, int y) const;
    // Throws IndexOutOfRangeError for a pixel outside the picture.
    void SetPixel(int x, int y, Color32 color);
    // Bilinear sample between pixel centres over the whole picture; u and v are
    // clamped to 0..1 (v = 0 is the bottom edge).
    Color GetPixelBilinear(float u, float v) const;

    // A chain of copies, each half the size of the one before (box filtered),
    // down to 1 x 1, for pictures drawn much smaller than they are: with the
    // Trilinear filter the renderer draws from the level nearest the size on
    // screen. The chain is a snapshot; make it again after changing pixels.
    // Throws InvalidOperationError for a picture that is not readable.
    void GenerateMipmaps();
    void ClearMipmaps() { _mips.clear(); }
    // 1 without a chain; level 0 is the picture itself.
    int MipCount() const { return 1 + static_cast<int>(_mips.size()); }
    const Texture& MipLevel(int level) const;

    // Makes the writes so far visible to the renderer (uploaded on the next draw).
    void Apply() { ++_appliedVersion; }
    uint64_t AppliedVersion() const { return _appliedVersion; }

private:
    friend class Renderer;
    friend class ImageCodec;

    void RequireReadable() const;
    const Color32* Data() const { return _pixels.data(); }
    Color32* MutableData() { return _pixels.data(); }

    int _width = 0;
    int _height = 0;
    Readability _readability = Readability::Readable;
    std::vector<Color32> _pixels;
    uint64_t _appliedVersion = 0;
    std::vector<std::unique_ptr<Texture>> _mips;  // levels 1 and up
};

}  // namespace Engine
