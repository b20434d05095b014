/*
 * Keeps a picture as one row-by-row array whose length is width times height, a match that Resize
 * sets up and the index arithmetic elsewhere relies on. Reads of pixels check readability first,
 * while writes do not, so a non-readable picture can still be filled. Writes change only the
 * array; the applied version moves separately, through Apply. Mip levels are themselves textures,
 * owned by the picture they were made from.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Error.h"

namespace Engine {

Texture::Texture(int width, int height, Readability readability) : _readability(readability) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    if (width < 0 || height < 0) {
        throw ArgumentError(fmt::format("Texture size must not be negative: {}x{}", width, height));
    }
    _width = width;
    _height = height;
    // Each side is widened before multiplying, so a large picture does not overflow int. Assigning
    // also overwrites old pixels when the count stays the same.
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

void Texture::RequireReadable() const {
    if (!IsReadable()) {
        throw InvalidOperationError(fmt::format("Texture '{}' is not readable", Name()));
    }
}

std::vector<Color32> Texture::GetPixels() const {
    RequireReadable();
    return _pixels;
}

std::span<const Color32> Texture::PixelView() const {
    RequireReadable();
    return _pixels;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != _pixels.size()) {
        throw ArgumentError(
            fmt::format("Texture '{}' holds {} pixels, {} given", Name(), _pixels.size(), pixels.size()));
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

Color32 Texture::GetPixel(int x, int y) const {
    RequireReadable();
    // Must come before the clamps: with a zero side the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (_pixels.empty()) return Color32{};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_width)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw IndexOutOfRangeError(
            fmt::format("Pixel ({}, {}) is outside texture '{}' of {}x{}", x, y, Name(), _width, _height));
    }
    _pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_width)] = color;
}

Color Texture::GetPixelBilinear(float u, float v) const {
    RequireReadable();
    if (_pixels.empty()) return Color::Clear();
    // Pixel centres sit at half-pixel offsets, so u = 0 and u = 1 land on the
    // outer edges of the first and last pixels and read them unblended.
    const float x = Mathf::Clamp01(u) * static_cast<float>(_width) - 0.5f;
    const float y = Mathf::Clamp01(v) * static_cast<float>(_height) - 0.5f;
    // Floor, not a plain cast, because x can be as low as -0.5: that gives column -1 with weight
    // 0.5, and clamping makes both neighbours column 0. In a picture 4 wide, u = 0.5 gives x =
    // 1.5, an equal mix of columns 1 and 2.
    const float x0f = std::floor(x);
    const float y0f = std::floor(y);
    const float tx = x - x0f;
    const float ty = y - y0f;
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    auto at = [this](int px, int py) {
        px = std::clamp(px, 0, _width - 1);
        py = std::clamp(py, 0, _height - 1);
        return _pixels[static_cast<size_t>(px) + static_cast<size_t>(py) * static_cast<size_t>(_width)]
            .ToColor();
    };
    const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture::GenerateMipmaps() {
    RequireReadable();
    _mips.clear();
    const Texture* source = this;
    // Each level is made from the one before, not from the full picture. A side that reaches 1
    // stays there while the other shrinks: 5x3 gives 2x1, then 1x1.
    while (source->_width > 1 || source->_height > 1) {
        const int width = std::max(1, source->_width / 2);
        const int height = std::max(1, source->_height / 2);
        auto level = std::make_unique<Texture>(width, height);
        level->SetName(Name());
        level->SetFilterMode(FilterMode::Bilinear);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // An odd size leaves its last row or column out of the level below.
                const int x0 = 2 * x, y0 = 2 * y;
                // The clamp matters for a side of 1, where the same row or column is sampled
                // twice.
                const int x1 = std::min(x0 + 1, source->_width - 1),
                          y1 = std::min(y0 + 1, source->_height - 1);
                const Color32 samples[4] = {
                    source->_pixels[x0 + y0 * source->_width], source->_pixels[x1 + y0 * source->_width],
                    source->_pixels[x0 + y1 * source->_width], source->_pixels[x1 + y1 * source->_width]};
                auto average = [&](auto channel) {
                    int sum = 0;
                    for (const Color32& sample : samples) sum += sample.*channel;
                    // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, not 1. The
                    // largest sum, 1020, still gives 255.
                    return static_cast<uint8_t>((sum + 2) / 4);
                };
                level->_pixels[x + y * width] = {average(&Color32::r), average(&Color32::g),
                                                 average(&Color32::b), average(&Color32::a)};
            }
        }
        level->Apply();
        _mips.push_back(std::move(level));
        // The level lives on the heap, so this pointer stays valid when the vector grows.
        source = _mips.back().get();
    }
}

const Texture& Texture::MipLevel(int level) const {
    if (level < 0 || level >= MipCount()) {
        throw IndexOutOfRangeError("mip level " + std::to_string(level) + " of a chain of " +
                                   std::to_string(MipCount()));
    }
    // The chain leaves out the picture itself, so level 1 is at index 0.
    return level == 0 ? *this : *_mips[static_cast<size_t>(level - 1)];
}

}  // namespace Engine
