// The hit tests that let touches through transparent pixels: the interface
// image's filter asked by the raycaster, and the world sprite's check.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/core/Log.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "framework/touch/SpriteRendererTouchAlphaCheck.h"
#include "framework/touch/TransparentRaycastCheck.h"

namespace TouchTests {
namespace {

using Engine::Color32;
using Engine::Rect;
using Engine::Texture;
using Engine::Vector2;
using Framework::Touch::SpriteRendererTouchAlphaCheck;
using Framework::Touch::TransparentRaycastCheck;

// A texture whose pixels take `alpha(x, y)`; an unreadable one keeps its pixels to itself.
template <class F>
std::unique_ptr<Texture> MakeTexture(int width, int height, F alpha,
                                     Engine::Readability readability = Engine::Readability::Readable) {
    auto texture = std::make_unique<Texture>(width, height, readability);
    // Returned before any pixel is written, so for an unreadable texture `alpha` is never called
    // and its values do not matter.
    if (readability != Engine::Readability::Readable) return texture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, Color32{255, 255, 255, alpha(x, y)});
    }
    return texture;
}

// Owns the textures and sprites that the nodes under test show. Sprites are declared last and so
// destroyed first, before the textures they refer to.
class AlphaCheckTest : public TouchSceneTest {
protected:
    // `cell` is the sprite's part of the texture, in pixels. The pivot is the centre and one pixel
    // is one unit by default, which the coordinates in the tests below rely on. The pointer
    // returned stays owned by the fixture.
    Engine::Sprite* MakeSprite(std::unique_ptr<Texture> texture, Rect cell, float pixelsPerUnit = 1) {
        textures.push_back(std::move(texture));
        sprites.push_back(Engine::Sprite::Create(Engine::Ref<Texture>(textures.back().get()), cell,
                                                 {0.5f, 0.5f}, pixelsPerUnit));
        return sprites.back().get();
    }

    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
};

// --- the interface image

struct ImageCase {
    // Shown in failure messages only. It contains a slash or spaces in some rows, which a test
    // name may not have, so the suites name their cases by index.
    const char* name;
    uint8_t alpha;
    bool hits;
};

class TransparentRaycastCheckTest : public AlphaCheckTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(TransparentRaycastCheckTest, APointHitsOnlyWhereThePictureIsMoreOpaqueThanThreeTenths) {
    const ImageCase& row = GetParam();
    // The box spans 50 to 150 across and 0 to 100 down the other axis, so the point (100, 50) used
    // below is its centre.
    Engine::Node* node = AddBox(CanvasNode(), "Picture", {50, 0, 100, 100});
    uint8_t alpha = row.alpha;
    node->GetComponent<Engine::Image>()->SetSprite(
        MakeSprite(MakeTexture(4, 4, [=](int, int) { return alpha; }), {0, 0, 4, 4}));
    node->AddComponent<TransparentRaycastCheck>();
    Frame();
    std::vector<Engine::RaycastResult> hits = system.RaycastAll({100, 50});
    EXPECT_EQ(!hits.empty(), row.hits) << row.name;
}

