/*
 * Checks drawing into off-screen targets, blitting to them, and reading them back. A test usually
 * pushes a target, draws in its coordinates, pops it, and then copies its pixels into a Texture
 * through ReadBack. Row 0 is the bottom row in targets, textures and the screen, and several tests
 * would show a vertical flip. The renderer's stacks of targets and clips are shared state, so the
 * pushes here are matched by pops.
 */
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

class RenderTextureTest : public HeadlessFrameTest {
protected:
    // Starts from an empty texture; ReadPixels gives it the size of the target, which the first
    // test using it checks. The copy is independent of later drawing.
    std::unique_ptr<Texture> ReadBack(RenderTexture& target) {
        auto pixels = std::make_unique<Texture>();
        renderer().ReadPixels(target, *pixels);
        return pixels;
    }
};

TEST(RenderTextureSizeTest, SidesMustBePositive) {
    EXPECT_THROW(RenderTexture(0, 4), ArgumentError);
    EXPECT_THROW(RenderTexture(4, -1), ArgumentError);
}

TEST_F(RenderTextureTest, NewTargetReadsTransparent) {
    RenderTexture target(4, 3);
    // The constructor only records the size. Reading is enough to create the target, and its
    // contents then start out transparent.
    EXPECT_FALSE(target.IsCreated());
    const auto pixels = ReadBack(target);
    EXPECT_TRUE(target.IsCreated());
    ASSERT_EQ(pixels->Width(), 4);
    ASSERT_EQ(pixels->Height(), 3);
    for (const Color32& pixel : pixels->GetPixels()) EXPECT_EQ(pixel, TRANSPARENT);
}

TEST_F(RenderTextureTest, DrawingGoesToTheTargetInItsOwnCoordinates) {
    RenderTexture target(16, 8);
    renderer().PushTarget(target);
    EXPECT_EQ(renderer().Width(), 16);
    EXPECT_EQ(renderer().Height(), 8);
    renderer().Clear(Color(0, 0, 1, 1));
    // Covers x 0 to 7 and y 0 to 3, so (7, 3) is the last red pixel and (8, 3) and (7, 4) are the
    // first blue ones.
    renderer().DrawQuad(Rect(0, 0, 8, 4), Color(1, 0, 0, 1));
    renderer().PopTarget();
    EXPECT_EQ(renderer().Width(), SIZE);

    const auto pixels = ReadBack(target);
    EXPECT_EQ(pixels->GetPixel(1, 1), RED);
    EXPECT_EQ(pixels->GetPixel(7, 3), RED);
    EXPECT_EQ(pixels->GetPixel(8, 3), BLUE);
    EXPECT_EQ(pixels->GetPixel(7, 4), BLUE);
    EXPECT_EQ(pixels->GetPixel(15, 7), BLUE);
    EXPECT_EQ(PixelAt(1, 1), BLACK);  // the screen was not touched
}

TEST_F(RenderTextureTest, TargetDrawnOnTheScreenKeepsItsWayUp) {
    RenderTexture target(8, 8);
    renderer().PushTarget(target);
    renderer().DrawQuad(Rect(0, 0, 8, 4), Color(1, 0, 0, 1));
    renderer().DrawQuad(Rect(0, 4, 8, 4), Color(0, 1, 0, 1));
    renderer().PopTarget();
    // Eight rows stretch over 64, so target rows 0 to 3 land on screen rows 0 to 31. Row 10 must
    // be red and row 54 green; a flip would swap them.
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color::White(), &target);
    EXPECT_EQ(PixelAt(32, 10), RED);
    EXPECT_EQ(PixelAt(32, 54), GREEN);
}

TEST_F(RenderTextureTest, ClipsBelongToTheirTarget) {
    // This screen clip stays pushed while the target is in use. It must neither limit drawing in
    // the target nor be lost when the target is popped.
    renderer().PushClip(Rect(0, 0, 4, 4));
    RenderTexture target(8, 8);
    renderer().PushTarget(target);
    EXPECT_EQ(renderer().ClipRect(), Rect(0, 0, 8, 8));
    // Leaves columns 0 and 1 open, so the full-size red quad reaches (1, 7) but not (2, 0). It is
    // popped before the target, because it belongs to the target's own clips.
    renderer().PushClip(Rect(0, 0, 2, 8));
    renderer().DrawQuad(Rect(0, 0, 8, 8), Color(1, 0, 0, 1));
    renderer().PopClip();
    renderer().PopTarget();
    EXPECT_EQ(renderer().ClipRect(), Rect(0, 0, 4, 4));
    renderer().PopClip();

    const auto pixels = ReadBack(target);
    EXPECT_EQ(pixels->GetPixel(1, 7), RED);
    EXPECT_EQ(pixels->GetPixel(2, 0), TRANSPARENT);
}

