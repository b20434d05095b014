/*
 * Converts between RGB and HSV and blends HSV colours. Hue is stored as a fraction of a turn, but
 * the calculations work in degrees, so each method scales by 360 on the way in or out.
 */
#include "framework/display/HSVColor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"

namespace Framework::Display {

HSVColor::HSVColor(Engine::Color color) : HSVColor(FromColor(color)) {}

HSVColor HSVColor::FromColor(Engine::Color color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    HSVColor hsv(0, max > 0 ? delta / max : 0, max, color.a);
    // Greys and black have no hue; returning here keeps hue 0 and avoids dividing by zero below.
    if (delta <= 0) return hsv;
    float degrees;
    if (max == color.r) {
        degrees = 60 * std::fmod((color.g - color.b) / delta, 6.0f);
    } else if (max == color.g) {
        degrees = 60 * ((color.b - color.r) / delta + 2);
    } else {
        degrees = 60 * ((color.r - color.g) / delta + 4);
    }
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives 60 × -0.5 = -30, which becomes
    // 330, hue about 0.917.
    if (degrees < 0) degrees += 360;
    hsv.h = degrees / 360;
    return hsv;
}

Engine::Color HSVColor::ToColor(const HSVColor& hsv) {
    // Wraps hues outside 0..1, so 1.25 and -0.75 both act as 0.25.
    float degrees = std::fmod(hsv.h * 360, 360.0f);
    if (degrees < 0) degrees += 360;
    const float chroma = hsv.v * hsv.s;
    // The channel between the strongest and the weakest. Hue 0.25 at full saturation and value is
    // 90 degrees, sector 1, with x = 0.5, giving (0.5, 1, 0).
    const float x = chroma * (1 - std::fabs(std::fmod(degrees / 60, 2.0f) - 1));
    const float m = hsv.v - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(degrees / 60)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    auto channel = [m](float value) { return std::clamp(value + m, 0.0f, 1.0f); };
    return {channel(r), channel(g), channel(b), std::clamp(hsv.a, 0.0f, 1.0f)};
}

std::string HSVColor::ToString() const {
    using Engine::Text::GeneralNumber;
    return "HSVA: (" + GeneralNumber(h) + ", " + GeneralNumber(s) + ", " + GeneralNumber(v) + ", " +
           GeneralNumber(a) + ")";
}

HSVColor HSVColor::Lerp(const HSVColor& from, const HSVColor& to, float t) {
    float hue;
    float saturation;
    // Black is tested before grey so that a fade from black keeps the other side's saturation:
    // black to full red at 0.5 gives saturation 1 and value 0.5.
    if (from.v == 0) {
        hue = to.h;
        saturation = to.s;
    } else if (to.v == 0) {
        hue = from.h;
        saturation = from.s;
    } else if (from.s == 0 || to.s == 0) {
        hue = from.s == 0 ? to.h : from.h;
        saturation = from.s + (to.s - from.s) * t;
    } else {
        const float a = from.h * 360;
        float b = to.h * 360;
        // Moves the target by a turn when the direct way is over 180 degrees. Red at 0 to blue at
        // 240 aims for -120; half-way is -60, brought back to 300.
        if (b - a > 180) b -= 360;
        if (a - b > 180) b += 360;
        float degrees = a + (b - a) * t;
        // Back into 0..360 inclusive: half-way from 0.9 to 0.1 is a full turn, hue 1.
        if (degrees > 360) degrees -= 360;
        if (degrees < 0) degrees += 360;
        hue = degrees / 360;
        saturation = from.s + (to.s - from.s) * t;
    }
    return {hue, saturation, from.v + (to.v - from.v) * t, from.a + (to.a - from.a) * t};
}

}  // namespace Framework::Display
