#pragma once
// A colour as hue, saturation and value (all 0..1; the hue is a fraction of a
// full turn) with alpha, for tints that blend round the colour circle:
//   HSVColor mid = HSVColor::Lerp(HSVColor(Color(1, 0, 0)), HSVColor(Color(0, 0, 1)), 0.5f);
//   image->SetColor(mid.ToColor());  // magenta: the short way from red to blue
#include <string>

#include "engine/core/Math.h"

namespace Framework::Display {

struct HSVColor {
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 1;

    constexpr HSVColor() = default;
    constexpr HSVColor(float hue, float saturation, float value, float alpha = 1)
        : h(hue), s(saturation), v(value), a(alpha) {}
    explicit HSVColor(Engine::Color color);

    static HSVColor FromColor(Engine::Color color);
    static Engine::Color ToColor(const HSVColor& hsv);
    Engine::Color ToColor() const { return ToColor(*this); }
    // "HSVA: (0.5, 1, 1, 1)".
    std::string ToString() const;

    // Value and alpha linearly; hue the short way round unless one side is
    // black (its hue means nothing) or grey (the other's hue is kept).
    static HSVColor Lerp(const HSVColor& from, const HSVColor& to, float t);
};

}  // namespace Framework::Display
