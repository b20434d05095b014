/*
 * Turns the platform's safe rectangle from pixels into margins and a size in scene units.
 * FromPixels first trims the long axis of tall or wide screens where the rectangle reaches an
 * edge, then scales and rounds each result; ToString lists them.
 */
#include "framework/display/SafeArea.h"

#include <cmath>

#include "engine/core/Text.h"

namespace Framework::Display {

namespace {

constexpr float EDGE_TOLERANCE = 0.01f;

// Rounded up, without the negative zero a margin of a hair below 0 would print as "-0".
float CeilUnit(float value) {
    float rounded = std::ceil(value);
    return rounded == 0 ? 0.0f : rounded;
}

}  // namespace

SafeArea SafeArea::FromPixels(Engine::Rect safe, int screenWidth, int screenHeight, float scale) {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    float x = safe.x;
    float y = safe.y;
    float width = safe.width;
    float height = safe.height;
    if (screenHeight > 0 && h >= w && w / h <= TALL_ASPECT) {
        // Each end is tested on its own, so an end already held back by a notch keeps its margin.
        // For a full 1080 × 2400 screen, 38.4 pixels go at each end, leaving y = 38.4 and a height
        // of 2323.2.
        if (std::fabs(y + height - h) < EDGE_TOLERANCE) height -= EDGE_SHARE * h;
        if (y < EDGE_TOLERANCE) {
            y = EDGE_SHARE * h;
            height -= y;
        }
    } else if (screenHeight > 0 && w / h >= WIDE_ASPECT && h < w) {
        if (std::fabs(x + width - w) < EDGE_TOLERANCE) width -= EDGE_SHARE * w;
        if (x < EDGE_TOLERANCE) {
            x = EDGE_SHARE * w;
            width -= x;
        }
    }
    SafeArea area;
    area.TopMargin = CeilUnit((h - (height + y)) * scale);
    area.BottomMargin = CeilUnit(y * scale);
    // Each value is rounded up separately, so the parts can exceed the whole: at scale 0.5625 the
    // margins of 22 and the height of 1307 add up to 1351, not 1350.
    area.Height = CeilUnit(height * scale);
    area.RightMargin = CeilUnit((w - (width + x)) * scale);
    area.LeftMargin = CeilUnit(x * scale);
    area.Width = CeilUnit(width * scale);
    return area;
}

std::string SafeArea::ToString() const {
    using Engine::Text::GeneralNumber;
    return "TopMargin: " + GeneralNumber(TopMargin) + ", BottomMargin: " + GeneralNumber(BottomMargin) +
           ", Height: " + GeneralNumber(Height) + ", RightMargin: " + GeneralNumber(RightMargin) +
           ", LeftMargin: " + GeneralNumber(LeftMargin) + ", Width: " + GeneralNumber(Width);
}

}  // namespace Framework::Display
