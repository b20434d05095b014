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

}  // namespace Engine
