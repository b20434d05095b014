/*
 * Draws a small world with a blue panel over it into off-screen pictures and checks single pixels
 * of the result. The fixture builds and lays out the panel once; tests then capture the scene at a
 * chosen size, or draw the interface straight to the screen through a material. Others check the
 * blit between textures and the width worked out for a height. The interface's material hook and
 * the material cache are shared beyond one test, so the fixture resets both when it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EffectsTestSupport.h"
#include "engine/core/Error.h"
#include "engine/effects/CameraCapture.h"
#include "engine/effects/MaterialRendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using namespace EffectsTest;

// The world test scene plus a pixel-unit canvas holding one image.
class CaptureTest : public WorldSceneTest {
protected:
    // Anchors and pivot at {0, 0} pin the panel to the corner of pixel (0, 0), so it covers pixels
    // 0 to 19 both ways. The reference resolution equals the screen size, which makes one canvas
    // unit one pixel. Layout comes last because it needs the finished tree.
    CaptureTest() {
        Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        auto* canvas = canvasNode->AddComponent<Canvas>();
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution({WIDTH, HEIGHT});
        Node* imageNode = canvasNode->CreateChild("Panel");
        auto* rect = imageNode->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({20, 20});
        image = imageNode->AddComponent<Image>();
        image->SetColor({0, 0, 1, 1});
        UiSystem::Layout(scene);
    }
    // Runs before the base fixture's members are destroyed, so the cache is emptied while the
    // display still exists. A hook left installed would change how interface materials draw in
    // later tests of the same process.
    ~CaptureTest() override {
        UiDrawContext::SetMaterialHook(nullptr);
        MaterialRendering::ClearCache();
    }

    Image* image = nullptr;
};

TEST_F(CaptureTest, PicturesTheWorldUnderTheInterfaceAtTheSizeAsked) {
    auto red = SolidTexture(RED, 20, 20);
    AddSprite("Square", *red, {0, 0, 0});  // 2 × 2 units in the middle
    std::unique_ptr<Texture> picture =
        CameraCapture::RenderToTexture(scene, renderer(), 40, 30, {0, 1, 0, 1});
    ASSERT_EQ(picture->Width(), 40);
    ASSERT_EQ(picture->Height(), 30);
    // On the screen the square covers 30 to 50 across and 20 to 40 up; at half size that is 15 to
    // 25 and 10 to 20. The panel shrinks likewise from 20 to 10 pixels a side.
    EXPECT_TRUE(ColorNear(picture->GetPixel(20, 15), RED)) << "the world, scaled by half";
    EXPECT_TRUE(ColorNear(picture->GetPixel(2, 2), BLUE)) << "the interface over it";
    EXPECT_TRUE(ColorNear(picture->GetPixel(35, 25), GREEN)) << "the background elsewhere";
    // One pixel left of the square's edge at 15, which pins down the scale and not just the
    // centre.
    EXPECT_TRUE(ColorNear(picture->GetPixel(14, 15), GREEN));
}

TEST_F(CaptureTest, EveryEnabledCameraDrawsItsWorldOnce) {
    auto red = SolidTexture(RED, 20, 20);
    AddSprite("Square", *red, {0, 0, 0});
    Node* second = scene.CreateNode("Side Camera");
    second->SetPosition({3, 0, -10});  // sees the square at the left edge
    auto* side = second->AddComponent<Camera>();
    side->SetOrthographicSize(3);
    std::unique_ptr<Texture> both = CameraCapture::RenderToTexture(scene, renderer(), WIDTH, HEIGHT);
    // Pixel 40 is empty in the side camera's view, so red here shows that neither camera wiped
    // what the other drew.
    EXPECT_TRUE(ColorNear(both->GetPixel(40, 30), RED));
    // Seen from x = 3 the square's centre lies 30 pixels left of the middle, at pixel 10, so it
    // covers 0 to 20. Row 30 is above the panel, which ends at 20, and so shows the world alone.
    EXPECT_TRUE(ColorNear(both->GetPixel(5, 30), RED)) << "the second camera's view of it";
    side->SetEnabled(false);
    std::unique_ptr<Texture> one = CameraCapture::RenderToTexture(scene, renderer(), WIDTH, HEIGHT);
    EXPECT_TRUE(ColorNear(one->GetPixel(5, 30), BLACK));
}

TEST_F(CaptureTest, LeavesTheScreenAsItWas) {
    renderer().Clear({1, 1, 0, 1});
    CameraCapture::Render(scene, renderer(), 16, 16);
    // Tolerance 0, since an untouched screen must give back exactly the yellow it was cleared to.
    EXPECT_TRUE(ColorNear(renderer().ReadFrame()->GetPixel(60, 50), {255, 255, 0, 255}, 0));
    EXPECT_EQ(renderer().Width(), WIDTH) << "the screen is the target again";
}

TEST_F(CaptureTest, SizesThatAreNotPositiveAreRefused) {
    const int sizes[][2] = {{0, 10}, {10, 0}, {-4, 4}, {0, 0}};
    for (const auto& size : sizes) {
        try {
            CameraCapture::Render(scene, renderer(), size[0], size[1]);
            // ADD_FAILURE records the failure and goes on, so one accepted size does not hide the
            // others.
            ADD_FAILURE() << size[0] << "x" << size[1] << " was accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), "A camera picture needs a positive size, not " +
                                                     std::to_string(size[0]) + "x" + std::to_string(size[1]));
        }
    }
}

// 16/9 × 128 is 227.6 and gives 228. The float nearest 16/9 lies slightly above it, yet a height
// of 9 must give 16 and not 17. Products below 1, zero included, still give a width of 1.
TEST(CameraCaptureSizeTest, WidthIsTheAspectTimesTheHeightRoundedUp) {
    struct Case {
        float aspect;
        int height;
        int width;
    } cases[] = {
        {16.0f / 9.0f, 128, 228},
        {4.0f / 3.0f, 128, 171},
        {9.0f / 16.0f, 128, 72},
        {16.0f / 9.0f, 9, 16},
        {1, 128, 128},
        {0.001f, 128, 1},
        {0, 128, 1},
        {2, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraCapture::WidthForHeight(c.aspect, c.height), c.width)
            << c.aspect << " × " << c.height;
    }
}

TEST_F(CaptureTest, BlitsThroughAMaterialOrCopiesWithout) {
    auto red = SolidTexture(RED, 8, 8);
    RenderTexture target(4, 4);
    Material hue;
    hue._shader = Material::HSV;
    hue.SetFloat("_Hue", 120);
    // A hue shift of 120 degrees turns red into green, so green proves that the shader ran and not
    // a plain copy.
    CameraCapture::Blit(renderer(), *red, target, hue);
    Texture read;
    renderer().ReadPixels(target, read);
    EXPECT_TRUE(ColorNear(read.GetPixel(1, 1), GREEN));
    CameraCapture::Blit(renderer(), *red, target, Material());
    renderer().ReadPixels(target, read);
    EXPECT_TRUE(ColorNear(read.GetPixel(1, 1), RED)) << "a material without an effect copies";
    // Source and target must differ: drawing a texture into itself is refused with an error.
    EXPECT_THROW(CameraCapture::Blit(renderer(), target, target, hue), InvalidOperationError);
}

// One row of the table: the material to put on the panel, and the colour then expected inside it.
struct InterfaceMaterialCase {
    const char* name;
    const char* shader;
    float hue;
    Color color;  // "_Color"
    bool withPicture;
    Color32 expected;
};

class InterfaceMaterialTest : public CaptureTest,
                              public testing::WithParamInterface<InterfaceMaterialCase> {};

TEST_P(InterfaceMaterialTest, GraphicsDrawThroughTheirMaterial) {
    const InterfaceMaterialCase& c = GetParam();
    MaterialRendering::InstallInterfaceHook();
    Material material;
    material._shader = c.shader;
    material.SetFloat("_Hue", c.hue);
    // White is left unset, so those rows also cover a material that has no "_Color" of its own.
    if (c.color != Color::White()) material.SetColor("_Color", c.color);
    auto red = SolidTexture(RED);
    std::unique_ptr<Sprite> sprite = WholeSprite(*red);
    // Both branches start from red, once out of the picture's pixels under a white tint and once
    // out of the image's own colour, so the expected values compare directly.
    if (c.withPicture) {
        image->SetSprite(sprite.get());
        image->SetColor(Color::White());
    } else {
        image->SetColor({1, 0, 0, 1});
    }
    image->SetMaterial(&material);
    renderer().Clear(Color::Black());
    UiSystem::Render(scene, renderer());
    EXPECT_TRUE(ColorNear(renderer().ReadFrame()->GetPixel(10, 10), c.expected)) << c.name;
}

// Multiplying red by 0.5 gives 127.5, hence 128 in the third row. The last row sets a hue as well,
// to show that the default shader ignores it.
INSTANTIATE_TEST_SUITE_P(
    Table, InterfaceMaterialTest,
    testing::Values(
        InterfaceMaterialCase{"picture shifted", Material::HSV, 120, Color::White(), true, GREEN},
        InterfaceMaterialCase{"plain colour shifted", Material::HSV, 240, Color::White(), false, BLUE},
        InterfaceMaterialCase{"multiplied", Material::MULTIPLY, 0, {0.5f, 1, 1, 1}, true, {128, 0, 0, 255}},
        InterfaceMaterialCase{"no effect", Material::DEFAULT, 120, Color::White(), true, RED}));

TEST_F(CaptureTest, WithoutTheHookInterfaceMaterialsAreNotApplied) {
    // Cleared explicitly, so the result does not depend on which tests ran before. With the hook
    // this hue would give green.
    UiDrawContext::SetMaterialHook(nullptr);
    Material material;
    material._shader = Material::HSV;
    material.SetFloat("_Hue", 120);
    image->SetColor({1, 0, 0, 1});
    image->SetMaterial(&material);
    renderer().Clear(Color::Black());
    UiSystem::Render(scene, renderer());
    EXPECT_TRUE(ColorNear(renderer().ReadFrame()->GetPixel(10, 10), RED));
}

}  // namespace
}  // namespace Engine
