// The procedural graphics rendered headless and compared with stored
// pictures in tests/framework/display/golden/ (PLANETS_UPDATE_GOLDEN=1
// writes them again; look at each before committing).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/effects/MaterialRendering.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/display/ImagePercentGradient.h"
#include "framework/display/RoundedCornersImage.h"
#include "framework/display/UIGradient.h"
#include "framework/mvvm/FloatVM.h"
#include "support/GoldenPicture.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Node;
using Engine::Vector2;
using namespace Framework::Display;

// Render gives this size both to the display and to the canvas's reference resolution, so a unit
// in the builds below is a pixel of the picture. Another size would make the stored pictures
// stale.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

// Keeps the disc picture and the rectangle helpers that the builds share. A test hands Render a
// build function; Render makes the display and scene, lets the function fill the canvas, runs the
// frames and compares what was drawn.
class DisplayGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MaterialRendering::InstallInterfaceHook();
        // A 64 × 64 white disc on transparent, as the rounded images use.
        disc = std::make_unique<Engine::Texture>(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Distances are taken from the pixel's centre to the middle of the picture at 32.
                // Pixel (31, 0) gives -0.5 and -31.5, so 992.5 against 1024 is inside; pixel (0,
                // 0) gives 1984.5 and is outside.
                const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 32;
                const bool inside = dx * dx + dy * dy <= 32 * 32;
                // Outside pixels stay white and differ in alpha alone, so mixing neighbouring
                // pixels at the rim cannot bring in a dark colour.
                disc->SetPixel(x, y, inside ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 0});
            }
        }
        disc->Apply();
        discSprite = Engine::Sprite::Create(disc.get(), Engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100);
    }
    // Screen is reached statically, so it is reset here to keep one test's display from showing
    // through in the next.
    void TearDown() override { Engine::Screen::Reset(); }

    // A rectangle placed from the canvas's bottom-left corner.
    Node* Rect(Node* parent, const char* name, Vector2 position, Vector2 size) {
        // The scene pointer is set just while Render runs the build and the frames, so this helper
        // and Rounded may be called from inside a build function and nowhere else.
        Node* node = scene->CreateNode(name, parent);
        auto* rect = node->AddComponent<Engine::RectTransform>();
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // zero the position is the lower-left corner. Nested rectangles count from their parent: a
        // child at {8, 8} in a panel at {8, 20} starts at {16, 28} on the canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return node;
    }
    // The corner size and the choice of round corners keep the component's defaults; the image is
    // returned so that a build can change them.
    RoundedCornersImage* Rounded(Node* parent, Vector2 position, Vector2 size, Color color) {
        auto* image = Rect(parent, "Rounded", position, size)->AddComponent<RoundedCornersImage>();
        image->SetSprite(discSprite.get());
        image->SetColor(color);
        return image;
    }

    // The build function runs once, before the first frame, and the picture is read after the last
    // one. Captures by reference are therefore fine for whatever lives until Render returns.
    void Render(const std::string& name, const std::function<void(Node* canvas)>& build, int frames = 1) {
        Engine::DisplayOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.mode = Engine::DisplayMode::Headless;
        // The display stands outside the block that holds the scene, because the scene's clearing
        // step refers to it and the interface is installed on it; the scene must go first.
        Engine::Display display(options);
        std::unique_ptr<Engine::Texture> frame;
        {
            Engine::Scene local;
            scene = &local;
            // Added ahead of InstallUi so that the background is cleared before the interface
            // draws; the other way round the clear could wipe the picture.
            local.AddSystem(Engine::FramePhase::Render,
                            [&display] { display.GetRenderer().Clear(Color(0.1f, 0.1f, 0.12f, 1)); });
            Engine::InstallUi(local, display);
            Node* canvas = local.CreateNode("UI");
            canvas->AddComponent<Engine::RectTransform>();
            auto* settings = canvas->AddComponent<Engine::Canvas>();
            settings->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
            settings->SetReferenceResolution({WIDTH, HEIGHT});
            build(canvas);
            for (int i = 0; i < frames; ++i) local.Frame();
            frame = display.GetRenderer().ReadFrame();
            // The scene ends with this block, so the pointer is dropped here rather than left
            // dangling for the helpers.
            scene = nullptr;
        }
        // Stops before the dereference below when no frame could be read back.
        ASSERT_TRUE(frame);
        Golden::ExpectMatches(*frame, "tests/framework/display/golden", name);
    }

    Engine::Scene* scene = nullptr;
    // The sprite is made from a bare pointer to this texture. Members are destroyed in reverse
    // order, so keeping the texture declared first lets the sprite go before it.
    std::unique_ptr<Engine::Texture> disc;
    std::unique_ptr<Engine::Sprite> discSprite;
};

