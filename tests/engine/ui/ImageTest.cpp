/*
 * Checks the meshes that images produce: how much of the rectangle a fill leaves, which part of
 * the texture the corners show, and how sizes follow from the sprite or texture. The tests add an
 * image to the shared canvas, set its properties, call PopulateMesh and measure the vertices,
 * without drawing anything. Two helpers reduce a mesh to its area and its bounding rectangle, so
 * the fill tests need not depend on how it is split into triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Engine {
namespace {

using UiTest::AddRect;
using UiTest::ExpectNear;

// Adds up half the absolute cross product of each index triple, so winding does not matter.
// Overlapping triangles count twice, which makes a mesh that covers the same spot again come out
// too large. The i + 2 < size form also gives 0 for an empty mesh, where size - 2 would wrap
// around.
float MeshArea(const UiMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.vertices[mesh.indices[i]].position;
        Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Needs at least one vertex: an empty mesh leaves the starting extremes in place and gives a
// negative width and height. Vertices count whether or not a triangle uses them.
Rect Bounds(const UiMesh& mesh) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const UiVertex& vertex : mesh.vertices) {
        minX = std::min(minX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxX = std::max(maxX, vertex.position.x);
        maxY = std::max(maxY, vertex.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A 100 × 100 image centred on its pivot: its rectangle is (-50, -50) to (50, 50).
struct FillCase {
    const char* name;
    FillMethod method;
    // Read together with the method: the table pairs LEFT and RIGHT with Horizontal, BOTTOM and
    // TOP with Vertical, and the RADIAL values with Radial360.
    int origin;
    bool clockwise;
    float amount;
    float area;   // as a share of the whole
    Rect bounds;  // of the mesh
};

// The scene fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ImageFillTest : public UiTest::UiSceneTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, TheFillAmountShowsThatShareFromTheOrigin) {
    const FillCase& c = GetParam();
    auto* image = AddRect(CanvasNode(), "Image", {})->GetNode()->AddComponent<Image>();
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    // The full rectangle is 100 * 100 = 10000 square units, which turns the area into a share.
    EXPECT_NEAR(MeshArea(mesh) / 10000, c.area, 1e-4f);
    // An empty fill has no bounds worth comparing, so for it the zero area is the whole check.
    if (c.area > 0) ExpectNear(Bounds(mesh), c.bounds);
}

// Filling 0.3 from the right keeps 30 units ending at x = 50, so the bounds start at 20. An eighth
// from the right is the triangle (0, 0), (50, 0), (50, 50): its area is 1250, or 0.125, though its
// bounds are a full quarter. Five eighths clockwise from the left is 225 degrees and ends at the
// bottom-right corner, so the bounds are already those of a full image and the area alone tells
// them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    testing::Values(FillCase{"Full", FillMethod::Horizontal, 0, true, 1, 1, {-50, -50, 100, 100}},
                    FillCase{"Empty", FillMethod::Radial360, 0, true, 0, 0, {}},
                    FillCase{"HorizontalFromTheLeft",
                             FillMethod::Horizontal,
                             FillOrigin::LEFT,
                             true,
                             0.3f,
                             0.3f,
                             {-50, -50, 30, 100}},
                    FillCase{"HorizontalFromTheRight",
                             FillMethod::Horizontal,
                             FillOrigin::RIGHT,
                             true,
                             0.3f,
                             0.3f,
                             {20, -50, 30, 100}},
                    FillCase{"VerticalFromTheBottom",
                             FillMethod::Vertical,
                             FillOrigin::BOTTOM,
                             true,
                             0.25f,
                             0.25f,
                             {-50, -50, 100, 25}},
                    FillCase{"VerticalFromTheTop",
                             FillMethod::Vertical,
                             FillOrigin::TOP,
                             true,
                             0.25f,
                             0.25f,
                             {-50, 25, 100, 25}},
                    FillCase{"RadialClockwiseFromTheTopTakesTheTopRight",
                             FillMethod::Radial360,
                             FillOrigin::RADIAL_TOP,
                             true,
                             0.25f,
                             0.25f,
                             {0, 0, 50, 50}},
                    FillCase{"RadialCounterClockwiseFromTheTopTakesTheTopLeft",
                             FillMethod::Radial360,
                             FillOrigin::RADIAL_TOP,
                             false,
                             0.25f,
                             0.25f,
                             {-50, 0, 50, 50}},
                    FillCase{"RadialFromTheBottomClockwiseHalfTakesTheLeft",
                             FillMethod::Radial360,
                             FillOrigin::RADIAL_BOTTOM,
                             true,
                             0.5f,
                             0.5f,
                             {-50, -50, 50, 100}},
                    FillCase{"RadialFromTheRightEighthIsATriangle",
                             FillMethod::Radial360,
                             FillOrigin::RADIAL_RIGHT,
                             false,
                             0.125f,
                             0.125f,
                             {0, 0, 50, 50}},
                    FillCase{"RadialFiveEighthsFromTheLeft",
                             FillMethod::Radial360,
                             FillOrigin::RADIAL_LEFT,
                             true,
                             0.625f,
                             0.625f,
                             {-50, -50, 100, 100}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

class ImageTest : public UiTest::UiSceneTest {
protected:
    void SetUp() override {
        // This override replaces the base's SetUp, so the shared setup runs only because it is
        // called here.
        UiSceneTest::SetUp();
        texture = std::make_unique<Texture>(128, 64);
        texture->Apply();
    }
    // The test keeps ownership while sprites and images are given the bare pointer.
    std::unique_ptr<Texture> texture;
};

TEST_F(ImageTest, AnAtlasSpriteShowsOnlyItsCellAndFillCutsTheUvsToo) {
    auto sprite = Sprite::Create(texture.get(), Rect(64, 32, 32, 32), {0.5f, 0.5f}, 100);
    auto* image = AddRect(CanvasNode(), "Image", {})->GetNode()->AddComponent<Image>();
    image->SetSprite(sprite.get());
    image->SetColor(Color(1, 0, 0, 0.5f));
    UiMesh mesh;
    image->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The cell starts at (64, 32) in a 128 by 64 texture and is 32 square, so u runs from 0.5 to
    // 0.75 and v from 0.5 to 1. Vertex 0 is the bottom-left corner and vertex 2 the top-right.
    ExpectNear(mesh.vertices[0].uv, {0.5f, 0.5f});
    ExpectNear(mesh.vertices[2].uv, {0.75f, 1});
    // Half alpha is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(image->MainTexture(), texture.get());
    image->SetFillAmount(0.5f);
    // The same mesh is passed in again and vertex 2 is expected to hold the new corner, so
    // PopulateMesh has to replace the old contents, not append to them.
    image->PopulateMesh(mesh);
    // With no method set, the fill keeps the left half. The right edge moves from x = 50 to 0, and
    // its u moves halfway across the cell, to 0.625, so the picture is cut and not squeezed.
    ExpectNear(mesh.vertices[2].uv, {0.625f, 1});
    ExpectNear(mesh.vertices[2].position.XY(), {0, 50});
}

TEST_F(ImageTest, NativeSizeFollowsTheSpritesPixelsPerUnit) {
    auto* image = AddRect(CanvasNode(), "Image", {})->GetNode()->AddComponent<Image>();
    image->SetNativeSize();
    ExpectNear(image->GetRectTransform()->Size(), {100, 100});  // no sprite, no change
    auto sprite = Sprite::Create(texture.get(), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100);
    image->SetSprite(sprite.get());
    EXPECT_FLOAT_EQ(image->PixelsPerUnit(), 1);
    image->SetNativeSize();
    ExpectNear(image->GetRectTransform()->Size(), {64, 32});
    auto dense = Sprite::Create(texture.get(), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 200);
    image->SetSprite(dense.get());
    // A sprite at 100 pixels per unit gives 1 and one at 200 gives 2, so the same 64 by 32 pixels
    // now make a native size of 32 by 16.
    EXPECT_FLOAT_EQ(image->PixelsPerUnit(), 2);
    image->SetNativeSize();
    ExpectNear(image->GetRectTransform()->Size(), {32, 16});
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheRectangleByThePivot) {
    struct Case {
        Rect area;
        Vector2 picture;
        Vector2 pivot;
        Rect expected;
    } cases[] = {
        {{0, 0, 100, 100}, {64, 32}, {0.5f, 0.5f}, {0, 25, 100, 50}},
        {{0, 0, 100, 100}, {64, 32}, {0.5f, 0}, {0, 0, 100, 50}},
        {{0, 0, 100, 100}, {32, 64}, {1, 0.5f}, {50, 0, 50, 100}},
        {{-10, -10, 40, 20}, {10, 10}, {0, 0.5f}, {-10, -10, 20, 20}},
    };
    // The smaller of the two ratios sets the scale: 64 by 32 in a 100 square grows by 100 / 64 to
    // 100 by 50. The pivot shares out the 50 left over, so 0.5 puts 25 below the picture and 0
    // puts none. In the third case the spare 50 is in the width, and a pivot of 1 puts it all on
    // the left.
    for (const Case& c : cases)
        ExpectNear(Image::FitPreservingAspect(c.area, c.picture, c.pivot), c.expected);
    auto sprite = Sprite::Create(texture.get(), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100);
    auto* image = AddRect(CanvasNode(), "Image", {})->GetNode()->AddComponent<Image>();
    image->SetSprite(sprite.get());
    image->SetPreserveAspect(true);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    // The same fit seen through the mesh: full width, and a height of 50 centred on the pivot.
    ExpectNear(Bounds(mesh), {-50, -25, 100, 50});
}

TEST_F(ImageTest, ARawImageShowsItsUvRectangleAndKnowsItsNativeSize) {
    auto* raw = AddRect(CanvasNode(), "Raw", {})->GetNode()->AddComponent<RawImage>();
    raw->SetTexture(texture.get());
    raw->SetUvRect(Rect(0.5f, 0, 0.5f, 0.5f));
    UiMesh mesh;
    raw->PopulateMesh(mesh);
    ExpectNear(mesh.vertices[0].uv, {0.5f, 0});
    ExpectNear(mesh.vertices[2].uv, {1, 0.5f});
    // The native size counts just the part shown: half of 128 by half of 64 pixels.
    ExpectNear(raw->NativeSize(), {64, 32});
    raw->SetNativeSize();
    ExpectNear(raw->GetRectTransform()->Size(), {64, 32});
    // The image is still pointing at the texture when it is destroyed, and must report null
    // afterwards instead of a dangling pointer.
    texture.reset();
    EXPECT_EQ(raw->GetTexture(), nullptr) << "a destroyed texture reads as gone";
}

}  // namespace
}  // namespace Engine
