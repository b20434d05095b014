/*
 * Draws small scenes through the world pass and reads single pixels back, to check drawing order,
 * sprite placement, flips, bounds, particles and materials. The fixture supplies the scene, the
 * camera and the helpers that add sprites and draw a frame; a frame is 10 pixels to the unit, with
 * the world origin at pixel (40, 30) and y counted upwards. Materials are followed from the
 * renderer into the cache of processed textures, which outlives a single test. Tests that count
 * its entries therefore clear it first, and those that fill it clear it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "engine/core/Error.h"
#include "engine/effects/MaterialRendering.h"
#include "engine/effects/ParticleSystem.h"

namespace Engine {
namespace {

using namespace EffectsTest;

// One row of the ordering table. The entries belong to the sprites R, G and B in that order, which
// is also the order they are added to the scene.
struct OrderCase {
    const char* name;
    struct Entry {
        int sortingOrder;
        // The camera looks along +z from the negative side, so a larger z is farther away and is
        // drawn earlier among equal sorting orders.
        float z;
    } entries[3];
    const char* expected;  // names in drawing order; the last one covers the centre
};

class WorldPassOrderTest : public WorldSceneTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(WorldPassOrderTest, DrawsBySortingOrderThenFarthestFirst) {
    const OrderCase& c = GetParam();
    const char* names[3] = {"R", "G", "B"};
    std::unique_ptr<Texture> textures[3] = {SolidTexture(RED), SolidTexture(GREEN), SolidTexture(BLUE)};
    for (int i = 0; i < 3; ++i) {
        // All three sprites sit on the same x and y, so each covers the centre pixel and its
        // colour tells which was drawn last.
        AddSprite(names[i], *textures[i], {0, 0, c.entries[i].z}, c.entries[i].sortingOrder);
    }
    std::string order;
    for (WorldRenderer* renderer : WorldPass::DrawOrder(scene, *camera)) order += renderer->GetNode()->Name();
    EXPECT_EQ(order, c.expected) << c.name;

    std::unique_ptr<Texture> frame = DrawFrame();
    const Color32 colours[3] = {RED, GREEN, BLUE};
    // Turns the last name into an index into the colours: for \"GBR\" the last letter is R, found
    // at 0, so the centre must be red.
    int last = static_cast<int>(std::string("RGB").find(order.back()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(40, 30), colours[last], 0)) << "the last drawn is on top";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldPassOrderTest,
    testing::Values(OrderCase{"tree order when all equal", {{0, 0}, {0, 0}, {0, 0}}, "RGB"},
                    OrderCase{"sorting order first", {{2, 0}, {0, 0}, {1, 0}}, "GBR"},
                    OrderCase{"farther first", {{0, -1}, {0, 3}, {0, 1}}, "GBR"},
                    OrderCase{"order beats distance", {{1, 5}, {0, -5}, {1, -2}}, "GRB"}));

TEST_F(WorldSceneTest, SpritesLandWhereTheCameraSeesThemAndSkipWhenOff) {
    auto red = SolidTexture(RED);
    SpriteRenderer* sprite = AddSprite("Red", *red, {1, -1, 0});
    std::unique_ptr<Texture> frame = DrawFrame();
    // One unit is 10 pixels and the 1 × 1 sprite is centred on (1, -1): pixels 45..54 by 15..24.
    EXPECT_TRUE(ColorNear(frame->GetPixel(45, 15), RED, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(54, 24), RED, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(44, 20), BLACK, 0));
    EXPECT_TRUE(ColorNear(frame->GetPixel(55, 20), BLACK, 0));

    // Half-transparent red over the black background gives 255 × 0.5, about 128; the tolerance of
    // 2 leaves room for rounding in the blend.
    sprite->SetColor({1, 1, 1, 0.5f});
    frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(50, 20), {128, 0, 0, 255}, 2)) << "tinted by its colour";

    // Each switch is turned back on before the next one is tried, so a black pixel can come from
    // just the one under test.
    sprite->SetEnabled(false);
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(50, 20), BLACK, 0)) << "a disabled renderer draws nothing";
    sprite->SetEnabled(true);
    sprite->GetNode()->SetActive(false);
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(50, 20), BLACK, 0)) << "nor one on an inactive node";
    sprite->GetNode()->SetActive(true);
    camera->SetEnabled(false);
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(50, 20), BLACK, 0))
        << "nothing is drawn without a main camera";
}

TEST_F(WorldSceneTest, FlipsMirrorTheSpriteAboutItsPivot) {
    // Left half red, right half green; bottom half of the right side blue.
    auto texture = std::make_unique<Texture>(20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, x < 10 ? RED : (y < 10 ? BLUE : GREEN));
    }
    // Point filtering keeps neighbouring texels from mixing, which the exact colour checks with
    // tolerance 0 rely on.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    SpriteRenderer* sprite = AddSprite("Flags", *texture, {0, 0, 0});
    struct Case {
        bool flipX, flipY;
        Color32 leftTop, rightTop, rightBottom;
    } cases[] = {
        {false, false, RED, GREEN, BLUE},
        {true, false, GREEN, RED, RED},
        {false, true, RED, BLUE, GREEN},
        {true, true, BLUE, RED, RED},
    };
    for (const Case& c : cases) {
        sprite->SetFlipX(c.flipX);
        sprite->SetFlipY(c.flipY);
        std::unique_ptr<Texture> frame = DrawFrame();
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // The 2 × 2 unit sprite covers pixels 30..49 by 20..39.
        EXPECT_TRUE(ColorNear(frame->GetPixel(33, 36), c.leftTop, 0));
        EXPECT_TRUE(ColorNear(frame->GetPixel(46, 36), c.rightTop, 0));
        EXPECT_TRUE(ColorNear(frame->GetPixel(46, 23), c.rightBottom, 0));
    }
}

TEST_F(WorldSceneTest, BoundsAreTheWorldBoxOfTheSprite) {
    auto texture = SolidTexture(RED, 20, 10);
    SpriteRenderer* sprite = AddSprite("Wide", *texture, {1, 2, 0});
    Bounds bounds = sprite->GetBounds();
    EXPECT_NEAR(bounds.center.x, 1, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 2, 1e-4f);
    EXPECT_NEAR(bounds.size.x, 2, 1e-4f);
    EXPECT_NEAR(bounds.size.y, 1, 1e-4f);
    // The 2 × 1 box becomes 1 × 2 when turned and 2 × 4 when doubled. Its centre stays at y = 2,
    // so the lower edge lands at 2 - 2 = 0.
    sprite->GetNode()->SetLocalEulerAngles({0, 0, 90});
    sprite->GetNode()->SetLocalScale({2, 2, 1});
    bounds = sprite->GetBounds();
    EXPECT_NEAR(bounds.size.x, 2, 1e-4f) << "turned a quarter and doubled";
    EXPECT_NEAR(bounds.size.y, 4, 1e-4f);
    EXPECT_NEAR(bounds.Min().y, 0, 1e-4f);
    sprite->SetSprite(nullptr);
    bounds = sprite->GetBounds();
    EXPECT_EQ(bounds.size, Vector3());
    EXPECT_NEAR(bounds.center.x, 1, 1e-4f) << "no sprite: an empty box at the node";
}

TEST_F(WorldSceneTest, ParticlesDrawAsTintedQuadsInTheWorldPass) {
    Node* node = scene.CreateNode("Sparks");
    node->SetPosition({-2, 0, 0});
    auto* system = node->AddComponent<ParticleSystem>();
    // Clearing first and then emitting by hand leaves exactly one particle. The point shape and
    // zero speed keep it at the node, so its pixels are known.
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    system->Shape().type = ParticleShapeType::Point;
    system->SetStartSpeed(0);
    system->SetStartSize(2);
    system->SetStartColor({0, 0, 1, 1});
    system->Emit(1);
    auto white = SolidTexture({255, 255, 255, 255});
    // The system is handed a raw pointer, so the sprite is stored in the fixture's list to stay
    // alive while frames are drawn.
    sprites.push_back(WholeSprite(*white));
    system->SetSprite(sprites.back().get());
    std::unique_ptr<Texture> frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(20, 30), BLUE, 0)) << "a 2-unit quad round (-2, 0)";
    // The quad spans x from -3 to -1, which is pixels 10 to 29, so pixel 9 is the first one
    // outside it.
    EXPECT_TRUE(ColorNear(frame->GetPixel(9, 30), BLACK, 0));
    system->SetSprite(nullptr);
    frame = DrawFrame();
    // The dot's centre is at pixel 20 and its radius is 10 pixels, so these samples lie at the
    // middle, nine pixels out and three pixels out.
    Color32 centre = frame->GetPixel(20, 30), rim = frame->GetPixel(11, 30), near = frame->GetPixel(17, 30);
    EXPECT_GT(centre.b, 200) << "the default dot is bright in the middle";
    EXPECT_LT(near.b, centre.b) << "and fades towards its edge";
    EXPECT_LT(rim.b, 20);
    Bounds bounds = system->GetBounds();
    EXPECT_NEAR(bounds.size.x, 2, 1e-4f);
    EXPECT_NEAR(bounds.center.x, -2, 1e-4f);
}

TEST_F(WorldSceneTest, SharedMaterialsAreSharedAndOwnCopiesAreNot) {
    Material shared;
    shared.SetName("Glow");
    shared._shader = Material::HSV;
    shared.SetFloat("_Hue", 10);
    auto red = SolidTexture(RED);
    SpriteRenderer* first = AddSprite("First", *red, {0, 0, 0});
    SpriteRenderer* second = AddSprite("Second", *red, {1, 0, 0});
    EXPECT_EQ(first->SharedMaterial(), nullptr);
    first->SetSharedMaterial(&shared);
    second->SetSharedMaterial(&shared);
    EXPECT_EQ(first->SharedMaterial(), &shared);
    EXPECT_FALSE(first->HasOwnMaterial());

    // The first call copies the shared material and puts the copy in its place on this renderer;
    // later calls return that same copy. Changes made through it reach neither the original nor
    // the other sprite.
    Material* own = first->GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(own->Name(), "Glow (Instance)");
    EXPECT_EQ(first->GetMaterial(), own) << "made once";
    EXPECT_EQ(first->SharedMaterial(), own) << "the copy is what it draws with";
    own->SetFloat("_Hue", 99);
    EXPECT_FLOAT_EQ(shared.GetFloat("_Hue"), 10);
    EXPECT_EQ(second->SharedMaterial(), &shared);
    // Catching the error by hand lets the test check its exact text as well as its type; the text
    // must name the copy, not the original.
    try {
        own->GetFloat("_Sat");
        FAIL() << "the copy has no _Sat";
    } catch (const KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Material Glow (Instance) has no float property _Sat");
    }

    Material swapped;
    first->SetMaterial(&swapped);
    EXPECT_FALSE(first->HasOwnMaterial()) << "a swap drops the copy";
    EXPECT_EQ(first->SharedMaterial(), &swapped);
    second->SetSharedMaterial(nullptr);
    EXPECT_EQ(second->GetMaterial()->Shader(), Material::DEFAULT)
        << "a copy of nothing is a default material";
}

// One row of the material table: the shader and properties to set, the kind of sprite to draw, and
// the colour expected at the centre pixel.
struct MaterialCase {
    const char* name;
    const char* shader;
    std::vector<std::pair<const char*, float>> floats;
    Color color;  // "_Color"; white leaves it out
    // When false, a white texture tinted red by the renderer takes the place of the red texture.
    bool textured;
    Color32 expected;
};

class WorldMaterialTest : public WorldSceneTest, public testing::WithParamInterface<MaterialCase> {
protected:
    // Processed textures are kept outside the fixture, so they are dropped after each case to keep
    // them out of the next one.
    void TearDown() override { MaterialRendering::ClearCache(); }
};

TEST_P(WorldMaterialTest, DrawsThroughTheMaterial) {
    const MaterialCase& c = GetParam();
    Material material;
    material._shader = c.shader;
    for (const auto& [name, value] : c.floats) material.SetFloat(name, value);
    if (c.color != Color::White()) material.SetColor("_Color", c.color);
    auto red = SolidTexture(RED);
    SpriteRenderer* sprite = AddSprite("Sprite", *red, {0, 0, 0});
    sprite->SetSharedMaterial(&material);
    if (!c.textured) {
        auto white = SolidTexture({255, 255, 255, 255});
        sprites.push_back(WholeSprite(*white));
        sprite->SetSprite(sprites.back().get());
        sprite->SetColor({1, 0, 0, 1});
        // The frame is drawn after this block ends, so the white texture is moved into the outer
        // variable to outlive it. The red texture is freed by this, which is why the renderer is
        // switched to the white sprite first.
        red = std::move(white);
    }
    std::unique_ptr<Texture> frame = DrawFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(40, 30), c.expected, 2)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldMaterialTest,
    testing::Values(
        MaterialCase{"default", Material::DEFAULT, {}, Color::White(), true, RED},
        MaterialCase{"hue a third", Material::HSV, {{"_Hue", 120}}, Color::White(), true, GREEN},
        MaterialCase{"value half", Material::HSV, {{"_Val", 0.5f}}, Color::White(), true, {128, 0, 0, 255}},
        MaterialCase{"no properties", Material::HSV, {}, Color::White(), true, RED},
        MaterialCase{"multiply", Material::MULTIPLY, {}, {0.5f, 1, 1, 1}, true, {128, 0, 0, 255}},
        MaterialCase{"colour on any shader", Material::DEFAULT, {}, {0, 0, 0, 1}, true, BLACK},
        // The shift changes the picture; the renderer's colour tints it afterwards.
        MaterialCase{
            "white picture tinted red", Material::HSV, {{"_Hue", 240}}, Color::White(), false, RED}));

TEST_F(WorldSceneTest, ProcessedTexturesAreKeptUntilTextureOrMaterialChanges) {
    MaterialRendering::ClearCache();
    Material material;
    material._shader = Material::HSV;
    material.SetFloat("_Hue", 120);
    auto red = SolidTexture(RED);
    SpriteRenderer* sprite = AddSprite("Sprite", *red, {0, 0, 0});
    sprite->SetSharedMaterial(&material);
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(40, 30), GREEN, 2));
    EXPECT_EQ(MaterialRendering::CachedCount(), 1u);
    // Taken after the first frame, which had to process and upload the picture; an unchanged count
    // after the second frame shows that the kept result was used.
    uint64_t uploads = renderer().UploadCount();
    DrawFrame();
    EXPECT_EQ(renderer().UploadCount(), uploads) << "the same texture and material: the kept copy is drawn";

    material.SetFloat("_Hue", 240);
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(40, 30), BLUE, 2)) << "a changed material is processed again";
    // Green moved on by the 240 degrees still set makes a full turn to red: 120 + 240 = 360. The
    // 100 pixels fill the 10 × 10 texture.
    red->SetPixels(std::vector<Color32>(100, GREEN));
    red->Apply();
    EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(40, 30), RED, 2)) << "so is a changed texture";
    EXPECT_EQ(MaterialRendering::CachedCount(), 1u) << "one copy per texture and material";

    // This gives the sprite its own copy of the material, so drawing adds a second entry beside
    // the one for the shared material. Going back to the shared material removes it at once, with
    // no frame in between.
    sprite->GetMaterial()->SetFloat("_Hue", 60);
    DrawFrame();
    EXPECT_EQ(MaterialRendering::CachedCount(), 2u);
    sprite->SetSharedMaterial(&material);
    EXPECT_EQ(MaterialRendering::CachedCount(), 1u) << "the dropped copy's entry goes with it";
    MaterialRendering::ClearCache();
}

// A value factor from 0 to 1 is a plain multiplication, so it can travel in the vertex colours and
// needs no entry in the cache. The count must stay 0 in the loop and rises once the factor goes
// above 1.
TEST_F(WorldSceneTest, ALoneValueFactorDimsThroughTheVertexColoursWithoutACopy) {
    MaterialRendering::ClearCache();
    Material material;
    material._shader = Material::HSV;
    auto red = SolidTexture(RED);
    SpriteRenderer* sprite = AddSprite("Sprite", *red, {0, 0, 0});
    sprite->SetSharedMaterial(&material);
    for (float value : {1.0f, 0.5f, 0.25f, 0.0f}) {
        material.SetFloat("_Val", value);
        material.SetFloat("_Hue", value == 0.25f ? 720.0f : 0.0f);  // whole turns change no hue
        // Adding 0.5 before the cast rounds to nearest: 0.25 gives 64.25, which becomes 64.
        const auto expected = static_cast<uint8_t>(255 * value + 0.5f);
        EXPECT_TRUE(ColorNear(DrawFrame()->GetPixel(40, 30), {expected, 0, 0, 255}, 2)) << value;
        EXPECT_EQ(MaterialRendering::CachedCount(), 0u) << value;
    }
    material.SetFloat("_Val", 1.5f);  // brighter clamps per pixel: processed
    DrawFrame();
    EXPECT_EQ(MaterialRendering::CachedCount(), 1u);
    MaterialRendering::ClearCache();
}

}  // namespace
}  // namespace Engine