// 0.3 is not exact in 8 bits: 76/255 lies just below it, 77/255 just above.
INSTANTIATE_TEST_SUITE_P(Alphas, TransparentRaycastCheckTest,
                         testing::Values(ImageCase{"clear", 0, false}, ImageCase{"76/255", 76, false},
                                         ImageCase{"77/255", 77, true}, ImageCase{"opaque", 255, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AlphaCheckTest, TheImageCheckSamplesInsideItsAtlasCell) {
    // Left half opaque, right half clear; one image shows each half.
    auto halves = [](int x, int) -> uint8_t { return x < 4 ? 255 : 0; };
    Engine::Node* left = AddBox(CanvasNode(), "Left", {0, 0, 100, 100});
    left->GetComponent<Engine::Image>()->SetSprite(MakeSprite(MakeTexture(8, 4, halves), {0, 0, 4, 4}));
    left->AddComponent<TransparentRaycastCheck>();
    Engine::Node* right = AddBox(CanvasNode(), "Right", {100, 0, 100, 100});
    right->GetComponent<Engine::Image>()->SetSprite(MakeSprite(MakeTexture(8, 4, halves), {4, 0, 4, 4}));
    right->AddComponent<TransparentRaycastCheck>();
    Frame();
    // Each point is the centre of its box. The left image shows texture columns 0 to 3, all
    // opaque, and the right one columns 4 to 7, all clear, so the second touch passes through.
    EXPECT_EQ(system.RaycastAll({50, 50}).size(), 1u);
    EXPECT_TRUE(system.RaycastAll({150, 50}).empty());
    // The right box starts at 100, so this point is 2 hundredths into a cell four pixels wide,
    // about column 4.08 of the texture. Column 3 beside it is opaque, so sampling even slightly
    // outside the cell would give a hit.
    EXPECT_EQ(system.RaycastAll({102, 50}).size(), 0u) << "the cell's edge is the cell's own pixels";
}

// When the pixels cannot be read, the check lets the whole image be hit and then removes itself
// from the node. The picture is hit at once, while the removal is only expected after a further
// frame.
TEST_F(AlphaCheckTest, AnUnreadablePictureMakesTheImageCheckStepAside) {
    Engine::Node* node = AddBox(CanvasNode(), "Picture", {50, 0, 100, 100});
    node->GetComponent<Engine::Image>()->SetSprite(
        MakeSprite(MakeTexture(
                       4, 4, [](int, int) { return uint8_t{0}; }, Engine::Readability::NonReadable),
                   {0, 0, 4, 4}));
    node->AddComponent<TransparentRaycastCheck>();
    Frame();
    EXPECT_EQ(system.RaycastAll({100, 50}).size(), 1u);
    Frame();
    EXPECT_EQ(node->GetComponent<TransparentRaycastCheck>(), nullptr);
}

// With no sprite there is nothing to sample, so the image behaves as if it had no check.
TEST_F(AlphaCheckTest, AnImageWithoutAPictureIsHitEverywhere) {
    AddBox(CanvasNode(), "Plain", {50, 0, 100, 100})->AddComponent<TransparentRaycastCheck>();
    Frame();
    EXPECT_EQ(system.RaycastAll({100, 50}).size(), 1u);
}

// --- the world sprite

// 8 × 8 pixels: a ring (clear 4 × 4 centre) or a dot (opaque 4 × 4 centre).
uint8_t Ring(int x, int y) {
    // The upper bounds are exclusive: columns and rows 2 to 5 form the centre, leaving a border
    // two pixels wide on each side.
    bool centre = x >= 2 && x < 6 && y >= 2 && y < 6;
    return centre ? 0 : 255;
}
// The exact inverse of Ring, so at every pixel one of the two is opaque and the other clear.
uint8_t Dot(int x, int y) {
    return Ring(x, y) == 0 ? 255 : 0;
}

class SpriteCheckTest : public AlphaCheckTest {
protected:
    // A sprite of one unit a pixel, centred on its node, with a box collider and a
    // touch manager; the check is optional.
    SpriteRendererTouchAlphaCheck* AddSprite(const std::string& name, float z, uint8_t (*alpha)(int, int),
                                             bool withCheck = true) {
        Engine::Node* node = scene.CreateNode(name);
        node->SetPosition({0, 0, z});
        node->AddComponent<Engine::SpriteRenderer>()->SetSprite(
            MakeSprite(MakeTexture(8, 8, alpha), {0, 0, 8, 8}));
        // As large as the whole sprite, so the collider is hit over clear pixels too and only the
        // alpha check can let a touch through.
        node->AddComponent<Engine::BoxCollider2D>()->_size = {8, 8};
        node->AddComponent<TouchManager>();
        // Null when no check was asked for; the node then has a renderer, a collider and a touch
        // manager only.
        return withCheck ? node->AddComponent<SpriteRendererTouchAlphaCheck>() : nullptr;
    }
    // The touch of `manager` is at the scene point `at`.
    static void TouchAt(TouchManager* manager, Vector2 at) {
        manager->currentLocalTouchPosition = at;
        Engine::PointerEventData data;
        // Scene to screen: the scene's origin lies at the middle of the screen and one unit is one
        // pixel. The scene point (-3, -3) becomes (WIDTH / 2 - 3, HEIGHT / 2 - 3). This holds only
        // with the camera that AddCamera makes.
        data.position = {at.x + WIDTH / 2.0f, at.y + HEIGHT / 2.0f};
        manager->currentPointerEventData = data;
    }
    void AddCamera() {
        Engine::Node* node = scene.CreateNode("Camera");
        // Placed before the sprites, which stand at depths 0 and 5, so the smaller depth is the
        // nearer one.
        node->SetPosition({0, 0, -10});
        // The orthographic size is half the height seen, so this shows HEIGHT units on HEIGHT
        // pixels, the scale TouchAt assumes.
        node->AddComponent<Engine::Camera>()->SetOrthographicSize(HEIGHT / 2.0f);
    }
};

struct SpritePoint {
    const char* name;
    // Relative to the node, which is also the sprite's centre.
    Vector2 local;
    bool transparent;
};

class SpritePointTest : public SpriteCheckTest, public testing::WithParamInterface<SpritePoint> {};

TEST_P(SpritePointTest, APointIsTransparentOnAClearPixelOrOffTheSprite) {
    const SpritePoint& row = GetParam();
    SpriteRendererTouchAlphaCheck* check = AddSprite("Dot", 0, &Dot);
    EXPECT_EQ(check->IsAlphaPixel(row.local), row.transparent) << row.name;
}

// The sprite is 8 pixels wide around its centre, so adding 4 to a coordinate gives the pixel. (0,
// 0) is pixel (4, 4), inside the opaque dot. (-3, -3) is pixel (1, 1), on the clear border. (10,
// 0) gives column 14 and (0, -4.5) gives row -0.5, both off the sprite, which counts as
// transparent.
INSTANTIATE_TEST_SUITE_P(Points, SpritePointTest,
                         testing::Values(SpritePoint{"centre", {0, 0}, false},
                                         SpritePoint{"inside the dot", {-1.5f, 1.5f}, false},
                                         SpritePoint{"clear border", {-3, -3}, true},
                                         SpritePoint{"right of the sprite", {10, 0}, true},
                                         SpritePoint{"below the sprite", {0, -4.5f}, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SpriteCheckTest, TheSpriteCheckReadsItsOwnAtlasCell) {
    // Left cell opaque, right cell clear.
    Engine::Node* node = scene.CreateNode("Cell");
    auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
    auto* check = node->AddComponent<SpriteRendererTouchAlphaCheck>();
    auto halves = [](int x, int) -> uint8_t { return x < 8 ? 255 : 0; };
    // The local origin is the middle of the cell, column 8 + 4 = 12 of the texture, which is
    // clear. Without the cell's offset it would be column 4, which is opaque.
    renderer->SetSprite(MakeSprite(MakeTexture(16, 8, halves), {8, 0, 8, 8}));
    EXPECT_TRUE(check->IsAlphaPixel({0, 0}));
    // Swapped under the same check, which must therefore follow the renderer's current sprite and
    // not one remembered from before.
    renderer->SetSprite(MakeSprite(MakeTexture(16, 8, halves), {0, 0, 8, 8}));
    EXPECT_FALSE(check->IsAlphaPixel({0, 0}));
}

TEST_F(SpriteCheckTest, AnUnreadablePictureCountsAsOpaqueWithOneWarning) {
    std::vector<std::string> warnings;
    // The handler writes into `warnings` by reference, so that list is declared first and outlives
    // the subscription.
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.kind == Engine::LogKind::Warning) warnings.push_back(entry.text);
    });
    Engine::Node* node = scene.CreateNode("Locked");
    node->AddComponent<Engine::SpriteRenderer>()->SetSprite(
        MakeSprite(MakeTexture(8, 8, &Dot, Engine::Readability::NonReadable), {0, 0, 8, 8}));
    auto* check = node->AddComponent<SpriteRendererTouchAlphaCheck>();
    // On a readable dot both points would be transparent, the first on the clear border and the
    // second off the sprite. Here both count as opaque, and the second question adds no second
    // warning.
    EXPECT_FALSE(check->IsAlphaPixel({-3, -3}));
    EXPECT_FALSE(check->IsAlphaPixel({10, 0}));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(
        scene.CreateNode("Bare")->AddComponent<SpriteRendererTouchAlphaCheck>()->IsAlphaPixel({0, 0}))
        << "no renderer: opaque";
}

struct Overlap {
    const char* name;
    uint8_t (*front)(int, int);
    uint8_t (*back)(int, int);
    // Whether the back sprite gets an alpha check of its own.
    bool backChecked;
    Vector2 at;
    const char* receiver;  // null: nobody
};

class OverlapTest : public SpriteCheckTest, public testing::WithParamInterface<Overlap> {};

// Two sprites of the same size lie over each other at different depths, and the front one's check
// is asked who should get its touch. The answer is its own manager, that of the sprite behind, or
// null when no sprite is opaque at that point.
TEST_P(OverlapTest, ATouchOnAClearPixelGoesToTheNextOpaqueSpriteUnderThePointer) {
    const Overlap& row = GetParam();
    AddCamera();
    SpriteRendererTouchAlphaCheck* front = AddSprite("Front", 0, row.front);
    // Depth 5 puts it behind the front sprite, which is at 0.
    AddSprite("Back", 5, row.back, row.backChecked);
    Frame();
    auto* manager = front->GetComponent<TouchManager>();
    TouchAt(manager, row.at);
    TouchManager* receiver = front->GetHitTouchManager(manager);
    if (!row.receiver) {
        // Kept apart from the other branch because the name of a null receiver cannot be read.
        EXPECT_EQ(receiver, nullptr) << row.name;
    } else {
        ASSERT_NE(receiver, nullptr) << row.name;
        EXPECT_EQ(receiver->GetNode()->Name(), row.receiver) << row.name;
    }
}

// The point (-3, -3) is pixel (1, 1), where the ring is opaque, so the front keeps the touch. The
// point (0, 0) is pixel (4, 4), where the ring is clear and the dot opaque, so the touch goes to
// the back. In the last row the back is clear there too, but without a check it takes touches
// anywhere on its collider.
INSTANTIATE_TEST_SUITE_P(
    Sprites, OverlapTest,
    testing::Values(Overlap{"front opaque there", &Ring, &Dot, true, {-3, -3}, "Front"},
                    Overlap{"front clear, back opaque", &Ring, &Dot, true, {0, 0}, "Back"},
                    Overlap{"both clear", &Ring, &Ring, true, {0, 0}, nullptr},
                    Overlap{"back without a check", &Ring, &Ring, false, {0, 0}, "Back"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace TouchTests
