#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "framework/utils/TransformExtension.h"

namespace {

using Framework::Utils::TransformExtension;

TEST(TransformExtensionTest, ClearDestroysEveryChildAtTheEndOfTheFrame) {
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Parent");
    Engine::Ref<Engine::Node> first = scene.CreateNode("First", parent);
    Engine::Ref<Engine::Node> second = scene.CreateNode("Second", parent);
    scene.CreateNode("Grandchild", second.Get());
    TransformExtension::Clear(parent);
    EXPECT_EQ(parent->ChildCount(), 2u);  // still counted until the end of the frame
    scene.Frame();
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(second.IsNull());
    EXPECT_TRUE(parent->IsAlive());
}

TEST(TransformExtensionTest, ClearOutsideASceneRemovesTheChildrenAtOnce) {
    auto parent = std::make_unique<Engine::Node>("Detached");
    Engine::Ref<Engine::Node> child = parent->CreateChild("Child");
    parent->CreateChild("Other");
    TransformExtension::Clear(parent.get());
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(child.IsNull());
    TransformExtension::Clear(nullptr);  // skipped
}

}  // namespace
