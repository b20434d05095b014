/*
 * Checks the renderer by drawing on a headless screen, reading the frame back, and comparing
 * single pixels with colours worked out by hand. The tests cover coordinates, blending, clipping,
 * texture uploads, mip levels, screenshots, and input that must be refused or dropped. Most use
 * the fixture's 64×64 screen, which starts black, with pixel (0, 0) at the bottom left.
 * Parameterised suites run the same check over tables of blends, upright rectangles and non-finite
 * rectangles. Upload and split counters only grow during a test, so they are compared with a value
 * read earlier in the same test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// SDL blends with 8-bit arithmetic that may round either way.
constexpr int BLEND_TOLERANCE = 2;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RendererTest : public HeadlessFrameTest {};

TEST_F(RendererTest, ClearFillsTheWholeFrame) {
    renderer().Clear(Color(0.2f, 0.4f, 0.6f, 1));
    const auto frame = renderer().ReadFrame();
    ASSERT_EQ(frame->Width(), SIZE);
    ASSERT_EQ(frame->Height(), SIZE);
    // The channels are 0.2, 0.4 and 0.6 of 255, that is 51, 102 and 153. ASSERT stops at the first
    // wrong pixel instead of reporting up to 4096 of them.
    for (const Color32& pixel : frame->GetPixels()) ASSERT_TRUE(ColorNear(pixel, {51, 102, 153, 255}, 1));
}

TEST_F(RendererTest, QuadCoversItsRectangleCountedFromTheBottomLeft) {
    // Covers x 10 to 25 and y 20 to 27, since the far edges at 26 and 28 are excluded. The checks
    // take two opposite corner pixels and then their neighbours just outside.
    renderer().DrawQuad(Rect(10, 20, 16, 8), Color(1, 0, 0, 1));
    const auto frame = renderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(10, 20), RED);
    EXPECT_EQ(frame->GetPixel(25, 27), RED);
    EXPECT_EQ(frame->GetPixel(9, 20), BLACK);
    EXPECT_EQ(frame->GetPixel(26, 20), BLACK);
    EXPECT_EQ(frame->GetPixel(10, 19), BLACK);
    EXPECT_EQ(frame->GetPixel(10, 28), BLACK);
    // The frame's row 0 is the bottom: the same area counted from the top stays black.
    EXPECT_EQ(frame->GetPixel(10, SIZE - 1 - 20), BLACK);
}

struct BlendCase {
    // Becomes part of the test's name, so it has to be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Color background;
    Color tint;
    // The result is tint × alpha + background × (1 - alpha). Half red over white keeps red at 255
    // and leaves green and blue at 127.5, written as 128; a quarter of blue over black is 63.75,
    // written as 64.
    Color32 expected;
};

class RendererBlendTest : public HeadlessFrameTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendTest, AlphaBlendsOverTheBackground) {
    const BlendCase& c = GetParam();
    renderer().Clear(c.background);
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), c.tint);
    const auto frame = renderer().ReadFrame();
    // A pixel blended twice would be off by far more than the tolerance: half red over white would
    // leave green near 64 instead of 128.
    EXPECT_TRUE(ColorNear(frame->GetPixel(5, 5), c.expected, BLEND_TOLERANCE));
    // Both triangles of the quad blend once, also along their shared diagonal.
    EXPECT_TRUE(ColorNear(frame->GetPixel(32, 32), c.expected, BLEND_TOLERANCE));
    // Lies off both diagonals of the square, so it is covered by one triangle alone.
    EXPECT_TRUE(ColorNear(frame->GetPixel(40, 20), c.expected, BLEND_TOLERANCE));
}

// The last case has alpha 0, so the grey background of 0.5 must come through as 128 with no trace
// of red.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBlendTest,
    testing::Values(BlendCase{"HalfRedOverWhite", Color::White(), Color(1, 0, 0, 0.5f), {255, 128, 128, 255}},
                    BlendCase{"QuarterBlueOverBlack", Color::Black(), Color(0, 0, 1, 0.25f), {0, 0, 64, 255}},
                    BlendCase{"OpaqueGreenHidesRed", Color(1, 0, 0, 1), Color(0, 1, 0, 1), {0, 255, 0, 255}},
                    BlendCase{"InvisibleLeavesGrey",
                              Color(0.5f, 0.5f, 0.5f, 1),
                              Color(1, 0, 0, 0),
                              {128, 128, 128, 255}}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, LaterDrawsCoverEarlierOnes) {
    renderer().DrawQuad(Rect(0, 0, 40, 40), Color(1, 0, 0, 1));
    // Spans 20 to 59 on both axes, so it overlaps the red quad from 20 to 39 and lies on black
    // beyond. Half blue gives (128, 0, 128) on red and (0, 0, 128) on black.
    renderer().DrawQuad(Rect(20, 20, 40, 40), Color(0, 0, 1, 0.5f));
    // Covers 30 to 33, on top of the other two; being opaque, it must hide both.
    renderer().DrawQuad(Rect(30, 30, 4, 4), Color(0, 1, 0, 1));
    const auto frame = renderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(10, 10), RED);
    EXPECT_TRUE(ColorNear(frame->GetPixel(25, 25), {128, 0, 128, 255}, BLEND_TOLERANCE));  // blue over red
    EXPECT_TRUE(ColorNear(frame->GetPixel(50, 50), {0, 0, 128, 255}, BLEND_TOLERANCE));    // blue over black
    EXPECT_EQ(frame->GetPixel(31, 31), GREEN);
}

TEST_F(RendererTest, TexturedQuadShowsTheBottomRowAtTheBottomAndIsTinted) {
    const auto texture = FourCorners();
    renderer().DrawQuad(Rect(0, 0, 32, 32), Color::White(), texture.get());
    // Each texel covers 16×16 pixels. Pixel (40, 40) is 8 into this quad and shows the red corner,
    // halved to 128 by the tint; (56, 56) is 24 into it and shows white, of which only red is
    // halved.
    renderer().DrawQuad(Rect(32, 32, 32, 32), Color(0.5f, 1, 1, 1), texture.get());
    const auto frame = renderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(8, 8), RED);
    EXPECT_EQ(frame->GetPixel(24, 8), GREEN);
    EXPECT_EQ(frame->GetPixel(8, 24), BLUE);
    EXPECT_EQ(frame->GetPixel(24, 24), WHITE);
    EXPECT_TRUE(ColorNear(frame->GetPixel(40, 40), {128, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(frame->GetPixel(56, 56), {128, 255, 255, 255}, 1));
}

TEST_F(RendererTest, UvRectSelectsPartOfTheTexture) {
    const auto texture = FourCorners();
    // The last rectangle is in fractions of the texture. Its upper right quarter is exactly the
    // white texel, which must then fill the screen from corner to corner.
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color::White(), texture.get(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
    const auto frame = renderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(5, 5), WHITE);
    EXPECT_EQ(frame->GetPixel(58, 58), WHITE);
}

TEST_F(RendererTest, FrameOfClippedTexturedQuadAndBlendedQuads) {
    const auto texture = FourCorners();
    renderer().Clear(Color(0.2f, 0.2f, 0.2f, 1));
    // The band covers rows 0 to 15 and ends where the clip below begins. Yellow at half over 51
    // gives 153 in red and green, and 25.5, written as 26, in blue.
    renderer().DrawQuad(Rect(0, 0, SIZE, 16), Color(1, 1, 0, 0.5f));
    renderer().PushClip(Rect(16, 16, 32, 32));
    // The clip cuts the quad but does not rescale it: the texture still spans 64 pixels, with its
    // texels meeting at 32. Pixel (16, 16) therefore shows the red texel from its middle on.
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color::White(), texture.get());
    // Starts at row 40, so (20, 35) keeps the pure blue of the texture, while white at (40, 45)
    // turns into (128, 128, 255).
    renderer().DrawQuad(Rect(0, 40, SIZE, 24), Color(0, 0, 1, 0.5f));
    renderer().PopClip();
    const auto frame = renderer().ReadFrame();

    EXPECT_TRUE(ColorNear(frame->GetPixel(30, 5), {153, 153, 26, 255}, BLEND_TOLERANCE));  // yellow band
    EXPECT_EQ(frame->GetPixel(16, 16), RED);    // inside the clip, the texture's bottom-left quarter
    EXPECT_EQ(frame->GetPixel(40, 20), GREEN);  // bottom-right quarter
    EXPECT_EQ(frame->GetPixel(20, 35), BLUE);   // top-left quarter, under the blue band's reach
    EXPECT_TRUE(
        ColorNear(frame->GetPixel(40, 45), {128, 128, 255, 255}, BLEND_TOLERANCE));  // blue over white
    EXPECT_TRUE(
        ColorNear(frame->GetPixel(47, 47), {128, 128, 255, 255}, BLEND_TOLERANCE));  // last pixel inside
    // Outside the clip only the background (and the unclipped band) shows.
    const Color32 background{51, 51, 51, 255};
    // The clip covers 16 to 47 on both axes, so 15 and 48 are the first pixels outside. Pixel (30,
    // 60) lies in the rows of the blue band and would show it if the clip failed.
    EXPECT_TRUE(ColorNear(frame->GetPixel(15, 30), background, 1));
    EXPECT_TRUE(ColorNear(frame->GetPixel(48, 30), background, 1));
    EXPECT_TRUE(ColorNear(frame->GetPixel(30, 48), background, 1));
    EXPECT_TRUE(ColorNear(frame->GetPixel(30, 60), background, 1));
}

TEST_F(RendererTest, NestedClipsIntersect) {
    renderer().PushClip(Rect(0, 0, 40, 40));
    renderer().PushClip(Rect(20, 10, 40, 40));
    // The overlap runs from (20, 10) to (40, 40), which makes it 20 wide and 30 high. A new clip
    // can only narrow the one below it, even though this one asked for 40×40.
    EXPECT_EQ(renderer().ClipRect(), Rect(20, 10, 20, 30));
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color(1, 0, 0, 1));
    renderer().PopClip();
    EXPECT_EQ(renderer().ClipRect(), Rect(0, 0, 40, 40));
    // Drawn after the first pop, so it covers the whole outer clip. It blends over red where both
    // clips overlapped and over black elsewhere, which shows where each of the two draws landed.
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color(0, 1, 0, 0.5f));
    renderer().PopClip();
    EXPECT_EQ(renderer().ClipRect(), Rect(0, 0, SIZE, SIZE));
    const auto frame = renderer().ReadFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(20, 10), {128, 128, 0, 255}, BLEND_TOLERANCE));
    EXPECT_TRUE(ColorNear(frame->GetPixel(39, 39), {128, 128, 0, 255}, BLEND_TOLERANCE));
    EXPECT_TRUE(ColorNear(frame->GetPixel(19, 10), {0, 128, 0, 255}, BLEND_TOLERANCE));
    EXPECT_TRUE(ColorNear(frame->GetPixel(20, 9), {0, 128, 0, 255}, BLEND_TOLERANCE));
    EXPECT_EQ(frame->GetPixel(40, 39), BLACK);
    EXPECT_EQ(frame->GetPixel(39, 40), BLACK);
}

TEST_F(RendererTest, ClearFillsOutsideTheClipToo) {
    renderer().PushClip(Rect(0, 0, 8, 8));
    // Clear ignores the clip, unlike drawing a quad of the same size would.
    renderer().Clear(Color(0, 0, 1, 1));
    renderer().PopClip();
    EXPECT_EQ(PixelAt(2, 2), BLUE);
    EXPECT_EQ(PixelAt(60, 60), BLUE);
}

TEST_F(RendererTest, VertexColoursBlendAcrossATriangle) {
    // The colour runs from red at the left to blue at the right, without a texture. Pixel (62, 0)
    // has its centre at 62.5 of 64, so blue is about 249 and red about 6, inside the tolerance of
    // 8. Pixel (63, 0) is left out because its centre lies exactly on the slanted edge.
    const Vertex vertices[3] = {
        {{0, 0}, {255, 0, 0, 255}, {}}, {{SIZE, 0}, {0, 0, 255, 255}, {}}, {{0, SIZE}, {255, 0, 0, 255}, {}}};
    renderer().DrawTriangles(nullptr, vertices);
    const auto frame = renderer().ReadFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(0, 0), RED, 8));
    EXPECT_TRUE(ColorNear(frame->GetPixel(31, 0), {128, 0, 128, 255}, 8));
    EXPECT_TRUE(ColorNear(frame->GetPixel(62, 0), BLUE, 8));
}

TEST_F(RendererTest, DisjointClipsDrawNothing) {
    renderer().PushClip(Rect(0, 0, 10, 10));
    renderer().PushClip(Rect(30, 30, 10, 10));
    // The width must be 0 and not negative. The empty clip still counts as a clip: treating it as
    // none would let the quad below fill the screen.
    EXPECT_EQ(renderer().ClipRect().width, 0);
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color(1, 0, 0, 1));
    renderer().PopClip();
    renderer().PopClip();
    for (const Color32& pixel : renderer().ReadFrame()->GetPixels()) ASSERT_EQ(pixel, BLACK);
}

TEST_F(RendererTest, IndexedTrianglesFillTheirArea) {
    const Vertex vertices[3] = {
        {{0, 0}, {255, 0, 0, 255}, {}}, {{SIZE, 0}, {255, 0, 0, 255}, {}}, {{0, SIZE}, {255, 0, 0, 255}, {}}};
    // Names the corners in reverse, which turns the winding round; the triangle must be filled all
    // the same.
    const int indices[3] = {2, 1, 0};
    renderer().DrawTriangles(nullptr, vertices, indices);
    const auto frame = renderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(5, 5), RED);
    EXPECT_EQ(frame->GetPixel(5, 50), RED);
    // Lies beyond the slanted edge, where x + y passes 64. Filling the triangle's bounding box
    // would colour it.
    EXPECT_EQ(frame->GetPixel(60, 60), BLACK);
}

TEST_F(RendererTest, MalformedTrianglesAreRefused) {
    // Four vertices without indices are no whole number of triangles, and neither are two indices.
    // With four vertices the valid indices are 0 to 3, so 4 is the first one too high, and -1
    // checks the lower end.
    const Vertex vertices[4] = {};
    const int twoIndices[2] = {0, 1};
    const int outOfRange[3] = {0, 1, 4};
    const int negative[3] = {0, -1, 2};
    EXPECT_THROW(renderer().DrawTriangles(nullptr, vertices), ArgumentError);
    EXPECT_THROW(renderer().DrawTriangles(nullptr, vertices, twoIndices), ArgumentError);
    EXPECT_THROW(renderer().DrawTriangles(nullptr, vertices, outOfRange), ArgumentError);
    EXPECT_THROW(renderer().DrawTriangles(nullptr, vertices, negative), ArgumentError);
}

TEST_F(RendererTest, TextureChangesShowAfterApplyWithOneUploadEach) {
    Texture texture(1, 1);
    texture.SetPixel(0, 0, RED);
    texture.Apply();
    // Read after Apply and before the first draw. The first draw is what sends the pixels to the
    // renderer, and the second reuses them, so two draws add one upload.
    const uint64_t uploads = renderer().UploadCount();
    renderer().DrawQuad(Rect(0, 0, 8, 8), Color::White(), &texture);
    renderer().DrawQuad(Rect(8, 0, 8, 8), Color::White(), &texture);
    EXPECT_EQ(renderer().UploadCount(), uploads + 1);

    // Changes only the texture's own pixels. Until Apply is called, draws go on showing the red
    // copy and upload nothing.
    texture.SetPixel(0, 0, GREEN);
    renderer().DrawQuad(Rect(16, 0, 8, 8), Color::White(), &texture);
    EXPECT_EQ(renderer().UploadCount(), uploads + 1);
    EXPECT_EQ(PixelAt(20, 4), RED);  // written, not applied

    texture.Apply();
    renderer().DrawQuad(Rect(24, 0, 8, 8), Color::White(), &texture);
    renderer().DrawQuad(Rect(32, 0, 8, 8), Color::White(), &texture);
    // One Apply costs one upload at the next draw, however many draws follow it.
    EXPECT_EQ(renderer().UploadCount(), uploads + 2);
    EXPECT_EQ(PixelAt(28, 4), GREEN);
    EXPECT_EQ(PixelAt(36, 4), GREEN);
    EXPECT_EQ(PixelAt(4, 4), RED);  // earlier draws keep what they showed
}

TEST_F(RendererTest, TextureDestroyedAfterItsRendererIsSafe) {
    auto texture = std::make_unique<Texture>(2, 2);
    {
        // Drawing here ties the texture to this second renderer. The block then ends the display
        // and its renderer while the texture lives on.
        Display other(HeadlessOptions(8, 8));
        other.GetRenderer().DrawQuad(Rect(0, 0, 8, 8), Color::White(), texture.get());
    }
    // Drawn again here, it gets a fresh GPU copy from this renderer.
    texture->SetPixel(0, 0, RED);
    texture->Apply();
    renderer().DrawQuad(Rect(0, 0, 8, 8), Color::White(), texture.get());
    EXPECT_EQ(PixelAt(1, 1), RED);
    // The opposite order from the block above: here the texture goes while the renderer that drew
    // it is still alive.
    texture.reset();
}

// A picture larger than the screen, drawn over all of it and beyond: the
// software rasteriser must neither read outside the picture nor lose it.
TEST(RendererLargeDrawTest, LargeTexturedTrianglesSampleTheRightTexels) {
    Display display(HeadlessOptions(1280, 720));
    Renderer& renderer = display.GetRenderer();
    constexpr int WIDTH = 1440;
    constexpr int HEIGHT = 1080;
    Texture picture(WIDTH, HEIGHT);
    std::vector<Color32> pixels(WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Red rises with x and green with y, so a pixel's colour tells which texel it came
            // from. Red grows by one about every 5.6 columns and green about every 4.2 rows, so a
            // tolerance of 2 allows an error of only about 11 columns or 8 rows.
            pixels[x + y * WIDTH] = {static_cast<uint8_t>(x * 255 / (WIDTH - 1)),
                                     static_cast<uint8_t>(y * 255 / (HEIGHT - 1)), 0, 255};
        }
    }
    picture.SetPixels(pixels);
    picture.SetFilterMode(FilterMode::Point);
    picture.Apply();

    // Pixel (640, 360) maps to texel (720, 540), whose channels are 720 × 255 / 1439 and 540 × 255
    // / 1079, both cut to 127.
    renderer.DrawQuad(Rect(0, 0, 1280, 720), Color::White(), &picture);
    auto frame = renderer.ReadFrame();
    // Screen pixel (x, y) shows texel (x × 1440/1280, y × 1080/720).
    EXPECT_TRUE(ColorNear(frame->GetPixel(640, 360), {127, 127, 0, 255}, 2));
    EXPECT_TRUE(ColorNear(frame->GetPixel(0, 0), {0, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(frame->GetPixel(1279, 719), {255, 255, 0, 255}, 1));

    // The same picture on a quad reaching far past the screen on every side,
    // its centre on the screen's centre.
    renderer.Clear(Color::Black());
    // The sides run from -20000 to 21280 and from -20000 to 20720, so the centre is (640, 360) as
    // before and must show the same colour as in the first draw.
    const Vertex corners[4] = {{{-20000, -20000}, WHITE, {0, 0}},
                               {{21280, -20000}, WHITE, {1, 0}},
                               {{21280, 20720}, WHITE, {1, 1}},
                               {{-20000, 20720}, WHITE, {0, 1}}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    renderer.DrawTriangles(&picture, corners, indices);
    frame = renderer.ReadFrame();
    EXPECT_TRUE(ColorNear(frame->GetPixel(640, 360), {127, 127, 0, 255}, 2));
    // Pixel (0, 0) is 20000 of 41280 pixels across (texel 698 of 1440) and
    // 20000 of 40720 up (texel 531 of 1080).
    EXPECT_TRUE(ColorNear(frame->GetPixel(0, 0), {123, 125, 0, 255}, 2));
}

TEST_F(RendererTest, ScreenshotFileHoldsTheFrame) {
    // Fills the left half only, so the file has two areas to tell apart.
    renderer().DrawQuad(Rect(0, 0, 32, 64), Color(0, 0, 1, 1));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    ASSERT_TRUE(renderer().SaveScreenshot(path.string()));
    const Result<std::unique_ptr<Texture>> image = ImageCodec::DecodeFile(path.string());
    // The image is already in memory, so the file is removed before the checks, and a failed
    // decode leaves nothing behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image.Ok()) << image.Error();
    // Exact equality is fair because PNG is lossless, and nothing has been drawn since the
    // screenshot.
    EXPECT_EQ(image.Value()->GetPixels(), renderer().ReadFrame()->GetPixels());
    EXPECT_EQ(image.Value()->GetPixel(10, 10), BLUE);
    EXPECT_EQ(image.Value()->GetPixel(40, 10), BLACK);
}

TEST_F(RendererTest, PresentRecoversFromUnbalancedStacks) {
    // Declared before the subscription, so it is destroyed after it and outlives the callback that
    // refers to it.
    std::vector<std::string> errors;
    const auto subscription = Log::Subscribe([&](const LogEntry& entry) {
        if (entry.kind == LogKind::Error) errors.push_back(entry.text);
    });
    RenderTexture target(8, 8);
    renderer().PushClip(Rect(0, 0, 4, 4));
    renderer().PushTarget(target);
    renderer().PushClip(Rect(0, 0, 2, 2));
    // Two clips and a target are still pushed. Present reports this with one error, not one for
    // each of them, and returns to the whole screen with no clip.
    renderer().Present();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(renderer().Width(), SIZE);
    EXPECT_EQ(renderer().ClipRect(), Rect(0, 0, SIZE, SIZE));
    renderer().DrawQuad(Rect(0, 0, SIZE, SIZE), Color(1, 0, 0, 1));
    // Lies outside both leftover clips and the 8×8 target, so it turns red only if they are really
    // gone.
    EXPECT_EQ(PixelAt(60, 60), RED);

    errors.clear();
    // The stacks are balanced now, so a second call must log nothing.
    renderer().Present();
    EXPECT_TRUE(errors.empty());
}

// A fine checkerboard drawn at an eighth of its size: a single level samples
// one texel per pixel and shows black or white; the chain shows the grey the
// eye would see.
TEST_F(RendererTest, TrilinearDrawsFromTheMipLevelNearestTheSizeOnScreen) {
    struct Case {
        FilterMode mode;
        bool mipmaps;
        bool grey;
    };
    // Grey needs both the trilinear mode and a mip chain; the other two cases each lack one of
    // them.
    const std::vector<Case> cases = {{FilterMode::Trilinear, true, true},
                                     {FilterMode::Trilinear, false, false},
                                     {FilterMode::Bilinear, true, false}};
    for (const Case& test : cases) {
        Texture texture(256, 256);
        for (int y = 0; y < 256; ++y) {
            // Neighbouring texels alternate, so any 2×2 block averages 127.5. Without the chain,
            // steps of 8 texels keep x + y at the same parity, and pixels come out the same plain
            // black or white.
            for (int x = 0; x < 256; ++x) texture.SetPixel(x, y, (x + y) % 2 ? WHITE : BLACK);
        }
        texture.Apply();
        if (test.mipmaps) texture.GenerateMipmaps();
        texture.SetFilterMode(test.mode);
        renderer().Clear(Color::Black());
        // Shrinks 256 to 32, an eighth, which matches level 3 of the chain: 256, 128, 64, 32.
        renderer().DrawQuad(Rect(0, 0, 32, 32), Color::White(), &texture);
        const auto frame = renderer().ReadFrame();
        int greyPixels = 0;
        // Leaves out a border of two pixels, so 28 × 28 = 784 pixels are counted.
        for (int y = 2; y < 30; ++y) {
            for (int x = 2; x < 30; ++x)
                greyPixels += ColorNear(frame->GetPixel(x, y), {128, 128, 128, 255}, 16);
        }
        // A case expected to be grey needs all 784 pixels near 128; the others only need some
        // pixel that is not.
        EXPECT_EQ(greyPixels == 28 * 28, test.grey)
            << static_cast<int>(test.mode) << " " << test.mipmaps << " " << greyPixels;
        // Full size draws the picture itself, chain or not.
        renderer().DrawQuad(Rect(0, 0, 256, 256), Color::White(), &texture);
        const auto full = renderer().ReadFrame();
        EXPECT_EQ(full->GetPixel(10, 11), WHITE);
        EXPECT_EQ(full->GetPixel(10, 10), BLACK);
    }
}

struct NonFiniteCase {
    const char* name;
    Rect rect;
    Rect uvRect;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const NonFiniteCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererNonFiniteTest : public HeadlessFrameTest, public testing::WithParamInterface<NonFiniteCase> {};

// Content with a NaN or infinite size must not cost the frame: such a quad is
// off-screen, is never cut into pieces and leaves the frame as it was.
TEST_P(RendererNonFiniteTest, NonFiniteQuadsAreDroppedWithoutBeingCut) {
    const NonFiniteCase& c = GetParam();
    auto picture = FourCorners();
    // A huge finite quad over the screen is cut, so the count is live.
    renderer().DrawQuad(Rect(-40000, -40000, 80000, 80000), Color(0, 0, 1, 1));
    const uint64_t splitsOfAFiniteQuad = renderer().SplitCount();
    ASSERT_GT(splitsOfAFiniteQuad, 0u);
    ASSERT_EQ(PixelAt(32, 32), BLUE);

    // The red tint turns the four texels into red or black, so any pixel this quad managed to draw
    // would differ from blue.
    renderer().DrawQuad(c.rect, Color(1, 0, 0, 1), picture.get(), c.uvRect);
    // The frame alone would not show a quad that was cut into pieces and then dropped; the
    // unchanged count does.
    EXPECT_EQ(renderer().SplitCount(), splitsOfAFiniteQuad) << c.name;
    const auto frame = renderer().ReadFrame();
    for (const Color32& pixel : frame->GetPixels()) ASSERT_EQ(pixel, BLUE) << c.name;
}

// Upright rectangles take quicker ways into the software screen (a fill, a
// copy of texels); they must cover the same pixels with the same colours as
// the triangles they are. The reference is the same two triangles followed by
// an empty one, which no quicker way takes.
struct UprightCase {
    const char* name;
    std::vector<Rect> rects;  // one draw of these quads
    Color tint;
    bool textured;
    Rect uvRect;
    Rect clip;  // empty: none
};

class RendererUprightTest : public HeadlessFrameTest, public testing::WithParamInterface<UprightCase> {
protected:
    // An 8×8 picture whose texels all differ, opaque.
    static std::unique_ptr<Texture> Ramp() {
        auto texture = std::make_unique<Texture>(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The largest red and green are 30 × 7 = 210 and the smallest blue is 200 - 140 =
                // 60, so the values fit a byte. Red gives the column and green the row, and a
                // texel taken from the wrong place shows.
                texture->SetPixel(x, y,
                                  {static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y),
                                   static_cast<uint8_t>(200 - 20 * x), 255});
            }
        }
        // With point sampling, a pixel takes one texel's colour and neighbours are not mixed,
        // which makes a shift by one texel visible.
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }

    // Draws the rectangles in one call and returns the frame as a texture of its own, so a second
    // call does not change the first result. Both ways go through DrawTriangles with the same
    // leading vertices; they differ only in the empty triangle at the end.
    std::unique_ptr<Texture> Draw(const UprightCase& c, const Texture* texture, bool asTriangles) {
        renderer().Clear(Color(0.1f, 0.2f, 0.3f, 1));
        // An empty rectangle means no clip and must not be pushed, since an empty clip would hide
        // everything.
        if (c.clip.width > 0) renderer().PushClip(c.clip);
        const Color32 color = Color32::FromColor(c.tint);
        std::vector<Vertex> vertices;
        for (const Rect& r : c.rects) {
            const Rect& uv = c.uvRect;
            const Vertex corners[4] = {{{r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMin()}},
                                       {{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()}},
                                       {{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMax()}},
                                       {{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()}}};
            // Writes out the two triangles without indices, six vertices for a rectangle, with
            // corners 0 and 2 shared along the diagonal.
            for (int index : {0, 1, 2, 2, 3, 0}) vertices.push_back(corners[index]);
        }
        if (asTriangles) {
            // Three copies of one vertex have no area and colour nothing. They bring one rectangle
            // from 6 vertices to 9, which is no longer a plain list of rectangles.
            for (int k = 0; k < 3; ++k) vertices.push_back(vertices.front());
        }
        renderer().DrawTriangles(texture, vertices);
        if (c.clip.width > 0) renderer().PopClip();
        return renderer().ReadFrame();
    }
};

TEST_P(RendererUprightTest, UprightRectanglesDrawAsTheirTriangles) {
    const UprightCase& c = GetParam();
    // Without a texture the pointer stays null, and DrawTriangles then uses the vertex colours
    // alone.
    const auto texture = c.textured ? Ramp() : nullptr;
    const auto quick = Draw(c, texture.get(), false);
    const auto reference = Draw(c, texture.get(), true);
    int differing = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (!ColorNear(quick->GetPixel(x, y), reference->GetPixel(x, y), BLEND_TOLERANCE)) {
                // Names the first three wrong pixels and only counts the rest, so a shifted
                // rectangle does not flood the output.
                if (differing++ < 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // The case draws something, so a way that drew nothing would not pass.
    EXPECT_NE(
        reference->GetPixel(static_cast<int>(c.rects[0].Center().x), static_cast<int>(c.rects[0].Center().y)),
        Color32(26, 51, 77, 255));
}

// Edges fall on whole pixels, between them, off the screen and across a clip. "PartOfAPicture"
// takes texels 2 to 5 of rows 4 and 5, a 4×2 piece drawn at its own size. In a new case, the
// centre of the first rectangle has to be on the screen and inside the clip, because the test
// expects something drawn there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererUprightTest,
    testing::Values(
        UprightCase{
            "OpaqueAtWholePixels", {Rect(10, 20, 16, 8)}, Color(1, 0, 0, 1), false, Rect(0, 0, 1, 1), {}},
        UprightCase{"OpaqueBetweenPixels",
                    {Rect(10.5f, 20.25f, 16.4f, 8.7f)},
                    Color(0, 1, 0, 1),
                    false,
                    Rect(0, 0, 1, 1),
                    {}},
        UprightCase{"OpaquePartlyOffTheScreen",
                    {Rect(-5.5f, -3.25f, 20, 30)},
                    Color(1, 1, 0, 1),
                    false,
                    Rect(0, 0, 1, 1),
                    {}},
        UprightCase{"OpaqueClipped",
                    {Rect(0, 0, 40, 40)},
                    Color(0, 0, 1, 1),
                    false,
                    Rect(0, 0, 1, 1),
                    Rect(8, 12, 20, 10)},
        UprightCase{"Translucent", {Rect(4, 4, 30, 20)}, Color(1, 0, 0, 0.4f), false, Rect(0, 0, 1, 1), {}},
        UprightCase{"SeveralOpaque",
                    {Rect(2, 2, 10, 10), Rect(20.5f, 3, 7, 9), Rect(40, 30, 12.75f, 12)},
                    Color(0.5f, 0.25f, 1, 1),
                    false,
                    Rect(0, 0, 1, 1),
                    {}},
        UprightCase{"PictureAtItsSize", {Rect(12, 9, 8, 8)}, Color::White(), true, Rect(0, 0, 1, 1), {}},
        UprightCase{
            "PictureBetweenPixels", {Rect(12.6f, 9.3f, 8, 8)}, Color::White(), true, Rect(0, 0, 1, 1), {}},
        UprightCase{
            "TintedPicture", {Rect(30, 30, 8, 8)}, Color(1, 0.5f, 0.25f, 0.75f), true, Rect(0, 0, 1, 1), {}},
        UprightCase{
            "PartOfAPicture", {Rect(5, 40, 4, 2)}, Color::White(), true, Rect(0.25f, 0.5f, 0.5f, 0.25f), {}},
        UprightCase{"GlyphLikeRow",
                    {Rect(3, 50, 8, 8), Rect(11, 50, 8, 8), Rect(19.5f, 50, 8, 8)},
                    Color(0.2f, 0.3f, 0.4f, 1),
                    true,
                    Rect(0, 0, 1, 1),
                    {}},
        UprightCase{"ClippedPicture",
                    {Rect(20, 20, 8, 8)},
                    Color::White(),
                    true,
                    Rect(0, 0, 1, 1),
                    Rect(22, 18, 3, 20)},
        UprightCase{"StretchedPicture", {Rect(10, 10, 30, 21)}, Color::White(), true, Rect(0, 0, 1, 1), {}}),
    [](const testing::TestParamInfo<UprightCase>& info) { return std::string(info.param.name); });

// Comparisons with NaN are false, so a test such as "left of the screen or right of it" does not
// reject it by itself.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// The first four cases spoil the rectangle on the screen. The last two keep it finite and spoil
// only the texture rectangle, which must get the quad dropped as well.
INSTANTIATE_TEST_SUITE_P(
    Geometry, RendererNonFiniteTest,
    testing::Values(
        NonFiniteCase{"NaN width", Rect(0, 0, NOT_A_NUMBER, 32), Rect(0, 0, 1, 1)},
        NonFiniteCase{"NaN everywhere", Rect(NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER),
                      Rect(0, 0, 1, 1)},
        NonFiniteCase{"infinite height", Rect(0, 0, 32, INFINITE), Rect(0, 0, 1, 1)},
        NonFiniteCase{"minus infinite x", Rect(-INFINITE, 0, 32, 32), Rect(0, 0, 1, 1)},
        NonFiniteCase{"NaN texture rectangle", Rect(0, 0, 32, 32), Rect(0, 0, NOT_A_NUMBER, 1)},
        NonFiniteCase{"infinite texture rectangle", Rect(0, 0, 32, 32), Rect(0, -INFINITE, 1, 1)}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) {
        // The case names contain spaces, which GoogleTest does not accept in test names, so "NaN
        // width" becomes "NaN_width". Names must still differ after the change.
        std::string name = info.param.name;
        for (char& character : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
        }
        return name;
    });

}  // namespace
}  // namespace Engine
