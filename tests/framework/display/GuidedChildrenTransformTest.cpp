// Children that take the places of a guide node's children.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math3D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/display/GuidedChildrenTransform.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Framework::Display::GuidedChildrenTransform;

// World places pass through the parents' scale and rotation, and angles are converted on the way,
// so exact equality would fail on rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The guide is scaled and the followers' parent stands elsewhere, so copying local places instead
// of world ones would give visibly wrong results.
class GuidedChildrenTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        guide = scene.CreateNode("Guide");
        guide->SetPosition({100, 50, 0});
        guide->SetLocalScale({2, 2, 1});
        for (int i = 0; i < 2; ++i) {
            Engine::Node* leader = scene.CreateNode("Leader", guide);
            // Under the guide's scale of 2 the leaders at 10 and 20 stand 20 and 40 from it, which
            // is 120 and 140 in the world.
            leader->SetLocalPosition({10.0f * (i + 1), 0, 0});
            leader->SetLocalEulerAngles({0, 0, 30.0f * (i + 1)});
            leader->SetLocalScale({0.5f, 0.25f, 1});
        }
        followers = scene.CreateNode("Followers");
        followers->SetPosition({-40, 0, 0});
        follow = followers->AddComponent<GuidedChildrenTransform>();
        follow->_guide = guide;
    }

    Engine::Scene scene;
    Engine::Node* guide = nullptr;
    Engine::Node* followers = nullptr;
    GuidedChildrenTransform* follow = nullptr;
};

TEST_F(GuidedChildrenTransformTest, AChildChangeCopiesTheGuidesPlacesIndexByIndexInTheLateUpdate) {
    // One frame uses up the dirty state the component starts with, so the flag seen below comes
    // from the added children.
    scene.Frame();
    EXPECT_FALSE(follow->IsDirty());
    Engine::Node* first = scene.CreateNode("First", followers);
    Engine::Node* second = scene.CreateNode("Second", followers);
    Engine::Node* third = scene.CreateNode("Third", followers);  // the guide has no third child
    // A place of its own shows that a follower without a leader at its index is left alone rather
    // than reset.
    third->SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(follow->IsDirty());
    EXPECT_EQ(first->LocalPosition(), Vector3());  // not before the late update
    scene.Frame();
    EXPECT_FALSE(follow->IsDirty());
    Engine::Node* followerOf[] = {first, second};
    for (size_t i = 0; i < 2; ++i) {
        const Engine::Node* leader = guide->Child(i);
        ExpectNear(followerOf[i]->Position(), leader->Position());
        ExpectNear(followerOf[i]->EulerAngles(), leader->EulerAngles());
        EXPECT_EQ(followerOf[i]->LocalScale(),
                  Vector3(0.5f, 0.25f, 1));  // the local scale, not the world one
    }
    // The guide at 100 plus 2 × 10 gives 120. The followers' parent at -40 must not shift this.
    ExpectNear(first->Position(), {120, 50, 0});
    EXPECT_EQ(third->LocalPosition(), Vector3(1, 2, 3));

    // Moving the guide alone is not followed until asked.
    guide->SetPosition({0, 0, 0});
    scene.Frame();
    ExpectNear(first->Position(), {120, 50, 0});
    follow->ForceUpdate();
    // ForceUpdate copies at once, without a frame: 0 + 2 × 10 = 20.
    ExpectNear(first->Position(), {20, 0, 0});
}

TEST_F(GuidedChildrenTransformTest, ADisabledFollowerWaitsWithoutAGuideNothingMoves) {
    Engine::Node* child = scene.CreateNode("Child", followers);
    follow->SetEnabled(false);
    // While disabled even a forced update moves nothing, and the dirty flag stays set so that the
    // work is done after enabling.
    follow->ForceUpdate();
    EXPECT_EQ(child->LocalPosition(), Vector3());
    EXPECT_TRUE(follow->IsDirty());
    follow->SetEnabled(true);
    scene.Frame();
    ExpectNear(child->Position(), {120, 50, 0});

    follow->_guide = nullptr;
    child->SetLocalPosition({7, 7, 0});
    // A new child marks the component dirty again. Without a guide the late update clears the flag
    // and leaves the children where they are.
    scene.CreateNode("Another", followers);
    scene.Frame();
    EXPECT_EQ(child->LocalPosition(), Vector3(7, 7, 0));
    EXPECT_FALSE(follow->IsDirty());
}

}  // namespace