TEST_F(RenderTextureTest, DrawingATargetIntoItselfIsRefused) {
    RenderTexture target(8, 8);
    renderer().PushTarget(target);
    // The refused draw leaves the target pushed, so the pop after it is still needed. The blit
    // below is refused even with no target pushed.
    EXPECT_THROW(renderer().DrawQuad(Rect(0, 0, 8, 8), Color::White(), &target), InvalidOperationError);
    renderer().PopTarget();
    EXPECT_THROW(renderer().Blit(target, target), InvalidOperationError);
}

TEST_F(RenderTextureTest, BlitScalesTheSourceAndReplacesTransparentPixelsToo) {
    RenderTexture target(8, 8);
    renderer().PushTarget(target);
    // Fills the target with yellow first, so a blended or skipped transparent pixel would show up
    // as yellow.
    renderer().Clear(Color(1, 1, 0, 1));
    renderer().PopTarget();

    auto source = FourCorners();
    source->SetPixel(1, 1, TRANSPARENT);
    // FourCorners has already applied its pixels; without a second Apply the changed corner would
    // not reach the draw.
    source->Apply();
    renderer().Blit(*source, target);
    const auto pixels = ReadBack(target);
    EXPECT_EQ(pixels->GetPixel(1, 1), RED);
    EXPECT_EQ(pixels->GetPixel(6, 1), GREEN);
    EXPECT_EQ(pixels->GetPixel(1, 6), BLUE);
    // A blit copies; it does not blend over what was there.
    EXPECT_EQ(pixels->GetPixel(6, 6), TRANSPARENT);
}

TEST_F(RenderTextureTest, BlitEffectFillsTheDestinationFromTheSourcePixels) {
    const auto source = FourCorners();
    RenderTexture target(4, 4);
    int sourceWidth = 0;
    int destinationWidth = 0;
    // The effect gets the source at its own size and a destination at the target's size. It runs
    // before Blit returns, so the captured widths can be checked right after.
    renderer().Blit(*source, target, [&](const Texture& from, Texture& to) {
        sourceWidth = from.Width();
        destinationWidth = to.Width();
        for (int y = 0; y < to.Height(); ++y) {
            for (int x = 0; x < to.Width(); ++x) {
                // Halving maps the 4×4 destination onto the 2×2 source: x 0 and 1 read texel 0, x
                // 2 and 3 read texel 1.
                const Color32 pixel = from.GetPixel(x / 2, y / 2);
                to.SetPixel(x, y,
                            {static_cast<uint8_t>(255 - pixel.r), static_cast<uint8_t>(255 - pixel.g),
                             static_cast<uint8_t>(255 - pixel.b), 255});
            }
        }
    });
    EXPECT_EQ(sourceWidth, 2);
    EXPECT_EQ(destinationWidth, 4);
    const auto pixels = ReadBack(target);
    EXPECT_EQ(pixels->GetPixel(0, 0), (Color32{0, 255, 255, 255}));  // inverted red
    EXPECT_EQ(pixels->GetPixel(3, 0), (Color32{255, 0, 255, 255}));  // inverted green
    EXPECT_EQ(pixels->GetPixel(0, 3), (Color32{255, 255, 0, 255}));  // inverted blue
    EXPECT_EQ(pixels->GetPixel(3, 3), BLACK);                        // inverted white
}

TEST_F(RenderTextureTest, BlitEffectReadsATargetSourceTheRightWayUp) {
    RenderTexture source(2, 2);
    renderer().PushTarget(source);
    renderer().DrawQuad(Rect(0, 0, 2, 1), Color(1, 0, 0, 1));
    renderer().DrawQuad(Rect(0, 1, 2, 1), Color(0, 1, 0, 1));
    renderer().PopTarget();
    RenderTexture target(2, 2);
    Color32 bottom{};
    Color32 top{};
    renderer().Blit(source, target, [&](const Texture& from, Texture& to) {
        bottom = from.GetPixel(0, 0);
        top = from.GetPixel(0, 1);
        // Copies the whole pixel array, which fits because source and target are both 2×2.
        to.SetPixels(from.GetPixels());
    });
    EXPECT_EQ(bottom, RED);
    EXPECT_EQ(top, GREEN);
    const auto pixels = ReadBack(target);
    EXPECT_EQ(pixels->GetPixel(1, 0), RED);
    EXPECT_EQ(pixels->GetPixel(1, 1), GREEN);
}

TEST_F(RenderTextureTest, ReleaseDiscardsTheContents) {
    RenderTexture target(4, 4);
    renderer().PushTarget(target);
    renderer().Clear(Color(1, 0, 0, 1));
    renderer().PopTarget();
    EXPECT_EQ(ReadBack(target)->GetPixel(2, 2), RED);
    // Drops the pixels but not the object: the next read creates the target again, now transparent
    // instead of red.
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    EXPECT_EQ(ReadBack(target)->GetPixel(2, 2), TRANSPARENT);
}

}  // namespace
}  // namespace Engine
