/*
 * Checks how a screen point picks 2D colliders: the point goes through a camera into the world,
 * and the boxes under it come back nearest first. The tests place boxes in the fixture's scene and
 * compare the names of the hits with an expected list. Until a test moves the camera, pixel (40,
 * 30) looks at the world origin and 10 pixels make one unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "EffectsTestSupport.h"
#include "engine/effects/ScreenRaycast2D.h"
#include "engine/physics/Collider2D.h"

namespace Engine {
namespace {

using namespace EffectsTest;

class ScreenRaycast2DTest : public WorldSceneTest {
protected:
    Node* AddBox(const std::string& name, Vector3 position, Vector2 size) {
        Node* node = scene.CreateNode(name);
        node->SetPosition(position);
        node->AddComponent<BoxCollider2D>()->_size = size;
        return node;
    }

    // The comma goes in before each name but the first, so no hits give an empty string, which is
    // what the corner case expects.
    std::string Names(const std::vector<RaycastHit2D>& hits) {
        std::string names;
        for (const RaycastHit2D& hit : hits) names += (names.empty() ? "" : ",") + hit.node->Name();
        return names;
    }
};

TEST_F(ScreenRaycast2DTest, HitsUnderAScreenPointThroughTheMainCameraNearestFirst) {
    // The boxes are added out of depth order, so hits listed in creation order would fail the
    // first case.
    AddBox("Back", {0, 0, 4}, {4, 4});
    AddBox("Front", {1, 0, -2}, {1, 1});
    AddBox("Middle", {0.5f, 0, 1}, {2, 2});
    AddBox("Aside", {-3, 2, 0}, {1, 1});
    struct Case {
        Vector2 screen;
        const char* expected;
    } cases[] = {
        {{50, 30}, "Front,Middle,Back"},  // world (1, 0)
        {{36, 30}, "Middle,Back"},        // world (-0.4, 0)
        {{25, 30}, "Back"},               // world (-1.5, 0)
        {{10, 50}, "Aside"},              // world (-3, 2)
        {{79, 59}, ""},                   // nothing at the corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(ScreenRaycast2D::HitsAt(c.screen)), c.expected) << c.screen.x << ", " << c.screen.y;
    }
    std::vector<RaycastHit2D> hits = ScreenRaycast2D::HitsAt({50, 30});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].point.x, 1, 1e-4f);
    EXPECT_NEAR(hits[0].distance, 8, 1e-4f) << "from the camera's plane at z = -10";
}

TEST_F(ScreenRaycast2DTest, FollowsTheCameraAndFindsNothingWithoutOneOrWithoutColliders) {
    EXPECT_TRUE(ScreenRaycast2D::HitsAt({40, 30}).empty()) << "no colliders at all";
    // The box spans x from 1.5 to 2.5, so the screen centre misses it until the camera stands at x
    // = 2.
    AddBox("Box", {2, 0, 0}, {1, 1});
    EXPECT_TRUE(ScreenRaycast2D::HitsAt({40, 30}).empty());
    camera->GetNode()->SetPosition({2, 0, -10});
    EXPECT_EQ(Names(ScreenRaycast2D::HitsAt({40, 30})), "Box") << "the camera moved over it";
    camera->SetEnabled(false);
    EXPECT_TRUE(ScreenRaycast2D::HitsAt({40, 30}).empty()) << "no main camera";
    EXPECT_TRUE(ScreenRaycast2D::HitsAt({40, 30}, nullptr).empty());
    // The camera is still disabled here: being enabled matters for finding the main camera, not
    // for one passed in.
    EXPECT_EQ(Names(ScreenRaycast2D::HitsAt({40, 30}, camera)), "Box") << "a given camera still works";
}

}  // namespace
}  // namespace Engine
