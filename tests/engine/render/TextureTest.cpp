/*
 * Checks the in-memory picture: pixels written singly or as a whole array and read back exactly,
 * bilinearly or through a mip chain. The tests pin down the storage order, with rows counted from
 * the bottom, and an asymmetry at the borders, where writes outside throw but reads clamp.
 * Readability gates the reading calls and mipmap generation, and can be switched on again later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Error.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Red identifies the column and green the row, so a swapped axis or a wrong stride shows up as a
// wrong colour. The casts wrap above 255, which the small pictures here stay well below.
Color32 Distinct(int x, int y) {
    return {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y), static_cast<uint8_t>(x * y),
            static_cast<uint8_t>(200 + x)};
}

TEST(TextureTest, NewTextureIsTransparentBlackOfItsSize) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    const std::vector<Color32> pixels = texture.GetPixels();
    // Asserted rather than expected, because an empty array would let the loop below pass without
    // checking a pixel.
    ASSERT_EQ(pixels.size(), 6u);
    for (const Color32& pixel : pixels) EXPECT_EQ(pixel, TRANSPARENT);
    EXPECT_TRUE(texture.IsReadable());
    EXPECT_EQ(texture.GetFilterMode(), FilterMode::Bilinear);
}

// Both ways of setting a size must refuse a negative one, whichever dimension carries it.
TEST(TextureTest, NegativeSizeIsRefused) {
    EXPECT_THROW(Texture(-1, 4), ArgumentError);
    Texture texture(2, 2);
    EXPECT_THROW(texture.Resize(2, -3), ArgumentError);
}

TEST(TextureTest, PixelArrayIndexIsXPlusYTimesWidthFromTheBottomRow) {
    constexpr int WIDTH = 4;
    constexpr int HEIGHT = 3;
    Texture texture(WIDTH, HEIGHT);
    std::vector<Color32> pixels(WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) pixels[x + y * WIDTH] = Distinct(x, y);
    }
    texture.SetPixels(pixels);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) EXPECT_EQ(texture.GetPixel(x, y), Distinct(x, y)) << x << "," << y;
    }
    EXPECT_EQ(texture.GetPixels(), pixels);

    // Index 3 + 1 × 4 = 7. Both the copied array and the view must show a single-pixel write made
    // after the bulk one.
    texture.SetPixel(3, 1, RED);
    EXPECT_EQ(texture.GetPixels()[3 + 1 * WIDTH], RED);
    EXPECT_EQ(texture.PixelView()[3 + 1 * WIDTH], RED);
}

// Three colours for four pixels must be refused before anything is written, so the first pixel is
// still transparent.
TEST(TextureTest, SetPixelsNeedsOneColourPerPixel) {
    Texture texture(2, 2);
    const std::vector<Color32> tooFew(3, RED);
    EXPECT_THROW(texture.SetPixels(tooFew), ArgumentError);
    EXPECT_EQ(texture.GetPixel(0, 0), TRANSPARENT);
}

TEST(TextureTest, WritingOutsideThePictureIsAnError) {
    Texture texture(3, 2);
    // Valid positions are 0..2 by 0..1; each pair steps one past a different side. Only the first
    // pair spells out its type, and the list's element type is deduced from it.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_THROW(texture.SetPixel(x, y, RED), IndexOutOfRangeError) << x << "," << y;
    }
}

// Each coordinate is clamped on its own: (7, 1) becomes (2, 1), and (1, -2) becomes (1, 0).
TEST(TextureTest, ReadingOutsideThePictureReadsTheNearestEdge) {
    Texture texture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, Distinct(x, y));
    }
    EXPECT_EQ(texture.GetPixel(-5, 0), Distinct(0, 0));
    EXPECT_EQ(texture.GetPixel(7, 1), Distinct(2, 1));
    EXPECT_EQ(texture.GetPixel(1, -2), Distinct(1, 0));
    EXPECT_EQ(texture.GetPixel(1, 9), Distinct(1, 1));
}

// Old pixels are not carried over: the red one at (0, 0) lies inside the new size too, yet must
// read as transparent.
TEST(TextureTest, ResizeClearsToTheNewSize) {
    Texture texture(2, 2);
    texture.SetPixel(0, 0, RED);
    texture.Resize(3, 1);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_EQ(texture.GetPixels(), std::vector<Color32>(3, TRANSPARENT));
}

TEST(TextureTest, NonReadablePictureRefusesReads) {
    Texture texture(2, 2, Readability::NonReadable);
    texture.SetName("backdrop");
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_THROW(texture.GetPixels(), InvalidOperationError);
    EXPECT_THROW(texture.PixelView(), InvalidOperationError);
    EXPECT_THROW(texture.GetPixel(0, 0), InvalidOperationError);
    EXPECT_THROW(texture.GetPixelBilinear(0.5f, 0.5f), InvalidOperationError);
    // The message has to name the texture. A call that fails to throw would slip past this block
    // unnoticed, but the EXPECT_THROW on the same call above catches that.
    try {
        texture.GetPixels();
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("backdrop"), std::string::npos) << error.what();
    }
    // The flag only gates access; once it is set back, the pixels can be read.
    texture.SetReadability(Readability::Readable);
    EXPECT_EQ(texture.GetPixel(1, 1), TRANSPARENT);
}

TEST(TextureTest, ApplyCountsEachCall) {
    Texture texture(1, 1);
    // Compared with a starting value, so the test does not depend on what a new texture's version
    // is.
    const uint64_t before = texture.AppliedVersion();
    texture.Apply();
    texture.Apply();
    EXPECT_EQ(texture.AppliedVersion(), before + 2);
}

// Corners: (0,0) black, (1,0) red 1.0, (0,1) green 1.0, (1,1) blue 1.0 with alpha 0.
struct BilinearCase {
    float u, v;
    Color expected;
};

class TextureBilinearTest : public testing::TestWithParam<BilinearCase> {};

// In a 2 × 2 picture the pixel centres lie at 0.25 and 0.75 on each axis. The sample position in
// pixels is u × 2 - 0.5, and its fraction is the weight of the right-hand neighbour; v works the
// same way upwards.
TEST_P(TextureBilinearTest, SamplesBetweenPixelCentres) {
    Texture texture(2, 2);
    texture.SetPixel(0, 0, {0, 0, 0, 255});
    texture.SetPixel(1, 0, {255, 0, 0, 255});
    texture.SetPixel(0, 1, {0, 255, 0, 255});
    texture.SetPixel(1, 1, {0, 0, 255, 0});
    const BilinearCase& c = GetParam();
    const Color sample = texture.GetPixelBilinear(c.u, c.v);
    EXPECT_NEAR(sample.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(sample.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(sample.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(sample.a, c.expected.a, 1e-5f);
}

// For u = 0.375 the position is 0.375 × 2 - 0.5 = 0.25, hence a quarter of red. In the middle each
// corner weighs 0.25, and alpha is 0.75 because one corner has none. That corner's blue still
// counts in full, so colours are not weighted by alpha.
INSTANTIATE_TEST_SUITE_P(
    Corners, TextureBilinearTest,
    testing::Values(BilinearCase{0.25f, 0.25f, {0, 0, 0, 1}},    // centre of the bottom-left pixel
                    BilinearCase{0.0f, 0.0f, {0, 0, 0, 1}},      // the outer edge reads the pixel itself
                    BilinearCase{0.75f, 0.25f, {1, 0, 0, 1}},    // centre of the bottom-right pixel
                    BilinearCase{0.25f, 0.75f, {0, 1, 0, 1}},    // centre of the top-left pixel
                    BilinearCase{1.0f, 1.0f, {0, 0, 1, 0}},      // top-right corner
                    BilinearCase{0.5f, 0.25f, {0.5f, 0, 0, 1}},  // halfway along the bottom row
                    BilinearCase{0.25f, 0.5f, {0, 0.5f, 0, 1}},  // halfway up the left column
                    BilinearCase{0.5f, 0.5f, {0.25f, 0.25f, 0.25f, 0.75f}},  // the middle: all four alike
                    BilinearCase{0.375f, 0.25f, {0.25f, 0, 0, 1}},           // a quarter of the way to red
                    BilinearCase{-3.0f, 0.25f, {0, 0, 0, 1}},                // u clamped to 0
                    BilinearCase{0.75f, 7.0f, {0, 0, 1, 0}}));               // v clamped to 1

// Centres lie at (x + 0.5) / 3, so 0.5 is pixel 1 and 2.5/3 is pixel 2. At u = 2/3 the position is
// 2 - 0.5 = 1.5, midway between them. Three columns catch an error that a symmetric pair could
// hide.
TEST(TextureTest, BilinearSampleAtAPixelCentreOfAWideRowIsThatPixel) {
    Texture texture(3, 1);
    texture.SetPixel(0, 0, {0, 0, 0, 255});
    texture.SetPixel(1, 0, {90, 0, 0, 255});
    texture.SetPixel(2, 0, {255, 0, 0, 255});
    EXPECT_NEAR(texture.GetPixelBilinear(0.5f, 0.5f).r, 90 / 255.0f, 1e-5f);
    EXPECT_NEAR(texture.GetPixelBilinear(2.5f / 3.0f, 0.5f).r, 1.0f, 1e-5f);
    // Halfway between the centres of pixels 1 and 2.
    EXPECT_NEAR(texture.GetPixelBilinear(2.0f / 3.0f, 0.5f).r, (90 + 255) / 2.0f / 255.0f, 1e-5f);
}

TEST(TextureMipTest, EachLevelHalvesTheOneBeforeAndAveragesItsBlocks) {
    Texture texture(4, 2);
    // Left half black and white columns, right half red.
    for (int y = 0; y < 2; ++y) {
        texture.SetPixel(0, y, BLACK);
        texture.SetPixel(1, y, WHITE);
        texture.SetPixel(2, y, RED);
        texture.SetPixel(3, y, RED);
    }
    EXPECT_EQ(texture.MipCount(), 1);
    texture.GenerateMipmaps();
    const std::vector<std::pair<int, int>> sizes = {{4, 2}, {2, 1}, {1, 1}};
    ASSERT_EQ(texture.MipCount(), static_cast<int>(sizes.size()));
    for (size_t level = 0; level < sizes.size(); ++level) {
        EXPECT_EQ(texture.MipLevel(static_cast<int>(level)).Width(), sizes[level].first) << level;
        EXPECT_EQ(texture.MipLevel(static_cast<int>(level)).Height(), sizes[level].second) << level;
    }
    // Level 0 is the texture itself, not a copy, hence the comparison of addresses.
    EXPECT_EQ(&texture.MipLevel(0), &texture);
    // Two black and two white pixels average 127.5, so a tolerance of 1 accepts either rounding.
    // The last level averages that with red: (127.5 + 255) / 2 = 191.25 for red and 63.75 for
    // green and blue.
    EXPECT_TRUE(ColorNear(texture.MipLevel(1).GetPixel(0, 0), {128, 128, 128, 255}, 1));
    EXPECT_EQ(texture.MipLevel(1).GetPixel(1, 0), RED);
    EXPECT_TRUE(ColorNear(texture.MipLevel(2).GetPixel(0, 0), {191, 64, 64, 255}, 1));
    EXPECT_THROW(texture.MipLevel(3), IndexOutOfRangeError);
    EXPECT_THROW(texture.MipLevel(-1), IndexOutOfRangeError);

    texture.ClearMipmaps();
    EXPECT_EQ(texture.MipCount(), 1);
}

// Halving rounds down, 9 to 4, and a side already at 1 stays there while the other goes on
// shrinking.
TEST(TextureMipTest, ALongStripGoesDownToOnePixel) {
    Texture texture(9, 1);
    texture.GenerateMipmaps();
    std::vector<int> widths;
    for (int level = 0; level < texture.MipCount(); ++level)
        widths.push_back(texture.MipLevel(level).Width());
    EXPECT_EQ(widths, (std::vector<int>{9, 4, 2, 1}));
}

// Averaging has to read pixels, so it is refused, and the failed call must leave the count at the
// single base level.
TEST(TextureMipTest, AnUnreadablePictureHasNoChain) {
    Texture texture(4, 4, Readability::NonReadable);
    EXPECT_THROW(texture.GenerateMipmaps(), InvalidOperationError);
    EXPECT_EQ(texture.MipCount(), 1);
}

}  // namespace
}  // namespace Engine
