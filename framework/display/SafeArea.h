#pragma once
// The safe area (the part of the screen that no notch or rounded corner
// covers) as margins in scene units, each rounded up to a whole unit:
//   SafeArea area = SafeArea::FromPixels(Screen::SafeArea(), 1080, 2400, 0.5625f);
//   root->SetSize({area.Width, area.Height});
// Tall portrait and wide landscape screens without a notch still get a small
// margin at both ends of their long axis, so content never touches the edge.
#include <string>

#include "engine/core/Math.h"

namespace Framework::Display {

struct SafeArea {
    // Share of the long side kept free on tall and wide screens whose safe
    // rectangle reaches the edge.
    static constexpr float EDGE_SHARE = 0.016f;
    // Pixel width / height at or below which a portrait screen counts as tall.
    static constexpr float TALL_ASPECT = 0.515f;
    // Pixel width / height at or above which a landscape screen counts as wide.
    static constexpr float WIDE_ASPECT = 1.941f;

    float TopMargin = 0;
    float BottomMargin = 0;
    float Height = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
    float Width = 0;

    // `safe` is the platform's safe rectangle in pixels (origin bottom-left) on
    // a screen of `screenWidth` × `screenHeight` pixels; `scale` converts
    // pixels into scene units.
    static SafeArea FromPixels(Engine::Rect safe, int screenWidth, int screenHeight, float scale);

    // "TopMargin: 22, BottomMargin: 22, Height: 1307, RightMargin: 0, LeftMargin: 0, Width: 608".
    std::string ToString() const;

    bool operator==(const SafeArea&) const = default;
};

}  // namespace Framework::Display
