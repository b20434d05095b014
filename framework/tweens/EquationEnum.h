#pragma once
// The easing equations a tween can use. The numbers are stored in tween data and content
// names equations either by number or by name, so both are fixed; the table below maps
// one to the other.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/TypeInfo.h"

namespace Framework::Tweens {

enum class EquationEnum : int32_t {
    Linear = 0,
    BackEaseIn = 1,
    BackEaseOut = 2,
    BackEaseInOut = 3,
    BounceEaseIn = 4,
    BounceEaseOut = 5,
    BounceEaseInOut = 6,
    CircEaseIn = 7,
    CircEaseOut = 8,
    CircEaseInOut = 9,
    CubicEaseIn = 10,
    CubicEaseOut = 11,
    CubicEaseInOut = 12,
    ElasticEaseIn = 13,
    ElasticEaseOut = 14,
    ElasticEaseInOut = 15,
    ExpoEaseIn = 16,
    ExpoEaseOut = 17,
    ExpoEaseInOut = 18,
    QuadEaseIn = 19,
    QuadEaseOut = 20,
    QuadEaseInOut = 21,
    QuartEaseIn = 22,
    QuartEaseOut = 23,
    QuartEaseInOut = 24,
    QuintEaseIn = 25,
    QuintEaseOut = 26,
    QuintEaseInOut = 27,
    SineEaseIn = 28,
    SineEaseOut = 29,
    SineEaseInOut = 30,
    Custom = 31,
    BackEaseOut_Strong = 201,
    BackEaseOut_Quick = 202,
};

inline constexpr int EQUATION_COUNT = 34;

// Every equation with its name, in numeric order.
inline constexpr std::array<std::pair<std::string_view, EquationEnum>, EQUATION_COUNT> EQUATION_NAMES{{
    {"Linear", EquationEnum::Linear},
    {"BackEaseIn", EquationEnum::BackEaseIn},
    {"BackEaseOut", EquationEnum::BackEaseOut},
    {"BackEaseInOut", EquationEnum::BackEaseInOut},
    {"BounceEaseIn", EquationEnum::BounceEaseIn},
    {"BounceEaseOut", EquationEnum::BounceEaseOut},
    {"BounceEaseInOut", EquationEnum::BounceEaseInOut},
    {"CircEaseIn", EquationEnum::CircEaseIn},
    {"CircEaseOut", EquationEnum::CircEaseOut},
    {"CircEaseInOut", EquationEnum::CircEaseInOut},
    {"CubicEaseIn", EquationEnum::CubicEaseIn},
    {"CubicEaseOut", EquationEnum::CubicEaseOut},
    {"CubicEaseInOut", EquationEnum::CubicEaseInOut},
    {"ElasticEaseIn", EquationEnum::ElasticEaseIn},
    {"ElasticEaseOut", EquationEnum::ElasticEaseOut},
    {"ElasticEaseInOut", EquationEnum::ElasticEaseInOut},
    {"ExpoEaseIn", EquationEnum::ExpoEaseIn},
    {"ExpoEaseOut", EquationEnum::ExpoEaseOut},
    {"ExpoEaseInOut", EquationEnum::ExpoEaseInOut},
    {"QuadEaseIn", EquationEnum::QuadEaseIn},
    {"QuadEaseOut", EquationEnum::QuadEaseOut},
    {"QuadEaseInOut", EquationEnum::QuadEaseInOut},
    {"QuartEaseIn", EquationEnum::QuartEaseIn},
    {"QuartEaseOut", EquationEnum::QuartEaseOut},
    {"QuartEaseInOut", EquationEnum::QuartEaseInOut},
    {"QuintEaseIn", EquationEnum::QuintEaseIn},
    {"QuintEaseOut", EquationEnum::QuintEaseOut},
    {"QuintEaseInOut", EquationEnum::QuintEaseInOut},
    {"SineEaseIn", EquationEnum::SineEaseIn},
    {"SineEaseOut", EquationEnum::SineEaseOut},
    {"SineEaseInOut", EquationEnum::SineEaseInOut},
    {"Custom", EquationEnum::Custom},
    {"BackEaseOut_Strong", EquationEnum::BackEaseOut_Strong},
    {"BackEaseOut_Quick", EquationEnum::BackEaseOut_Quick},
}};

// The equation's name; empty for a number that is not an equation.
std::string_view EquationName(EquationEnum equation);
// The equation of that exact (case-sensitive) name, if any.
std::optional<EquationEnum> EquationFromName(std::string_view name);
// The equation of that number, if the number is one.
std::optional<EquationEnum> EquationFromValue(int32_t value);

}  // namespace Framework::Tweens

// Content names equations by name as well as by number.
ENGINE_ENUM(Framework::Tweens::EquationEnum, Linear, BackEaseIn, BackEaseOut, BackEaseInOut, BounceEaseIn,
            BounceEaseOut, BounceEaseInOut, CircEaseIn, CircEaseOut, CircEaseInOut, CubicEaseIn, CubicEaseOut,
            CubicEaseInOut, ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut, ExpoEaseIn, ExpoEaseOut,
            ExpoEaseInOut, QuadEaseIn, QuadEaseOut, QuadEaseInOut, QuartEaseIn, QuartEaseOut, QuartEaseInOut,
            QuintEaseIn, QuintEaseOut, QuintEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut, Custom,
            BackEaseOut_Strong, BackEaseOut_Quick)
