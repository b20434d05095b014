/*
 * Checks how a four-corner gradient recolours UI vertices, first by blending single colours and
 * then on whole meshes. ModifyMesh is called directly on hand-built quads or reached through the
 * image's BuildMesh, and a vertex takes its colour from its place in the mesh's bounding box.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/UIGradient.h"

namespace {

using Engine::Color32;
using Framework::Display::UIGradient;
using Mode = UIGradient::BlendMode;

// Alpha is the product of both alphas in all three modes: 128 × 128 / 255 gives 64 and 200 × 128 /
// 255 gives 100. Multiply treats the colour channels the same way, so 100 × 3 / 255 becomes 1,
// while Additive stops at 255 for 200 + 100.
TEST(UIGradientTest, BlendModesCombineVertexAndGradientColours) {
    struct Case {
        Mode mode;
        Color32 vertex, gradient, expected;
    } cases[] = {
        {Mode::None, {10, 20, 30, 255}, {200, 100, 50, 128}, {200, 100, 50, 128}},
        {Mode::None, {10, 20, 30, 128}, {200, 100, 50, 128}, {200, 100, 50, 64}},
        {Mode::Multiply, {255, 128, 100, 255}, {255, 255, 255, 255}, {255, 128, 100, 255}},
        {Mode::Multiply, {255, 128, 100, 200}, {128, 128, 3, 128}, {128, 64, 1, 100}},
        {Mode::Additive, {200, 10, 0, 255}, {100, 10, 7, 128}, {255, 20, 7, 128}},
        {Mode::Additive, {0, 0, 0, 100}, {255, 255, 255, 255}, {255, 255, 255, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIGradient::Blend(c.mode, c.vertex, c.gradient), c.expected) << static_cast<int>(c.mode);
    }
}

class UIGradientMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Node* node = scene.CreateNode("Gradient");
        node->AddComponent<Engine::RectTransform>()->SetSize({100, 40});
        image = node->AddComponent<Engine::Image>();
        // Sharing the image's node is what lets the gradient take part when the image builds its
        // mesh.
        gradient = node->AddComponent<UIGradient>();
    }
    Engine::Scene scene;
    Engine::Image* image = nullptr;
    UIGradient* gradient = nullptr;
};

TEST_F(UIGradientMeshTest, RedTopOverBlueBottomIsHalfOfEachHalfWayUp) {
    gradient->_topLeftColor = gradient->_topRightColor = {255, 0, 0, 255};
    gradient->_bottomLeftColor = gradient->_bottomRightColor = {0, 0, 255, 255};
    Engine::UiMesh mesh;
    mesh.AddQuad({-50, -20}, {50, 20}, {255, 255, 255, 255}, Engine::Rect(0, 0, 1, 1));
    // A quad without area still has vertices. At y 0 in a box from -20 to 20 they lie at (0 + 20)
    // / 40 = 0.5, and 127.5 is cut to 127.
    mesh.AddQuad({-50, 0}, {0, 0}, {255, 255, 255, 255}, Engine::Rect(0, 0, 1, 1));  // half-way up
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(mesh.vertices[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[4].color, (Color32{127, 0, 127, 255}));
}

TEST_F(UIGradientMeshTest, FourCornersAcrossTheBoundingBoxAndTheGraphicApplyIt) {
    gradient->_topLeftColor = {255, 0, 0, 255};
    gradient->_topRightColor = {0, 255, 0, 255};
    gradient->_bottomLeftColor = {0, 0, 255, 255};
    gradient->_bottomRightColor = {255, 255, 255, 255};
    // Half opacity is 127.5 of 255 and arrives as 128; the opaque gradient colours leave that
    // alpha unchanged.
    image->SetColor(Engine::Color(1, 1, 1, 0.5f));
    const Engine::UiMesh& mesh = image->BuildMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 0, 255, 128}));      // bottom left
    EXPECT_EQ(mesh.vertices[1].color, (Color32{255, 0, 0, 128}));      // top left
    EXPECT_EQ(mesh.vertices[2].color, (Color32{0, 255, 0, 128}));      // top right
    EXPECT_EQ(mesh.vertices[3].color, (Color32{255, 255, 255, 128}));  // bottom right
    gradient->SetEnabled(false);
    EXPECT_EQ(image->BuildMesh().vertices[0].color, (Color32{255, 255, 255, 128}));
}

TEST_F(UIGradientMeshTest, AFlatMeshTakesTheFirstColourAndAnEmptyOneIsLeftAlone) {
    gradient->_bottomLeftColor = {10, 20, 30, 255};
    gradient->_bottomRightColor = {200, 200, 200, 255};
    Engine::UiMesh mesh;
    // All four vertices share one point, so the box has no width or height to divide by. They fall
    // back to the bottom-left colour, and the different bottom-right one would reveal a wrong
    // choice.
    mesh.AddQuad({5, 5}, {5, 5}, {255, 255, 255, 255}, Engine::Rect(0, 0, 1, 1));
    gradient->ModifyMesh(mesh);
    for (const auto& vertex : mesh.vertices) EXPECT_EQ(vertex.color, (Color32{10, 20, 30, 255}));
    Engine::UiMesh empty;
    gradient->ModifyMesh(empty);
    EXPECT_TRUE(empty.vertices.empty());
}

}  // namespace
