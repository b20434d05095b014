#pragma once
// A small headless world for the effects tests: an 80 × 60 screen, a main
// camera ten units in front of the scene showing 6 units top to bottom (10
// pixels a unit, world origin at pixel (40, 30)), solid-colour sprites, and the
// comparison of frames with stored pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/WorldPass.h"
#include "engine/render/Display.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "support/GoldenPicture.h"

namespace Engine::EffectsTest {

inline void PrintColor(const Color32& color, std::ostream* out) {
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a)
         << ")";
}

// Per channel, |actual - expected| <= tolerance.
inline testing::AssertionResult ColorNear(Color32 actual, Color32 expected, int tolerance = 2) {
    const int differences[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                                actual.a - expected.a};
    for (int difference : differences) {
        if (std::abs(difference) > tolerance) {
            std::ostringstream text;
            PrintColor(actual, &text);
            text << " is not within " << tolerance << " of ";
            PrintColor(expected, &text);
            return testing::AssertionFailure() << text.str();
        }
    }
    return testing::AssertionSuccess();
}

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};

// A width × height texture of one colour.
inline std::unique_ptr<Texture> SolidTexture(Color32 color, int width = 10, int height = 10) {
    auto texture = std::make_unique<Texture>(width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width * height), color);
    texture->SetPixels(pixels);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

// A sprite over the whole texture, pivot in the centre, 10 pixels a unit.
inline std::unique_ptr<Sprite> WholeSprite(Texture& texture) {
    return Sprite::Create(
        &texture, Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
        {0.5f, 0.5f}, 10);
}

class WorldSceneTest : public testing::Test {
protected:
    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 60;

    WorldSceneTest() : display(Options()) {
        Screen::Set(WIDTH, HEIGHT);
        Time::Reset();
        Node* cameraNode = scene.CreateNode("Main Camera");
        cameraNode->SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->SetOrthographicSize(3);
    }
    ~WorldSceneTest() override {
        Screen::Reset();
        Time::Reset();
    }

    static DisplayOptions Options() {
        DisplayOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.mode = DisplayMode::Headless;
        return options;
    }

    Renderer& renderer() { return display.GetRenderer(); }

    // A node with a sprite renderer showing `texture` at `position`.
    SpriteRenderer* AddSprite(const std::string& name, Texture& texture, Vector3 position,
                              int sortingOrder = 0) {
        sprites.push_back(WholeSprite(texture));
        Node* node = scene.CreateNode(name);
        node->SetPosition(position);
        auto* renderer = node->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprites.back().get());
        renderer->SetSortingOrder(sortingOrder);
        return renderer;
    }

    // Clears the screen and draws the world through the main camera.
    std::unique_ptr<Texture> DrawFrame(Color background = Color::Black()) {
        renderer().Clear(background);
        WorldPass::RenderMain(scene, renderer());
        return renderer().ReadFrame();
    }

    Display display;
    Scene scene;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

// Compares `frame` with tests/engine/effects/golden/<name>.png (see Golden::ExpectMatches).
inline void ExpectMatchesGolden(const Texture& frame, const std::string& name, int tolerance = 4) {
    Golden::ExpectMatches(frame, "tests/engine/effects/golden", name, tolerance);
}

}  // namespace Engine::EffectsTest
