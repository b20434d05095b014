/*
 * Turns log kinds into fixed colours and texts into repeatable ones. A text is hashed, the hash is
 * scaled to a hue, and the hue becomes RGB, dimmed for categories and lightened for tags. No state
 * is kept, so equal texts give equal colours whatever the order of calls.
 */
#include "framework/devtools/ConsoleColors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Framework::Devtools {

Engine::Color ConsoleColors::ForLogKind(Engine::LogKind kind) {
    switch (kind) {
        case Engine::LogKind::Error:
        case Engine::LogKind::Exception:
            return ERROR_COLOR;
        case Engine::LogKind::Warning:
            return WARNING_COLOR;
        default:
            return INFO_COLOR;
    }
}

uint32_t ConsoleColors::TextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 would be sign-extended without the cast and
        // change the upper 24 bits too, giving another hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

float ConsoleColors::HueOf(std::string_view text) {
    // Through double: a float cannot hold every 32-bit value, and rounding a
    // hash near 2^32 up would give a hue of exactly 1.
    double hue = static_cast<double>(TextHash(text)) / 4294967296.0;
    // Narrowing to float can still round up to 1, as for hash 0xFFFFFFFF, so the result is capped
    // at the largest float below 1.
    return std::min(static_cast<float>(hue), std::nextafter(1.0f, 0.0f));
}

Engine::Color ConsoleColors::HsvToRgb(float hue, float saturation, float value) {
    hue = Engine::Mathf::Clamp01(hue);
    saturation = Engine::Mathf::Clamp01(saturation);
    value = Engine::Mathf::Clamp01(value);
    float scaled = hue * 6.0f;
    // Each sector is a sixth of the colour circle. Hue 0.4 with saturation 1 and value 0.75 scales
    // to 2.4: sector 2, fraction 0.4, p = 0, t = 0.3, giving (0, 0.75, 0.3).
    int sector = static_cast<int>(std::floor(scaled));
    float fraction = scaled - static_cast<float>(sector);
    float p = value * (1.0f - saturation);
    float q = value * (1.0f - saturation * fraction);
    float t = value * (1.0f - saturation * (1.0f - fraction));
    // Hue 1 gives sector 6, which the remainder maps back to 0, so it yields the same red as hue
    // 0.
    switch (sector % 6) {
        case 0:
            return {value, t, p, 1};
        case 1:
            return {q, value, p, 1};
        case 2:
            return {p, value, t, 1};
        case 3:
            return {p, q, value, 1};
        case 4:
            return {t, p, value, 1};
        default:
            return {value, p, q, 1};
    }
}

Engine::Color ConsoleColors::CategoryColor(std::string_view category) {
    return HsvToRgb(HueOf(category), 1.0f, 0.75f);
}

Engine::Color ConsoleColors::TagColor(std::string_view tag) {
    Engine::Color color = HsvToRgb(HueOf(tag), 1.0f, 1.0f);
    // Pure red (1, 0, 0) becomes (1, 0.5, 0.5).
    return {std::min(color.r + 0.5f, 1.0f), std::min(color.g + 0.5f, 1.0f), std::min(color.b + 0.5f, 1.0f),
            1};
}

std::string ConsoleColors::ToHexRgb(Engine::Color color) {
    Engine::Color32 bytes = Engine::Color32::FromColor(color);
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

}  // namespace Framework::Devtools
