/*
 * Builds sprites over small textures and checks the values derived from rectangle, pivot and
 * scale, then the refusal of bad arguments. The sprite does not own its texture, so a test that
 * reads texture data keeps the texture alive until its last check. Bad arguments go through one
 * parameterised test, each case breaking a single rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Error.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

// UVs are pixels over texture size: 32/128 and 16/64 give 0.25, 64/128 and 32/64 give 0.5. The
// pivot scales with the rectangle instead, so 0.25 × 64 = 16.
TEST(SpriteTest, CreateKeepsRectanglePivotAndScale) {
    Texture texture(128, 64);
    const auto sprite = Sprite::Create(&texture, Rect(32, 16, 64, 32), Vector2(0.25f, 0.5f), 32);
    EXPECT_EQ(sprite->GetTexture(), &texture);
    EXPECT_EQ(sprite->TextureRect(), Rect(32, 16, 64, 32));
    EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(sprite->Pivot(), Vector2(16, 16));
    EXPECT_EQ(sprite->PixelsPerUnit(), 32);
    EXPECT_EQ(sprite->NativeSize(), Vector2(64, 32));
    EXPECT_EQ(sprite->UvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    // 64×32 pixels at 32 per unit, with the pivot 16 pixels in from the left and bottom.
    EXPECT_EQ(sprite->Bounds(), Rect(-0.5f, -0.5f, 2, 1));
}

TEST(SpriteTest, DefaultScaleIsAHundredPixelsPerUnit) {
    Texture texture(200, 100);
    const auto sprite = Sprite::Create(&texture, Rect(0, 0, 200, 100), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->Bounds(), Rect(-1, -0.5f, 2, 1));
}

// UVs need the texture's size, so with the texture gone the sprite must answer with an empty
// rectangle.
TEST(SpriteTest, TextureReadsNullOnceDestroyed) {
    auto texture = std::make_unique<Texture>(8, 8);
    const auto sprite = Sprite::Create(texture.get(), Rect(0, 0, 8, 8), Vector2(0, 0));
    texture.reset();
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->UvRect(), Rect());
}

struct InvalidSpriteCase {
    const char* name;
    bool withTexture;
    Rect rect;
    float pixelsPerUnit;
};

class SpriteInvalidTest : public testing::TestWithParam<InvalidSpriteCase> {};

TEST_P(SpriteInvalidTest, CreateRefuses) {
    Texture texture(16, 8);
    const InvalidSpriteCase& c = GetParam();
    EXPECT_THROW(
        Sprite::Create(c.withTexture ? &texture : nullptr, c.rect, Vector2(0.5f, 0.5f), c.pixelsPerUnit),
        ArgumentError);
}

// Against the 16 × 8 texture, 13 + 4 = 17 and 5 + 4 = 9 each pass an edge by one pixel. The
// negative width would span 8 down to 4, inside the picture, so only its sign can be refused. NaN
// fails every ordered comparison, so a plain "scale <= 0" check would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteInvalidTest,
                         testing::Values(InvalidSpriteCase{"NoTexture", false, Rect(0, 0, 4, 4), 100},
                                         InvalidSpriteCase{"LeftOfTexture", true, Rect(-1, 0, 4, 4), 100},
                                         InvalidSpriteCase{"BelowTexture", true, Rect(0, -1, 4, 4), 100},
                                         InvalidSpriteCase{"PastRightEdge", true, Rect(13, 0, 4, 4), 100},
                                         InvalidSpriteCase{"PastTopEdge", true, Rect(0, 5, 4, 4), 100},
                                         InvalidSpriteCase{"NegativeWidth", true, Rect(8, 0, -4, 4), 100},
                                         InvalidSpriteCase{"ZeroScale", true, Rect(0, 0, 4, 4), 0},
                                         InvalidSpriteCase{"NegativeScale", true, Rect(0, 0, 4, 4), -10},
                                         InvalidSpriteCase{"NaNScale", true, Rect(0, 0, 4, 4),
                                                           std::numeric_limits<float>::quiet_NaN()}),
                         [](const testing::TestParamInfo<InvalidSpriteCase>& info) {
                             return std::string(info.param.name);
                         });

// The far edges are inclusive: 12 + 4 = 16 and 4 + 4 = 8 are the texture's exact size.
TEST(SpriteTest, RectangleMayTouchTheFarEdges) {
    Texture texture(16, 8);
    EXPECT_NO_THROW(Sprite::Create(&texture, Rect(12, 4, 4, 4), Vector2(0.5f, 0.5f)));
}

}  // namespace
}  // namespace Engine
