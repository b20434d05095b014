/*
 * Checks the helpers that empty a node of its children and change one coordinate of its placement.
 * Two tests cover removal, which waits for the end of the frame inside a scene and happens at once
 * outside one. A table then drives the coordinate setters: each row is applied to a freshly placed
 * node, and all nine local values are compared before and after. The world Z angle has a test of
 * its own, because its node needs a rotated parent.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "framework/utils/TransformExtension.h"

namespace {

using Framework::Utils::TransformExtension;

TEST(TransformExtensionTest, ClearDestroysEveryChildAtTheEndOfTheFrame) {
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Parent");
    // The Refs turn null when their nodes die, so they can be asked after the frame; raw pointers
    // could not.
    Engine::Ref<Engine::Node> first = scene.CreateNode("First", parent);
    Engine::Ref<Engine::Node> second = scene.CreateNode("Second", parent);
    // This gives the second child a subtree of its own, so Clear is also tried on a child that is
    // not a leaf.
    scene.CreateNode("Grandchild", second.Get());
    TransformExtension::Clear(parent);
    EXPECT_EQ(parent->ChildCount(), 2u);  // still counted until the end of the frame
    scene.Frame();
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(second.IsNull());
    EXPECT_TRUE(parent->IsAlive());
}

// A detached node has no frame whose end could finish the removal, so the count must drop to 0
// before Clear returns.
TEST(TransformExtensionTest, ClearOutsideASceneRemovesTheChildrenAtOnce) {
    auto parent = std::make_unique<Engine::Node>("Detached");
    Engine::Ref<Engine::Node> child = parent->CreateChild("Child");
    parent->CreateChild("Other");
    TransformExtension::Clear(parent.get());
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(child.IsNull());
    TransformExtension::Clear(nullptr);  // skipped
}

// --- one coordinate of the placement

// Local position, local Euler angles, local scale.
using Placement = std::array<float, 9>;

// The order of the nine values is the index that AccessorCase::coordinate uses: 0 to 2 position, 3
// to 5 angles, 6 to 8 scale.
Placement Read(const Engine::Node& node) {
    Engine::Vector3 p = node.LocalPosition(), a = node.LocalEulerAngles(), s = node.LocalScale();
    return {p.x, p.y, p.z, a.x, a.y, a.z, s.x, s.y, s.z};
}

// For positions and angles the flag adds the value to the current one; for scales it multiplies.
// Even for the world setters, the expected value is the local one.
struct AccessorCase {
    const char* name;
    void (*set)(Engine::Node*, float, bool);
    int coordinate;  // index into Placement
    float value;
    bool flag;       // additive or multiply
    float expected;  // the local coordinate afterwards
};

class TransformAccessorTest : public ::testing::TestWithParam<AccessorCase> {};

// The node starts at local (1, 2, 3), angles (10, 20, 30), scale (2, 3, 4), under a
// parent at (10, 20, 30): world positions are the local ones plus that.
TEST_P(TransformAccessorTest, ChangesOneCoordinateAndLeavesTheOthers) {
    const AccessorCase& c = GetParam();
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Parent");
    parent->SetLocalPosition({10, 20, 30});
    Engine::Node* node = scene.CreateNode("Node", parent);
    node->SetLocalPosition({1, 2, 3});
    node->SetLocalEulerAngles({10, 20, 30});
    node->SetLocalScale({2, 3, 4});
    const Placement before = Read(*node);
    c.set(node, c.value, c.flag);
    const Placement after = Read(*node);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(after[i], i == c.coordinate ? c.expected : before[i], 1e-3f) << "coordinate " << i;
    // A null node must simply be passed over, and this runs for every setter in the table.
    c.set(nullptr, c.value, c.flag);  // skipped
}

using T = TransformExtension;
// Some rows worked through: world X 15 less the parent's 10 gives local 5, and world Y 15 less 20
// gives -5. Angles come back within one turn, so -10 reads as 350 and 30 + 340 = 370 reads as 10.
// Scale Y 3 × 0.5 gives 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformAccessorTest,
    ::testing::Values(AccessorCase{"LocalX", &T::SetLocalPositionX, 0, 5, false, 5},
                      AccessorCase{"LocalXAdded", &T::SetLocalPositionX, 0, 5, true, 6},
                      AccessorCase{"LocalY", &T::SetLocalPositionY, 1, -1, false, -1},
                      AccessorCase{"LocalYAdded", &T::SetLocalPositionY, 1, -1, true, 1},
                      AccessorCase{"LocalZ", &T::SetLocalPositionZ, 2, 7, false, 7},
                      AccessorCase{"LocalZAdded", &T::SetLocalPositionZ, 2, 7, true, 10},
                      AccessorCase{"WorldX", &T::SetPositionX, 0, 15, false, 5},
                      AccessorCase{"WorldXAdded", &T::SetPositionX, 0, 1, true, 2},
                      AccessorCase{"WorldY", &T::SetPositionY, 1, 15, false, -5},
                      AccessorCase{"WorldYAdded", &T::SetPositionY, 1, 1, true, 3},
                      AccessorCase{"WorldZ", &T::SetPositionZ, 2, 30, false, 0},
                      AccessorCase{"WorldZAdded", &T::SetPositionZ, 2, -3, true, 0},
                      AccessorCase{"AngleX", &T::SetLocalEulerAngleX, 3, 45, false, 45},
                      AccessorCase{"AngleXAdded", &T::SetLocalEulerAngleX, 3, 45, true, 55},
                      AccessorCase{"AngleY", &T::SetLocalEulerAngleY, 4, -10, false, 350},
                      AccessorCase{"AngleYAdded", &T::SetLocalEulerAngleY, 4, 5, true, 25},
                      AccessorCase{"AngleZ", &T::SetLocalEulerAngleZ, 5, 90, false, 90},
                      AccessorCase{"AngleZAdded", &T::SetLocalEulerAngleZ, 5, 340, true, 10},
                      AccessorCase{"ScaleX", &T::SetLocalScaleX, 6, 5, false, 5},
                      AccessorCase{"ScaleXMultiplied", &T::SetLocalScaleX, 6, 5, true, 10},
                      AccessorCase{"ScaleY", &T::SetLocalScaleY, 7, 0.5f, false, 0.5f},
                      AccessorCase{"ScaleYMultiplied", &T::SetLocalScaleY, 7, 0.5f, true, 1.5f},
                      AccessorCase{"ScaleZ", &T::SetLocalScaleZ, 8, 1, false, 1},
                      AccessorCase{"ScaleZMultiplied", &T::SetLocalScaleZ, 8, 0.25f, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformExtensionTest, TheWorldAngleZFollowsTheParentsRotation) {
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Parent");
    parent->SetLocalEulerAngles({0, 0, 30});
    Engine::Node* node = scene.CreateNode("Node", parent);
    // The parent already turns by 30, so a world angle of 100 needs a local one of 100 - 30 = 70.
    TransformExtension::SetEulerAngleZ(node, 100);
    EXPECT_NEAR(node->LocalEulerAngles().z, 70, 1e-3f);
    EXPECT_NEAR(node->EulerAngles().z, 100, 1e-3f);
    // Adding 20 to the world angle gives 120, which is 90 locally. Both sides are checked so that
    // a mix-up of the two spaces shows.
    TransformExtension::SetEulerAngleZ(node, 20, true);
    EXPECT_NEAR(node->EulerAngles().z, 120, 1e-3f);
    EXPECT_NEAR(node->LocalEulerAngles().z, 90, 1e-3f);
}

}  // namespace
