#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Engine {
namespace {

// Twice the signed area of (a, b, c): positive when the corners turn clockwise
// on a screen whose rows go down.
int64_t Cross(int ax, int ay, int bx, int by, int cx, int cy) {
    return static_cast<int64_t>(bx - ax) * (cy - ay) - static_cast<int64_t>(by - ay) * (cx - ax);
}

int64_t FloorDivide(int64_t numerator, int64_t denominator) {
    int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

// Whether the edge a → b owns the pixel centres that lie exactly on it (the
// top-left rule, for the triangle's winding).
bool OwnsItsEdge(const TriangleRasterizer::Corner& a, const TriangleRasterizer::Corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One edge's weight along a row: `start` at the row's first pixel, `step` a pixel
// to the right; pixels where start + step × x + bias >= 0 are on its inner side.
struct EdgeRow {
    int64_t start;
    int64_t step;
    int64_t bias;
    // Narrows [first, last] to the pixels on the inner side.
    void Narrow(int64_t& first, int64_t& last) const {
        const int64_t needed = -bias - start;  // step × x >= needed
        if (step == 0) {
            if (needed > 0) last = first - 1;
        } else if (step > 0) {
            first = std::max(first, -FloorDivide(-needed, step));  // ceil(needed / step)
        } else {
            last = std::min(last, FloorDivide(needed, step));  // x <= needed / step, step < 0
        }
    }
};

// A value stepped by a constant along a row and divided by `area` at every
// pixel, without a division per pixel: the quotient and the remainder move on.
struct SteppedQuotient {
    int64_t quotient = 0;
    int64_t remainder = 0;
    int64_t stepQuotient = 0;
    int64_t stepRemainder = 0;
    int64_t area = 1;

    SteppedQuotient(int64_t value, int64_t step, int64_t divisor) : area(divisor) {
        quotient = FloorDivide(value, area);
        remainder = value - quotient * area;
        stepQuotient = FloorDivide(step, area);
        stepRemainder = step - stepQuotient * area;
    }
    void Advance() {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= area) {
            remainder -= area;
            ++quotient;
        }
    }
};

// One row's run of pixels inside a triangle, drawn for one kind of tint and
// blending (the kinds are template arguments, so each loop carries only its own work).
struct Span {
    const TriangleRasterizer::Picture* picture = nullptr;
    bool uniform = true;
    Color32 c0, c1, c2;
    int64_t area = 1;
    // Edge weights at the run's first pixel and their steps a pixel to the right.
    int64_t w0 = 0, w1 = 0, w2 = 0;
    int64_t step0 = 0, step1 = 0, step2 = 0;

    // A colour channel mixed by the weights: (w0 k0 + w1 k1 + w2 k2) / area, stepped.
    SteppedQuotient Channel(uint8_t k0, uint8_t k1, uint8_t k2) const {
        return {w0 * k0 + w1 * k1 + w2 * k2, step0 * k0 + step1 * k1 + step2 * k2, area};
    }

    bool blend = true;

    // Draws `count` pixels from `out` on, the texel coordinates stepping from `u` and `v`.
    void Draw(uint32_t* out, int count, SteppedQuotient& u, SteppedQuotient& v) const {
        Color32 tint = c0;
        bool varying = !uniform;
        if (varying) {
            // Colours that change only from row to row (a vertical gradient) are
            // one tint along the run.
            const SteppedQuotient red = Channel(c0.r, c1.r, c2.r), green = Channel(c0.g, c1.g, c2.g);
            const SteppedQuotient blue = Channel(c0.b, c1.b, c2.b), alpha = Channel(c0.a, c1.a, c2.a);
            auto still = [](const SteppedQuotient& channel) {
                return channel.stepQuotient == 0 && channel.stepRemainder == 0;
            };
            if (still(red) && still(green) && still(blue) && still(alpha)) {
                varying = false;
                tint = {static_cast<uint8_t>(red.quotient), static_cast<uint8_t>(green.quotient),
                        static_cast<uint8_t>(blue.quotient), static_cast<uint8_t>(alpha.quotient)};
            }
        }
        const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
        if (blend) {
            if (varying) return Run<true, true, true>(out, count, u, v, tint);
            if (tinted) return Run<true, false, true>(out, count, u, v, tint);
            return Run<true, false, false>(out, count, u, v, tint);
        }
        if (varying) return Run<false, true, true>(out, count, u, v, tint);
        if (tinted) return Run<false, false, true>(out, count, u, v, tint);
        return Run<false, false, false>(out, count, u, v, tint);
    }

    template <bool BLEND, bool VARYING, bool TINTED>
    void Run(uint32_t* out, int count, SteppedQuotient& u, SteppedQuotient& v, Color32 tint) const {
        const uint8_t* texels = picture->texels;
        const int pitch = picture->pitch;
        SteppedQuotient red(0, 0, 1), green(0, 0, 1), blue(0, 0, 1), alpha(0, 0, 1);
        if constexpr (VARYING) {
            red = Channel(c0.r, c1.r, c2.r);
            green = Channel(c0.g, c1.g, c2.g);
            blue = Channel(c0.b, c1.b, c2.b);
            alpha = Channel(c0.a, c1.a, c2.a);
        }
        // A stretched picture shows each texel on several pixels in a row, and
        // neighbouring texels often agree: a colour is tinted (and, when
        // translucent, premultiplied) once for as long as it repeats.
        uint32_t cached = 0;
        unsigned r = 0, g = 0, b = 0, a = 0;
        uint32_t packed = 0;
        for (int x = 0; x < count; ++x, u.Advance(), v.Advance()) {
            const uint8_t* texel = texels + v.quotient * pitch + u.quotient * 4;
            uint32_t value;
            std::memcpy(&value, texel, sizeof value);
            if (VARYING || x == 0 || value != cached) {
                cached = value;
                r = texel[0];
                g = texel[1];
                b = texel[2];
                a = texel[3];
                if constexpr (VARYING) {
                    tint = {static_cast<uint8_t>(red.quotient), static_cast<uint8_t>(green.quotient),
                            static_cast<uint8_t>(blue.quotient), static_cast<uint8_t>(alpha.quotient)};
                    red.Advance();
                    green.Advance();
                    blue.Advance();
                    alpha.Advance();
                }
                if constexpr (TINTED) {
                    // Multiplying by 255 and dividing by 255 changes nothing, so an
                    // untinted channel goes through the same steps unharmed.
                    r = r * tint.r / 255;
                    g = g * tint.g / 255;
                    b = b * tint.b / 255;
                    a = a * tint.a / 255;
                }
                if (BLEND && a < 255) {
                    r = r * a / 255;
                    g = g * a / 255;
                    b = b * a / 255;
                }
                packed = (a << 24) | (r << 16) | (g << 8) | b;
            }
            uint32_t& pixel = out[x];
            if constexpr (BLEND) {
                // Nothing shows through a transparent texel; an opaque one covers.
                if (a == 0) continue;
                if (a < 255) {
                    const unsigned keep = 255 - a;
                    const uint32_t under = pixel;
                    pixel = ((a + keep * (under >> 24) / 255) << 24) |
                            ((r + keep * ((under >> 16) & 0xFF) / 255) << 16) |
                            ((g + keep * ((under >> 8) & 0xFF) / 255) << 8) |
                            (b + keep * (under & 0xFF) / 255);
                    continue;
                }
            }
            pixel = packed;
        }
    }
};

}  // namespace

void TriangleRasterizer::Draw(const Picture& picture, const Corner (&corners)[3], const Target& target,
                              Blending blending) {
    if (picture.width <= 0 || picture.height <= 0) return;
    Corner d0 = corners[0], d1 = corners[1], d2 = corners[2];
    int64_t area = Cross(d0.x, d0.y, d1.x, d1.y, d2.x, d2.y);
    if (area == 0) return;

    // Weights reach the largest texel coordinate itself, so the far corners
    // step back by one texel to stay on the picture.
    const int maxU = std::max({d0.u, d1.u, d2.u}), minU = std::min({d0.u, d1.u, d2.u});
    const int maxV = std::max({d0.v, d1.v, d2.v}), minV = std::min({d0.v, d1.v, d2.v});
    for (Corner* corner : {&d0, &d1, &d2}) {
        if (maxU > minU && corner->u == maxU) --corner->u;
        if (maxV > minV && corner->v == maxV) --corner->v;
        // Every pixel inside mixes the corners' texels with weights that add up
        // to one, so corners on the picture keep every pixel's texel on it.
        corner->u = std::clamp(corner->u, 0, picture.width - 1);
        corner->v = std::clamp(corner->v, 0, picture.height - 1);
    }

    // The box of pixels looked at: from the corners' smallest half-pixel
    // position, as many whole pixels as the extent holds, within the target and its clip.
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const int boxLeft = minX >> 1, boxTop = minY >> 1;
    const int boxRight = boxLeft + ((maxX - minX) >> 1), boxBottom = boxTop + ((maxY - minY) >> 1);
    const int left = std::max({boxLeft, 0, target.clipLeft});
    const int right = std::min({boxRight, target.width, target.clipRight});
    const int top = std::max({boxTop, 0, target.clipTop});
    const int bottom = std::min({boxBottom, target.height, target.clipBottom});
    if (left >= right || top >= bottom) return;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Edge weights at the centre of the box's first pixel, and their steps per
    // pixel (two half pixels) to the right and down.
    const int centreX = left * 2 + 1, centreY = top * 2 + 1;
    int64_t row0 = sign * Cross(d1.x, d1.y, d2.x, d2.y, centreX, centreY);
    int64_t row1 = sign * Cross(d2.x, d2.y, d0.x, d0.y, centreX, centreY);
    int64_t row2 = sign * Cross(d0.x, d0.y, d1.x, d1.y, centreX, centreY);
    const int64_t right0 = sign * 2 * (d1.y - d2.y), down0 = sign * 2 * (d2.x - d1.x);
    const int64_t right1 = sign * 2 * (d2.y - d0.y), down1 = sign * 2 * (d0.x - d2.x);
    const int64_t right2 = sign * 2 * (d0.y - d1.y), down2 = sign * 2 * (d1.x - d0.x);
    const int64_t bias0 = OwnsItsEdge(d1, d2, clockwise) ? 0 : -1;
    const int64_t bias1 = OwnsItsEdge(d2, d0, clockwise) ? 0 : -1;
    const int64_t bias2 = OwnsItsEdge(d0, d1, clockwise) ? 0 : -1;

    // Texel coordinates: (w0 (s0 - s2) + w1 (s1 - s2) + s2 × area) / area, rounded down.
    const int64_t u20 = d0.u - d2.u, u21 = d1.u - d2.u, v20 = d0.v - d2.v, v21 = d1.v - d2.v;
    const int64_t uBase = static_cast<int64_t>(d2.u) * area, vBase = static_cast<int64_t>(d2.v) * area;
    const int64_t uStep = right0 * u20 + right1 * u21, vStep = right0 * v20 + right1 * v21;

    auto same = [](Color32 a, Color32 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    Span span;
    span.picture = &picture;
    span.uniform = same(d0.color, d1.color) && same(d1.color, d2.color);
    span.c0 = d0.color;
    span.c1 = d1.color;
    span.c2 = d2.color;
    span.area = area;
    span.blend = blending == Blending::Blend;

    for (int y = top; y < bottom; ++y, row0 += down0, row1 += down1, row2 += down2) {
        int64_t first = 0, last = right - left - 1;
        EdgeRow{row0, right0, bias0}.Narrow(first, last);
        EdgeRow{row1, right1, bias1}.Narrow(first, last);
        EdgeRow{row2, right2, bias2}.Narrow(first, last);
        if (first > last) continue;
        span.w0 = row0 + right0 * first;
        span.w1 = row1 + right1 * first;
        span.w2 = row2 + right2 * first;
        span.step0 = right0;
        span.step1 = right1;
        span.step2 = right2;
        SteppedQuotient u(span.w0 * u20 + span.w1 * u21 + uBase, uStep, area);
        SteppedQuotient v(span.w0 * v20 + span.w1 * v21 + vBase, vStep, area);
        auto* out =
            reinterpret_cast<uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch) +
            left + first;
        span.Draw(out, static_cast<int>(last - first + 1), u, v);
    }
}

}  // namespace Engine
