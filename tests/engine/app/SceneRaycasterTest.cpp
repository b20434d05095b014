// What the application's event system sees under a point: interface hits first,
// then 2D colliders under the main camera, nearest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SceneRaycaster.h"
#include "engine/input/PointerTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Camera.h"

namespace Engine::PointerTest {
namespace {

// A 200 × 100 screen: the camera shows one unit a pixel, centred on the origin.
class SceneRaycasterTest : public PointerSceneTest {
protected:
    void SetUp() override {
        PointerSceneTest::SetUp();
        system.SetInputSource(&pointer);
    }
    // The orthographic size is half the visible height: 50 units up and 50 down fill the 100
    // pixels. The node stands at z -10, so smaller z values in these tests are nearer to it.
    void AddCamera() {
        Node* node = scene.CreateNode("Camera");
        node->SetPosition({0, 0, -10});
        node->AddComponent<Camera>()->SetOrthographicSize(HEIGHT / 2.0f);
    }
    // The box is 20 units wide and high around the node, so a node at x = 5 is hit from x = -5 to
    // 15.
    Node* AddCollider(const std::string& name, Vector3 position) {
        Node* node = scene.CreateNode(name);
        node->SetPosition(position);
        node->AddComponent<BoxCollider2D>()->_size = {20, 20};
        return node;
    }
    // Keeps the order of the hits, since the order is part of what the tests compare.
    std::vector<std::string> HitNames(Vector2 pixel) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : SceneRaycaster::RaycastAll(scene, pixel))
            names.push_back(hit.node->Name());
        return names;
    }
};

TEST_F(SceneRaycasterTest, CollidersComeAfterTheInterfaceNearestFirst) {
    AddCamera();
    // The farther collider is made first, so creation order cannot pass for depth order.
    AddCollider("Far", {0, 0, 5});
    AddCollider("Near", {5, 0, 1});
    AddBox(CanvasNode(), "Panel", {90, 40, 20, 20});
    EXPECT_EQ(HitNames({100, 50}), (std::vector<std::string>{"Panel", "Near", "Far"}));
    // Pixel 112 is x = 12 in the world: inside Near (-5 to 15), but outside Far (-10 to 10) and
    // the panel (pixels 90 to 110).
    EXPECT_EQ(HitNames({112, 50}), (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(HitNames({150, 50}).empty());
}

TEST_F(SceneRaycasterTest, WithoutACameraOnlyTheInterfaceIsHit) {
    // This collider lies right under the tested pixel, and is left out because there is no camera
    // to cast from.
    AddCollider("Sprite", {0, 0, 0});
    AddBox(CanvasNode(), "Panel", {90, 40, 20, 20});
    EXPECT_EQ(HitNames({100, 50}), (std::vector<std::string>{"Panel"}));
}

TEST_F(SceneRaycasterTest, AWorldSpriteWithAColliderTakesPointerEvents) {
    AddCamera();
    Node* sprite = AddCollider("Sprite", {0, 0, 0});
    Record<Clickable>(sprite);
    // The raycast is handed to the event system as a function, so this one sees colliders as well
    // as the interface.
    EventSystem world{scene, &SceneRaycaster::RaycastAll};
    world.SetInputSource(&pointer);
    pointer.PressMouseButton(MouseButton::Left, {100, 50});
    // Press and release are processed in separate passes, at the same pixel, so that together they
    // make one click.
    world.Process();
    pointer.ReleaseMouseButton(MouseButton::Left, {100, 50});
    world.Process();
    EXPECT_EQ(journal, (std::vector<std::string>{"Sprite click"}));
}

}  // namespace
}  // namespace Engine::PointerTest
