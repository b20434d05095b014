/*
 * Checks triangle drawing from two sides. The parameterised test sends the same vertices through
 * the renderer twice, into a render texture and onto the screen, and compares the two frames pixel
 * by pixel. The remaining tests call the rasteriser directly on a small buffer, where exact
 * coverage, replacement and clipping can be worked out by hand. Direct calls give corner positions
 * in half pixels, while the renderer cases use whole-pixel floats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TriangleRasterizer.h"

namespace Engine {
namespace {

// The off-screen screen draws pictures with the renderer's own rasteriser; a
// render texture target is drawn by SDL's sampler. The same triangles drawn
// both ways must give the same pixels.
struct SamplerCase {
    const char* name;
    // Read in threes, one triangle after another, with no index list.
    std::vector<Vertex> vertices;
    Rect clip;  // empty: none
    bool translucentPicture;
    // False where the screen leaves the draw to SDL as well (a mirrored upright
    // rectangle, which SDL copies as a flipped block).
    bool rasterized = true;
};

// A 16 × 12 picture whose texels all differ; the translucent one has alpha
// running from transparent to opaque across it.
std::unique_ptr<Texture> Picture(bool translucent) {
    auto texture = std::make_unique<Texture>(16, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // 17 × 15 = 255, so the last column is fully opaque and the first fully transparent.
            // The colour formulas also stay within a byte: red ends at 230, green at 223, and blue
            // falls no lower than 250 - 135 - 77 = 38.
            const auto alpha = translucent ? static_cast<uint8_t>(17 * x) : uint8_t{255};
            texture->SetPixel(x, y,
                              {static_cast<uint8_t>(15 * x + 5), static_cast<uint8_t>(20 * y + 3),
                               static_cast<uint8_t>(250 - 9 * x - 7 * y), alpha});
        }
    }
    texture->Apply();
    return texture;
}

Vertex V(float x, float y, float u, float v, Color32 color = {255, 255, 255, 255}) {
    return {{x, y}, color, {u, v}};
}

// Two triangles of an upright rectangle showing `uv` of the picture (the whole one by default).
std::vector<Vertex> Quad(Rect r, Color32 color = {255, 255, 255, 255}, Rect uv = Rect(0, 0, 1, 1)) {
    const Vertex corners[4] = {V(r.xMin(), r.yMin(), uv.xMin(), uv.yMin(), color),
                               V(r.xMax(), r.yMin(), uv.xMax(), uv.yMin(), color),
                               V(r.xMax(), r.yMax(), uv.xMax(), uv.yMax(), color),
                               V(r.xMin(), r.yMax(), uv.xMin(), uv.yMax(), color)};
    std::vector<Vertex> vertices;
    // Both triangles use the diagonal from corner 0 to corner 2 and have the same winding.
    for (int index : {0, 1, 2, 2, 3, 0}) vertices.push_back(corners[index]);
    return vertices;
}

// A quarter disc as a fan, the way rounded corners are built.
std::vector<Vertex> Fan(Vector2 centre, float radius, int steps, Color32 color) {
    std::vector<Vertex> vertices;
    // Steps divide a quarter turn, so 9 steps are 10 degrees each. The texture coordinates follow
    // the same circle: the centre shows the middle of the picture, and the rim runs from (1, 0.5)
    // to (0.5, 1). A rim point depends only on its step, so neighbouring triangles get identical
    // corners and leave no crack between them.
    auto at = [&](int step) {
        const float angle = 1.5707964f * static_cast<float>(step) / static_cast<float>(steps);
        const float x = std::cos(angle), y = std::sin(angle);
        return V(centre.x + radius * x, centre.y + radius * y, 0.5f + 0.5f * x, 0.5f + 0.5f * y, color);
    };
    for (int step = 0; step < steps; ++step) {
        vertices.push_back(V(centre.x, centre.y, 0.5f, 0.5f, color));
        vertices.push_back(at(step));
        vertices.push_back(at(step + 1));
    }
    return vertices;
}

// The parameter comes in through WithParamInterface because the fixture already has a base class;
// TestWithParam would bring in a second testing::Test.
class TriangleRasterizerSamplerTest : public HeadlessFrameTest,
                                      public testing::WithParamInterface<SamplerCase> {
protected:
    // Draws the case into the given target, or onto the screen when it is null, and returns the
    // pixels read back. Everything else is the same on both routes, so a difference between frames
    // comes from the drawing itself. Pushes and pops must pair up, because both routes run on the
    // same renderer within one test.
    std::unique_ptr<Texture> Draw(const SamplerCase& c, const Texture& picture, RenderTexture* target) {
        if (target) renderer().PushTarget(*target);
        // Clearing comes before the clip is pushed, so both frames start out with the background
        // everywhere, and pixels outside the clip can be compared too.
        renderer().Clear(Color(0.1f, 0.5f, 0.3f, 1));
        if (c.clip.width > 0) renderer().PushClip(c.clip);
        renderer().DrawTriangles(&picture, c.vertices);
        if (c.clip.width > 0) renderer().PopClip();
        if (target) renderer().PopTarget();
        auto frame = std::make_unique<Texture>();
        if (target) {
            renderer().ReadPixels(*target, *frame);
        } else {
            renderer().ReadPixels(*frame);
        }
        return frame;
    }
};

TEST_P(TriangleRasterizerSamplerTest, DrawsThePixelsOfTheSoftwareSampler) {
    const SamplerCase& c = GetParam();
    const auto picture = Picture(c.translucentPicture);
    RenderTexture target(SIZE, SIZE);
    const auto reference = Draw(c, *picture, &target);
    // Read between the two draws, so that only the screen draw can raise the count. Without this
    // check, a case quietly handed to SDL would match the reference and prove nothing about the
    // rasteriser.
    const uint64_t before = renderer().RasterizedCount();
    const auto drawn = Draw(c, *picture, nullptr);
    EXPECT_EQ(renderer().RasterizedCount() > before, c.rasterized);
    int differing = 0, changed = 0;
    // One corner of the reference stands for the background. It only feeds the count of changed
    // pixels, which must not be zero: two blank frames would otherwise agree perfectly.
    const auto background = reference->GetPixel(0, SIZE - 1);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const Color32 expected = reference->GetPixel(x, y);
            if (expected != background) ++changed;
            // The increment runs only for a mismatch, so every bad pixel is counted but just the
            // first three are printed. A difference of 1 per channel is let through as rounding.
            if (!ColorNear(drawn->GetPixel(x, y), expected, 1) && differing++ < 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y
                              << "): " << testing::PrintToString(drawn->GetPixel(x, y)) << " instead of "
                              << testing::PrintToString(expected);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 0) << "the case draws nothing";
}

// All four channels differ, so mixing any two up changes the result. Alpha below 255 makes a
// tinted draw blend even where the picture is opaque.
const Color32 TINT{200, 120, 60, 180};

// The cases vary scale, position between pixels, winding, vertex colour, the part of the picture
// shown, and clipping. StretchedQuad spreads 16 texels over 50 pixels, about three pixels each,
// while ShrunkQuadBetweenPixels squeezes them into 9.2, so some texels are stepped over.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleRasterizerSamplerTest,
    testing::Values(SamplerCase{"StretchedQuad", Quad(Rect(3, 4, 50, 37)), {}, false},
                    SamplerCase{"ShrunkQuadBetweenPixels", Quad(Rect(10.6f, 7.3f, 9.2f, 5.9f)), {}, false},
                    SamplerCase{"TranslucentPictureOverTheBackground", Quad(Rect(2, 2, 60, 60)), {}, true},
                    SamplerCase{"TintedQuad", Quad(Rect(5.5f, 8.25f, 33, 21), TINT), {}, true},
                    SamplerCase{"RoundedCornerFan", Fan({30, 30}, 27.5f, 9, {255, 255, 255, 255}), {}, true},
                    SamplerCase{"TintedFanWithTheOtherWinding",
                                [] {
                                    auto fan = Fan({20.3f, 40.7f}, 19, 5, TINT);
                                    // Swapping the last two corners of each triple reverses its
                                    // winding but keeps its area, so a rasteriser that dropped one
                                    // winding would draw nothing here.
                                    for (size_t k = 0; k < fan.size(); k += 3)
                                        std::swap(fan[k + 1], fan[k + 2]);
                                    return fan;
                                }(),
                                {},
                                false},
                    SamplerCase{"VertexColours",
                                {V(4, 4, 0, 0, {255, 0, 0, 255}), V(60, 10, 1, 0, {0, 255, 0, 128}),
                                 V(30, 58, 0.5f, 1, {0, 0, 255, 40})},
                                {},
                                true},
                    SamplerCase{"VerticalGradientQuad",
                                [] {
                                    auto quad = Quad(Rect(4.5f, 3, 50, 44));
                                    // The quad's corners lie at y = 3 and y = 47, so 20 merely
                                    // tells the two edges apart. Each edge has one colour, and
                                    // both colour and alpha change only along y.
                                    for (Vertex& vertex : quad) {
                                        vertex.color = vertex.position.y > 20 ? Color32{250, 200, 40, 255}
                                                                              : Color32{30, 90, 220, 160};
                                    }
                                    return quad;
                                }(),
                                {},
                                true},
                    SamplerCase{"StretchedMiddleOfThePicture",
                                [] {
                                    // A sliced picture's edge piece: a band of middle texels drawn long.
                                    auto quad = Quad(Rect(2, 10.5f, 59.3f, 9.25f), {255, 255, 255, 255},
                                                     Rect(0.3125f, 0.25f, 0.375f, 0.25f));
                                    // The first band shows texels 5 to 11 across and 3 to 6 up,
                                    // six of them stretched over 59.3 pixels. This upright one
                                    // takes texels 0 to 4 across and 3.6 to 8.4 up, so it also
                                    // starts and ends inside a texel. The two do not overlap on
                                    // screen.
                                    auto side =
                                        Quad(Rect(7.75f, 24, 6.5f, 37), TINT, Rect(0, 0.3f, 0.25f, 0.4f));
                                    quad.insert(quad.end(), side.begin(), side.end());
                                    return quad;
                                }(),
                                {},
                                true},
                    SamplerCase{
                        "Sliver", {V(1, 1, 0, 0), V(63, 3.5f, 1, 0.2f), V(62, 4, 1, 0.3f)}, {}, false},
                    SamplerCase{"MirroredPicture",
                                {V(50, 5, 0, 0), V(8, 5, 1, 0), V(8, 45, 1, 1), V(8, 45, 1, 1),
                                 V(50, 45, 0, 1), V(50, 5, 0, 0)},
                                {},
                                false,
                                false},
                    SamplerCase{"PartOfThePicture",
                                {V(6, 6, 0.25f, 0.5f), V(40, 6, 0.75f, 0.5f), V(40, 30, 0.75f, 0.75f)},
                                {},
                                true},
                    SamplerCase{"PartlyOffTheScreen", Quad(Rect(-20.5f, -10.25f, 60, 100)), {}, true},
                    SamplerCase{"Clipped", Fan({32, 32}, 30, 7, TINT), Rect(10, 12, 30, 25), true}),
    [](const testing::TestParamInfo<SamplerCase>& info) { return std::string(info.param.name); });

// Direct draws into a picture in memory.
class TriangleRasterizerTest : public testing::Test {
protected:
    static constexpr int WIDTH = 24, HEIGHT = 16;

    // Starts as opaque black, one 32-bit word per pixel with alpha in the top byte, then red,
    // green and blue.
    TriangleRasterizerTest() : _pixels(static_cast<size_t>(WIDTH) * HEIGHT, 0xFF000000u) {}

    // Describes the whole buffer: rows are WIDTH × 4 = 96 bytes apart, and the clip box covers
    // everything. It points into _pixels, so the vector must not be resized while a target is in
    // use.
    TriangleRasterizer::Target Target() {
        return {reinterpret_cast<uint8_t*>(_pixels.data()), WIDTH * 4, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT};
    }
    // Rows are stored top first, unlike Texture, whose row 0 is the bottom one.
    uint32_t At(int x, int y) const {
        return _pixels[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)];
    }

    std::vector<uint32_t> _pixels;
};

// Two triangles sharing an edge, in every split of a rectangle and winding:
// with a half-transparent picture, a pixel blended twice would come out
// brighter than its neighbours, and one left out would stay black.
TEST_F(TriangleRasterizerTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A single white texel at about half alpha: over black, one blend gives roughly 128 and a
    // second roughly 192, so a doubled pixel stands out.
    const uint8_t texel[4] = {255, 255, 255, 128};
    const TriangleRasterizer::Picture picture{texel, 4, 1, 1};
    const Color32 white{255, 255, 255, 255};
    // Corners in half pixels: (3, 3) to (41, 27), an odd start between pixels.
    const int left = 3, top = 3, right = 41, bottom = 27;
    const TriangleRasterizer::Corner corners[4] = {{left, top, 0, 0, white},
                                                   {right, top, 0, 0, white},
                                                   {right, bottom, 0, 0, white},
                                                   {left, bottom, 0, 0, white}};
    struct Split {
        // Indices into the corners above. The first two splits cut along the diagonal 0-2 and the
        // last two along 1-3, each once per winding.
        int first[3];
        int second[3];
    };
    for (const Split& split : {Split{{0, 1, 2}, {2, 3, 0}}, Split{{0, 2, 1}, {0, 3, 2}},
                               Split{{1, 3, 0}, {1, 2, 3}}, Split{{3, 1, 0}, {3, 2, 1}}}) {
        // Blending builds on what is already there, so each split needs a fresh black buffer.
        std::fill(_pixels.begin(), _pixels.end(), 0xFF000000u);
        for (const int* triangle : {split.first, split.second}) {
            const TriangleRasterizer::Corner three[3] = {corners[triangle[0]], corners[triangle[1]],
                                                         corners[triangle[2]]};
            TriangleRasterizer::Draw(picture, three, Target(), TriangleRasterizer::Blending::Blend);
        }
        // Pixel centres (2x + 1 in half pixels) inside 3..41 × 3..27: columns 1..19, rows 1..12.
        const uint32_t inside = At(1, 1);
        // Pixel (1, 1) is the yardstick for all covered pixels. If nothing were drawn it would be
        // black like the rest, and the loop would pass, so it must differ from black first.
        EXPECT_NE(inside, 0xFF000000u);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Some centres lie exactly on an edge, where the tie has to go one way. Column 1
                // has its centre at 3, on the left edge, and counts; column 20 has its centre at
                // 41, on the right edge, and does not. Likewise row 1 is in and row 13, with its
                // centre at 27, is out.
                const bool covered = x >= 1 && x <= 19 && y >= 1 && y <= 12;
                ASSERT_EQ(At(x, y), covered ? inside : 0xFF000000u)
                    << "pixel (" << x << ", " << y << ") of split " << split.first[0] << split.first[1]
                    << split.first[2];
            }
        }
    }
}

// Replacing writes each texel whatever was there, alpha included. The picture
// carries a spare column and row repeating its edges, as the renderer's copies
// do, so that the far corners at one past the last texel show every texel once.
TEST_F(TriangleRasterizerTest, ReplacingWritesEachTexelOfAPictureAtItsOwnSize) {
    constexpr int COLUMNS = 6, ROWS = 4;
    // Alpha runs from 60 to 150, never opaque, so blending in place of replacing would give
    // different words.
    auto texel = [](int x, int y) {
        return std::array<uint8_t, 4>{static_cast<uint8_t>(10 * x), static_cast<uint8_t>(40 * y),
                                      static_cast<uint8_t>(200 - 10 * x), static_cast<uint8_t>(60 + 30 * y)};
    };
    std::vector<uint8_t> texels;
    // Both loops run one step too far on purpose, and the clamp below makes the extra column and
    // row repeat the last real ones.
    for (int y = 0; y <= ROWS; ++y) {
        for (int x = 0; x <= COLUMNS; ++x) {
            for (uint8_t channel : texel(std::min(x, COLUMNS - 1), std::min(y, ROWS - 1)))
                texels.push_back(channel);
        }
    }
    const TriangleRasterizer::Picture picture{texels.data(), (COLUMNS + 1) * 4, COLUMNS + 1, ROWS + 1};
    const Color32 white{255, 255, 255, 255};
    // The picture with its top-left at pixel (5, 7), one texel a pixel.
    const TriangleRasterizer::Corner a{10, 14, 0, 0, white}, b{22, 14, COLUMNS + 1, 0, white},
        c{22, 22, COLUMNS + 1, ROWS + 1, white}, d{10, 22, 0, ROWS + 1, white};
    // In half pixels the rectangle runs from (10, 14) to (22, 22), which is columns 5 to 10 and
    // rows 7 to 10. The two triangles share the diagonal a-c.
    TriangleRasterizer::Draw(picture, {a, b, c}, Target(), TriangleRasterizer::Blending::Replace);
    TriangleRasterizer::Draw(picture, {c, d, a}, Target(), TriangleRasterizer::Blending::Replace);
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < COLUMNS; ++x) {
            const auto [red, green, blue, alpha] = texel(x, y);
            // Texels are stored as bytes in the order red, green, blue, alpha, while the target
            // word has alpha on top, so the channels have to be rearranged.
            const uint32_t expected =
                (uint32_t{alpha} << 24) | (uint32_t{red} << 16) | (uint32_t{green} << 8) | uint32_t{blue};
            EXPECT_EQ(At(5 + x, 7 + y), expected) << "texel (" << x << ", " << y << ")";
        }
    }
    // One probe each just left of, right of and below the rectangle; all three must still hold the
    // starting black.
    EXPECT_EQ(At(4, 7), 0xFF000000u);
    EXPECT_EQ(At(11, 7), 0xFF000000u);
    EXPECT_EQ(At(5, 11), 0xFF000000u);
}

// The clip box bounds what is written, also for a triangle reaching past the target.
TEST_F(TriangleRasterizerTest, WritesNothingOutsideTheClip) {
    const uint8_t texel[4] = {255, 0, 0, 255};
    const TriangleRasterizer::Picture picture{texel, 4, 1, 1};
    // Starts from the full target and narrows only the clip box, leaving pointer, pitch and size
    // as they were.
    TriangleRasterizer::Target target = Target();
    target.clipLeft = 4;
    target.clipTop = 3;
    target.clipRight = 9;
    target.clipBottom = 7;
    const Color32 white{255, 255, 255, 255};
    // The slanted edge lies where x + y = 160 in half pixels. The target's farthest pixel centre
    // is (47, 31), with a sum of 78, so the triangle covers the entire buffer and only the clip
    // can hold it back.
    TriangleRasterizer::Draw(picture,
                             {{-40, -40, 0, 0, white}, {200, -40, 0, 0, white}, {-40, 200, 0, 0, white}},
                             target, TriangleRasterizer::Blending::Blend);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // The right and bottom limits are exclusive, so the box holds 5 × 4 = 20 pixels.
            const bool inside = x >= 4 && x < 9 && y >= 3 && y < 7;
            EXPECT_EQ(At(x, y), inside ? 0xFFFF0000u : 0xFF000000u) << "pixel (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
}  // namespace Engine
