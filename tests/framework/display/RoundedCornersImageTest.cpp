/*
 * Checks the mesh that RoundedCornersImage builds: nine quads in three columns and three rows,
 * with UVs that place the corners of a texture at the corners of the rectangle. The fixture puts a
 * 100 × 40 image into a new scene for each test. Most tests list the expected bounds and UVs of
 * the nine cells, build the mesh through PopulateMesh or BuildRoundedMesh, and hand both to
 * ExpectCells, which works out the remaining vertex data itself. The zero-width test compares
 * single values instead, because ExpectCells divides by the width.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RoundedCornersImage.h"

namespace {

using Engine::Rect;
using Engine::UiMesh;
using Engine::Vector2;
using Framework::Display::RoundedCornersImage;

// Two opposite corners describe a quad, and ExpectCells expands them to four vertices. Equal uvMin
// and uvMax mean that the whole cell samples one point.
struct Cell {
    Vector2 min, max;      // positions
    Vector2 uvMin, uvMax;  // first UV channel
};

class RoundedCornersImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Node* node = scene.CreateNode("Rounded");
        node->AddComponent<Engine::RectTransform>()->SetSize({100, 40});
        image = node->AddComponent<RoundedCornersImage>();
        // The half alpha pins the rounding of the colour conversion: 0.5 × 255 = 127.5 must arrive
        // as 128.
        image->SetColor(Engine::Color(1, 0, 0, 0.5f));
    }
    // Every vertex of the nine cells, in cell order (column, then row from the bottom).
    void ExpectCells(const UiMesh& mesh, const Cell (&cells)[9], const Rect& area, const Rect& limits) {
        // These fatal checks return from the helper before the loop can index past the end of a
        // short array. They need a void function, and the calling test itself carries on.
        ASSERT_EQ(mesh.vertices.size(), 36u);
        ASSERT_EQ(mesh.indices.size(), 54u);
        ASSERT_EQ(mesh.normals.size(), 36u);
        ASSERT_EQ(mesh.tangents.size(), 36u);
        for (int c = 0; c < 9; ++c) {
            const Cell& cell = cells[c];
            // Corner order is bottom left, top left, top right, bottom right, so the index pattern
            // 0 1 2, 2 3 0 gives two triangles that share the diagonal.
            const Vector2 positions[4] = {
                cell.min, {cell.min.x, cell.max.y}, cell.max, {cell.max.x, cell.min.y}};
            const Vector2 uvs[4] = {
                cell.uvMin, {cell.uvMin.x, cell.uvMax.y}, cell.uvMax, {cell.uvMax.x, cell.uvMin.y}};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << "cell " << c << " vertex " << i);
                const Engine::UiVertex& vertex = mesh.vertices[static_cast<size_t>(4 * c + i)];
                EXPECT_FLOAT_EQ(vertex.position.x, positions[i].x);
                EXPECT_FLOAT_EQ(vertex.position.y, positions[i].y);
                EXPECT_FLOAT_EQ(vertex.uv.x, uvs[i].x);
                EXPECT_FLOAT_EQ(vertex.uv.y, uvs[i].y);
                // The second channel ignores the cells and runs linearly over the whole area,
                // scaled into limits. For x = -30 in the 100 wide area the fraction is 0.2, which
                // gives 0.2 with full limits and 0.55 with limits that start at 0.5 and are 0.25
                // wide.
                EXPECT_FLOAT_EQ(vertex.uv1.x,
                                limits.x + (positions[i].x - area.x) / area.width * limits.width);
                EXPECT_FLOAT_EQ(vertex.uv1.y,
                                limits.y + (positions[i].y - area.y) / area.height * limits.height);
                EXPECT_EQ(vertex.color, (Engine::Color32{255, 0, 0, 128}));
                // The normal carries data instead of a direction: width, height and height /
                // width, here 40 / 100 = 0.4.
                EXPECT_EQ(mesh.normals[static_cast<size_t>(4 * c + i)], Engine::Vector3(100, 40, 0.4f));
                EXPECT_EQ(mesh.tangents[static_cast<size_t>(4 * c + i)],
                          RoundedCornersImage::DEFAULT_TANGENT);
            }
            const int first = 4 * c;
            const int expected[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.indices[static_cast<size_t>(6 * c + i)], expected[i]);
        }
    }

    Engine::Scene scene;
    RoundedCornersImage* image = nullptr;
};

// 100 × 40 centred, corners of 20: columns -50, -30, 30, 50; rows -20, 0, 0, 20 (the middle row is 0 high).
TEST_F(RoundedCornersImageTest, AllCornersOnGiveTheNineCellsVertexByVertex) {
    const Cell cells[9] = {
        {{-50, -20}, {-30, 0}, {0, 0}, {0.5f, 0.5f}},    {{-50, 0}, {-30, 0}, {0, 0.5f}, {0.5f, 0.5f}},
        {{-50, 0}, {-30, 20}, {0, 0.5f}, {0.5f, 1}},     {{-30, -20}, {30, 0}, {0.5f, 0}, {0.5f, 0.5f}},
        {{-30, 0}, {30, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {{-30, 0}, {30, 20}, {0.5f, 0.5f}, {0.5f, 1}},
        {{30, -20}, {50, 0}, {0.5f, 0}, {1, 0.5f}},      {{30, 0}, {50, 0}, {0.5f, 0.5f}, {1, 0.5f}},
        {{30, 0}, {50, 20}, {0.5f, 0.5f}, {1, 1}},
    };
    UiMesh mesh;
    image->PopulateMesh(mesh);
    ExpectCells(mesh, cells, Rect(-50, -20, 100, 40), Rect(0, 0, 1, 1));
}

// Cells 2 (top left) and 6 (bottom right) keep their positions but collapse to the centre UV, so
// no rounded edge is sampled there. The other seven cells match the case with all corners on.
TEST_F(RoundedCornersImageTest, CornersSwitchedOffSampleTheCentreOverTheirWholeCell) {
    image->_topLeft = false;
    image->_bottomRight = false;
    const Vector2 c{0.5f, 0.5f};
    const Cell cells[9] = {
        {{-50, -20}, {-30, 0}, {0, 0}, {0.5f, 0.5f}},
        {{-50, 0}, {-30, 0}, {0, 0.5f}, {0.5f, 0.5f}},
        {{-50, 0}, {-30, 20}, c, c},
        {{-30, -20}, {30, 0}, {0.5f, 0}, {0.5f, 0.5f}},
        {{-30, 0}, {30, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {{-30, 0}, {30, 20}, {0.5f, 0.5f}, {0.5f, 1}},
        {{30, -20}, {50, 0}, c, c},
        {{30, 0}, {50, 0}, {0.5f, 0.5f}, {1, 0.5f}},
        {{30, 0}, {50, 20}, {0.5f, 0.5f}, {1, 1}},
    };
    UiMesh mesh;
    image->PopulateMesh(mesh);
    ExpectCells(mesh, cells, Rect(-50, -20, 100, 40), Rect(0, 0, 1, 1));
}

// The expected UVs are the full-texture ones passed through u and v, so the centre becomes (0.625,
// 0.5). A switched-off corner must use this mapped centre; a plain (0.5, 0.5) would lie on the
// left edge of the rectangle.
TEST_F(RoundedCornersImageTest, AnAtlasCellMapsEveryUvIntoItsOwnRectangle) {
    const Rect limits(0.5f, 0.25f, 0.25f, 0.5f);
    image->_bottomLeft = false;
    auto u = [&](float f) { return limits.x + f * limits.width; };
    auto v = [&](float f) { return limits.y + f * limits.height; };
    const Vector2 c{u(0.5f), v(0.5f)};
    const Cell cells[9] = {
        {{-50, -20}, {-30, 0}, c, c},
        {{-50, 0}, {-30, 0}, {u(0), v(0.5f)}, {u(0.5f), v(0.5f)}},
        {{-50, 0}, {-30, 20}, {u(0), v(0.5f)}, {u(0.5f), v(1)}},
        {{-30, -20}, {30, 0}, {u(0.5f), v(0)}, {u(0.5f), v(0.5f)}},
        {{-30, 0}, {30, 0}, {u(0.5f), v(0.5f)}, {u(0.5f), v(0.5f)}},
        {{-30, 0}, {30, 20}, {u(0.5f), v(0.5f)}, {u(0.5f), v(1)}},
        {{30, -20}, {50, 0}, {u(0.5f), v(0)}, {u(1), v(0.5f)}},
        {{30, 0}, {50, 0}, {u(0.5f), v(0.5f)}, {u(1), v(0.5f)}},
        {{30, 0}, {50, 20}, {u(0.5f), v(0.5f)}, {u(1), v(1)}},
    };
    UiMesh mesh;
    image->BuildRoundedMesh(mesh, Rect(-50, -20, 100, 40), limits);
    ExpectCells(mesh, cells, Rect(-50, -20, 100, 40), limits);
}

// With no width, height / width has no value, so the ratio in the normal must be 0 and the second
// UV must stay at the start of limits.
TEST_F(RoundedCornersImageTest, AZeroWidthGivesAZeroRatioAndTheMeshIsRebuiltInPlace) {
    UiMesh mesh;
    image->BuildRoundedMesh(mesh, Rect(0, 0, 0, 40), Rect(0, 0, 1, 1));
    ASSERT_EQ(mesh.normals.size(), 36u);
    EXPECT_EQ(mesh.normals[0], Engine::Vector3(0, 40, 0));
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv1.x, 0);
    // Building into the filled mesh must replace its contents: appending would give 72 vertices.
    // Normal 35 belongs to the last vertex, so its ratio of 40 / 10 = 4 shows that the end was
    // rewritten too.
    image->BuildRoundedMesh(mesh, Rect(0, 0, 10, 40), Rect(0, 0, 1, 1));
    EXPECT_EQ(mesh.vertices.size(), 36u);
    EXPECT_EQ(mesh.normals[35], Engine::Vector3(10, 40, 4));
}

}  // namespace
