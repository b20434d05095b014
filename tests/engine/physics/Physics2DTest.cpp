/*
 * Checks 2D ray and point queries against colliders attached to scene nodes: which ones a query
 * finds, in what order, and how moving, disabling or destroying nodes changes the answer.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"

namespace {

using namespace Engine;

class Physics2DTest : public ::testing::Test {
protected:
    Scene scene;
};

TEST_F(Physics2DTest, RayThroughAPointReturnsEveryColliderUnderItNearestFirst) {
    Node* far = scene.CreateNode("Far");
    far->SetLocalPosition({0, 0, 5});
    far->AddComponent<BoxCollider2D>()->_size = {4, 4};
    Node* near = scene.CreateNode("Near");
    near->SetLocalPosition({1, 0, 1});
    near->AddComponent<CircleCollider2D>()->_radius = 1.5f;
    Node* triangle = scene.CreateNode("Triangle");
    triangle->SetLocalPosition({0, 0, 3});
    triangle->AddComponent<PolygonCollider2D>()->_points = {{-1, -1}, {1, -1}, {0, 1}};

    // At (0.2, 0) the box spans ±2, the circle's centre is 0.8 away and the triangle spans ±0.5.
    // Sorting by z gives 1, 3, 5, unlike the creation order, and the nearest distance is 1 - (-10)
    // = 11.
    auto hits = Physics2D::GetRayIntersectionAll({{0.2f, 0, -10}, {0, 0, 1}});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node, near);
    EXPECT_EQ(hits[1].node, triangle);
    EXPECT_EQ(hits[2].node, far);
    EXPECT_FLOAT_EQ(hits[0].distance, 11);

    // (1.8, 1.8) is about 1.97 from the circle's centre, beyond its radius of 1.5, and above the
    // triangle's tip at y = 1.
    EXPECT_EQ(Physics2D::GetRayIntersectionAll({{1.8f, 1.8f, -10}, {0, 0, 1}}).size(), 1u) << "only the box";
    EXPECT_TRUE(Physics2D::GetRayIntersectionAll({{9, 9, -10}, {0, 0, 1}}).empty());
    EXPECT_TRUE(Physics2D::GetRayIntersectionAll({{0, 0, -10}, {1, 0, 0}}).empty());
}

TEST_F(Physics2DTest, CollidersFollowTheirNodesPlacementAndLeaveWhenDisabled) {
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* node = scene.CreateNode("Box", parent);
    auto* box = node->AddComponent<BoxCollider2D>();
    box->_size = {2, 1};  // turned: 2 tall, 4 wide after scale → 2×4 in x×y
    box->_offset = {0, 0};
    // The box covers x ±1 and y ±2. Without the parent's rotation it would cover x ±2 and y ±1,
    // and both results would flip.
    EXPECT_TRUE(box->OverlapPoint({0.9f, 1.9f}));
    EXPECT_FALSE(box->OverlapPoint({1.9f, 0.5f}));
    box->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    scene.DestroyImmediate(parent);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

}  // namespace