// Top: all corners round, and the top-left and bottom-right ones square;
// bottom: 100 × 40 at corner size 20, whose middle row has no height.
TEST_F(DisplayGoldenTest, RoundedImages) {
    Render("rounded_images", [&](Node* canvas) {
        // Corners of 16 leave a middle column of 68 - 32 = 36 and a middle row of 48 - 32 = 16, so
        // all nine parts of the image have some area here.
        Rounded(canvas, {8, 64}, {68, 48}, Color(0.9f, 0.5f, 0.2f, 1))->_angleSize = 16;
        auto* two = Rounded(canvas, {84, 64}, {68, 48}, Color(0.3f, 0.7f, 0.9f, 1));
        two->_angleSize = 16;
        two->_topLeft = false;
        two->_bottomRight = false;
        Rounded(canvas, {30, 12}, {100, 40}, Color(1, 1, 1, 1));
    });
}

// None, Multiply and Additive over a half-grey image: red, green, blue and white corners.
TEST_F(DisplayGoldenTest, GradientModes) {
    Render("gradient_modes", [&](Node* canvas) {
        const UIGradient::BlendMode modes[] = {UIGradient::BlendMode::None, UIGradient::BlendMode::Multiply,
                                               UIGradient::BlendMode::Additive};
        for (int i = 0; i < 3; ++i) {
            // The three images start at x = 8, 58 and 108 and are 44 wide, so the last ends at 152
            // and leaves the same margin of 8 as on the left.
            Node* node = Rect(canvas, "Gradient", {8.0f + 50.0f * static_cast<float>(i), 20}, {44, 80});
            node->AddComponent<Engine::Image>()->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
            auto* gradient = node->AddComponent<UIGradient>();
            gradient->_topLeftColor = {255, 0, 0, 255};
            gradient->_topRightColor = {0, 255, 0, 255};
            gradient->_bottomLeftColor = {0, 0, 255, 255};
            gradient->_bottomRightColor = {255, 255, 255, 255};
            gradient->_blendMode = modes[i];
        }
    });
}

// A panel tinted half grey with its children, then hue-shifted by 120 degrees
// through the "HSV" material: the untextured red turns green; the disc keeps
// its orange, as the shift acts on its white picture, not on the tint.
TEST_F(DisplayGoldenTest, TintedTreeWithHsvShift) {
    // Declared outside the build because the frames are drawn after the build has returned, and
    // the material has to be alive for them.
    Engine::Material hsv;
    hsv._shader = Engine::Material::HSV;
    // The material starts with no hue shift and with factors of 1; the shift seen in the picture
    // comes from SetHsv further down.
    hsv.SetFloat(ColorMultiplier::HUE, 0);
    hsv.SetFloat(ColorMultiplier::SAT, 1);
    hsv.SetFloat(ColorMultiplier::VAL, 1);
    Render("tinted_hsv", [&](Node* canvas) {
        Node* plain = Rect(canvas, "Plain", {8, 20}, {68, 80});
        plain->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 1));
        Node* redChild = Rect(plain, "Red", {8, 8}, {52, 28});
        redChild->AddComponent<Engine::Image>()->SetColor(Color(1, 0, 0, 1));
        Rounded(plain, {8, 44}, {52, 28}, Color(1, 0.5f, 0, 1));
        // Half grey multiplies the whole tree: the white panel becomes 0.5 grey, the red child
        // (0.5, 0, 0) and the orange disc (0.5, 0.25, 0).
        plain->AddComponent<ColorMultiplier>()->SetColor(Color(0.5f, 0.5f, 0.5f, 1));

        Node* shifted = Rect(canvas, "Shifted", {84, 20}, {68, 80});
        shifted->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 1));
        Rect(shifted, "Red", {8, 8}, {52, 28})->AddComponent<Engine::Image>()->SetColor(Color(1, 0, 0, 1));
        Rounded(shifted, {8, 44}, {52, 28}, Color(1, 0.5f, 0, 1));
        auto* tint = shifted->AddComponent<ColorMultiplier>();
        // Apart from the material and the shift this half repeats the plain one, so a difference
        // between the two panels in the picture comes from the HSV path.
        tint->EnableHSVMaterial(hsv);
        tint->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
        tint->SetHsv({120, 1, 1});
    });
}

// Red through yellow to green at 0, 0.5 and 1.
TEST_F(DisplayGoldenTest, PercentGradient) {
    // Asks for two frames, so the stored picture shows the state after the second one.
    Render(
        "percent_gradient",
        [&](Node* canvas) {
            const float percents[] = {0, 0.5f, 1};
            for (int i = 0; i < 3; ++i) {
                // The bars start at y = 16, 48 and 80, counted from the bottom, so the red one for
                // 0 is the lowest and the green one for 1 the highest.
                Node* node = Rect(canvas, "Bar", {8, 16.0f + 32.0f * static_cast<float>(i)}, {144, 24});
                node->AddComponent<Engine::Image>();
                auto* value = node->AddComponent<Framework::Mvvm::FloatVM>();
                value->SetModel(percents[i]);
                auto* gradient = node->AddComponent<ImagePercentGradient>();
                gradient->_gradient.SetKeys(
                    {{Color(1, 0, 0, 1), 0}, {Color(1, 1, 0, 1), 0.5f}, {Color(0, 1, 0, 1), 1}}, {});
                // The observer finds the value by its field name on the FloatVM, so the string has
                // to match that field.
                gradient->_percent = Framework::Mvvm::Observer(value, "_model");
            }
        },
        2);
}

}  // namespace
