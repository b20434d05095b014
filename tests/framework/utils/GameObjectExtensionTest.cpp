/*
 * Checks that SetSafeActive changes a node only when its own active flag differs from the
 * requested value, and that it accepts a null node. A small component counts enable and disable
 * hooks, which makes a redundant switch visible.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/utils/GameObjectExtension.h"

namespace {

using Framework::Utils::GameObjectExtension;

// Counts its enable and disable hooks.
class Watch : public Engine::Component {
    ENGINE_TYPE(Watch, Engine::Component)
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(GameObjectExtensionTest, SwitchesANodeOnlyWhenItsOwnStateDiffers) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Node");
    auto* watch = node->AddComponent<Watch>();
    // Adding the component to an active node already fires OnEnable once, so later counts start
    // from 1.
    EXPECT_EQ(watch->enables, 1);
    GameObjectExtension::SetSafeActive(node, true);
    EXPECT_EQ(watch->enables, 1);
    GameObjectExtension::SetSafeActive(node, false);
    GameObjectExtension::SetSafeActive(node, false);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(watch->disables, 1);
    GameObjectExtension::SetSafeActive(node, true);
    EXPECT_EQ(watch->enables, 2);
}

TEST(GameObjectExtensionTest, LooksAtTheNodesOwnStateNotItsParents) {
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Parent");
    Engine::Node* child = scene.CreateNode("Child", parent);
    // The child is now inactive in the hierarchy although its own flag is still true. A check of
    // the effective state would find nothing to do and leave that flag set.
    parent->SetActive(false);
    GameObjectExtension::SetSafeActive(child, false);
    EXPECT_FALSE(child->ActiveSelf());
    GameObjectExtension::SetSafeActive(nullptr, true);  // skipped
}

}  // namespace
