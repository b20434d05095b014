#pragma once
// Helpers shared by the picture and renderer tests: readable colour failures,
// colour comparison with a tolerance, and a small headless screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace Engine {

inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a)
         << ")";
}

// Per channel, |actual - expected| <= tolerance.
inline testing::AssertionResult ColorNear(Color32 actual, Color32 expected, int tolerance = 0) {
    const int differences[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                                actual.a - expected.a};
    for (int difference : differences) {
        if (std::abs(difference) > tolerance) {
            return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within "
                                               << tolerance << " of " << testing::PrintToString(expected);
        }
    }
    return testing::AssertionSuccess();
}

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 TRANSPARENT{0, 0, 0, 0};

inline DisplayOptions HeadlessOptions(int width = 1280, int height = 720) {
    DisplayOptions options;
    options.width = width;
    options.height = height;
    options.mode = DisplayMode::Headless;
    return options;
}

// A 64×64 headless screen, cleared to black.
class HeadlessFrameTest : public testing::Test {
protected:
    static constexpr int SIZE = 64;

    HeadlessFrameTest() : display(HeadlessOptions(SIZE, SIZE)) { renderer().Clear(Color::Black()); }

    Renderer& renderer() { return display.GetRenderer(); }
    Color32 PixelAt(int x, int y) { return renderer().ReadFrame()->GetPixel(x, y); }

    Display display;
};

// A 2×2 picture with a different colour in each corner (row 0 is the bottom).
inline std::unique_ptr<Texture> FourCorners() {
    auto texture = std::make_unique<Texture>(2, 2);
    texture->SetPixel(0, 0, RED);
    texture->SetPixel(1, 0, GREEN);
    texture->SetPixel(0, 1, BLUE);
    texture->SetPixel(1, 1, WHITE);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

}  // namespace Engine
