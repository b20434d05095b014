/*
 * Blurs and recolours pictures on the CPU. Blur spreads the pixels into float channels, runs box
 * passes back and forth between two buffers, then rounds the result into the destination. The
 * in-place ShiftHsv and Multiply take the pixels out as a vector, change each one as a float Color
 * and store them again. Each effect that changes pixels ends with SetPixels followed by Apply.
 */
#include "engine/render/ImageEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::ImageEffects {

namespace {

// One box pass along rows (stride 1) or columns (stride width) with a running sum.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int radius,
             bool rows) {
    // `in` and `out` must be different buffers: the running sum still subtracts input values at
    // positions whose output is already written.
    int lines = rows ? height : width;
    int length = rows ? width : height;
    int step = rows ? 4 : 4 * width;
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        size_t base = rows ? static_cast<size_t>(line) * width * 4 : static_cast<size_t>(line) * 4;
        for (int channel = 0; channel < 4; ++channel) {
            auto at = [&](int i) {
                i = std::clamp(i, 0, length - 1);  // edges repeat
                return in[base + static_cast<size_t>(i) * step + channel];
            };
            // The sum starts as the window around pixel 0, then each step adds the value entering
            // and subtracts the one leaving, so the cost per pixel does not grow with the radius.
            // With radius 1 and values 0, 30, 60, 90 the sums are 30, 90, 180, 240 and the output
            // is 10, 30, 60, 80.
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < length; ++i) {
                out[base + static_cast<size_t>(i) * step + channel] = sum * scale;
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

}  // namespace

void Blur(const Texture& source, Texture& destination, float amountX, float amountY) {
    int width = source.Width(), height = source.Height();
    destination.Resize(width, height);
    if (width == 0 || height == 0) return;
    std::span<const Color32> pixels = source.PixelView();
    std::vector<float> a(pixels.size() * 4), b(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        a[i * 4 + 0] = pixels[i].r;
        a[i * 4 + 1] = pixels[i].g;
        a[i * 4 + 2] = pixels[i].b;
        a[i * 4 + 3] = pixels[i].a;
    }
    // Three box passes of radius r approximate a Gaussian of sigma ≈ r. Any
    // amount above zero blurs by at least a pixel, so small pictures (the
    // 128-pixel popup backdrop) still blur both ways.
    auto radius = [](float amount, int size) {
        // An amount of 0.01 gives radius 4 at 1280 pixels (12.8 / 3 rounded). At 128 pixels it
        // rounds to 0 and is raised to 1.
        return amount > 0
                   ? std::max(1, static_cast<int>(std::lround(amount * static_cast<float>(size) / 3.0f)))
                   : 0;
    };
    int radiusX = radius(amountX, width);
    int radiusY = radius(amountY, height);
    // The swap after each pass leaves the newest picture in `a`, so a direction with radius 0 can
    // be skipped and the final read is still right.
    for (int pass = 0; pass < 3; ++pass) {
        if (radiusX > 0) {
            BoxPass(a, b, width, height, radiusX, true);
            a.swap(b);
        }
        if (radiusY > 0) {
            BoxPass(a, b, width, height, radiusY, false);
            a.swap(b);
        }
    }
    std::vector<Color32> result(pixels.size());
    // Rounding rather than truncating keeps a flat 255 area at 255 when float error leaves it
    // slightly below.
    auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = {channel(a[i * 4]), channel(a[i * 4 + 1]), channel(a[i * 4 + 2]), channel(a[i * 4 + 3])};
    }
    destination.SetPixels(result);
    destination.Apply();
}

// Converts to hue, saturation and value, adjusts them and converts back; alpha passes through. For
// example, (1, 0.5, 0) has hue 30; turned by 120 it becomes 150, which lies in sector 2 with
// chroma 1 and x 0.5, giving (0, 1, 0.5). Greys have delta 0 and so saturation 0: turning the hue
// or scaling the saturation leaves them grey.
Color ShiftHsv(Color c, float hueDegrees, float saturation, float value) {
    float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    float h = 0;
    if (delta > 0) {
        // This branch gives a negative hue when blue exceeds green; Repeat360 below wraps it after
        // the shift is added.
        if (maxC == c.r)
            h = 60 * std::fmod((c.g - c.b) / delta, 6.0f);
        else if (maxC == c.g)
            h = 60 * ((c.b - c.r) / delta + 2);
        else
            h = 60 * ((c.r - c.g) / delta + 4);
    }
    float s = maxC > 0 ? delta / maxC : 0;
    float v = maxC;
    h = Mathf::Repeat360(h + hueDegrees);
    s = Mathf::Clamp01(s * saturation);
    v = Mathf::Clamp01(v * value);
    float chroma = v * s;
    float x = chroma * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1));
    float m = v - chroma;
    float r = 0, g = 0, b = 0;
    // Each sector spans 60 degrees. The remainder sends a hue of exactly 360 to sector 0 instead
    // of the default case.
    int sector = static_cast<int>(h / 60) % 6;
    switch (sector) {
        case 0:
            r = chroma;
            g = x;
            break;
        case 1:
            r = x;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = x;
            break;
        case 3:
            g = x;
            b = chroma;
            break;
        case 4:
            r = x;
            b = chroma;
            break;
        default:
            r = chroma;
            b = x;
            break;
    }
    return {r + m, g + m, b + m, c.a};
}

void ShiftHsv(Texture& picture, float hueDegrees, float saturation, float value) {
    std::vector<Color32> pixels = picture.GetPixels();
    for (Color32& pixel : pixels) {
        pixel = Color32::FromColor(ShiftHsv(pixel.ToColor(), hueDegrees, saturation, value));
    }
    picture.SetPixels(pixels);
    picture.Apply();
}

void Multiply(Texture& picture, Color color) {
    std::vector<Color32> pixels = picture.GetPixels();
    for (Color32& pixel : pixels) pixel = Color32::FromColor(pixel.ToColor() * color);
    picture.SetPixels(pixels);
    picture.Apply();
}

}  // namespace Engine::ImageEffects
