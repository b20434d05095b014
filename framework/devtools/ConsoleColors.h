#pragma once
// The console's colours: a line's colour by its log kind, and the colours that
// tell tags and command categories apart. Those come from a hue picked by a
// text hash, so one tag or category keeps one colour in every run and on every
// machine:
//   Engine::Color color = ConsoleColors::TagColor("Assets");
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Framework::Devtools {

class ConsoleColors {
public:
    ConsoleColors() = delete;

    static constexpr Engine::Color ERROR_COLOR{1, 0, 0, 1};
    static constexpr Engine::Color WARNING_COLOR{1, 1, 0, 1};
    static constexpr Engine::Color INFO_COLOR{1, 1, 1, 1};

    // Red for errors and exceptions, yellow for warnings, white for the rest.
    static Engine::Color ForLogKind(Engine::LogKind kind);

    // 32-bit FNV-1a over the text's UTF-8 bytes: start from 2166136261, and for
    // each byte xor it in, then multiply by 16777619 (mod 2^32). It depends on
    // nothing but the bytes, unlike std::hash, which may differ between
    // library builds and so between machines.
    static uint32_t TextHash(std::string_view text);
    // The hash read as a fraction of a turn: hash / 2^32, in [0, 1).
    static float HueOf(std::string_view text);

    // Hue, saturation and value in [0, 1] to an opaque colour.
    static Engine::Color HsvToRgb(float hue, float saturation, float value);

    // A command category's button colour: hue of the category, saturation 1, value 0.75.
    static Engine::Color CategoryColor(std::string_view category);
    // A tag's colour: hue of the tag at full saturation and value, lightened by
    // 0.5 on each channel (capped at 1) so it reads on the dark panel.
    static Engine::Color TagColor(std::string_view tag);

    // Six upper-case hexadecimal digits, red, green, blue ("FF8000").
    static std::string ToHexRgb(Engine::Color color);
};

}  // namespace Framework::Devtools
