// The components that publish whether two rectangles overlap or two nodes are near.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/GameObjectsDistanceCheck.h"
#include "framework/display/RectTransformsOverlapCheck.h"
#include "framework/mvvm/Observer.h"

namespace {

using Engine::RectTransform;
using namespace Framework::Display;

// Watch collects what a check publishes, so the tests can tell a repeated value, which must stay
// silent, from a change.
class ProximityChecksTest : public ::testing::Test {
protected:
    // Records every notification of a published bool after the at-once call.
    void Watch(const std::shared_ptr<Framework::Mvvm::Observable<bool>>& observable) {
        // Connecting calls the listener at once with the current value; that first entry is
        // cleared so that the list holds later notifications alone.
        connection = observable->Connect(
            Engine::Delegate<void(const bool&)>([this](const bool& v) { seen.push_back(v); }));
        seen.clear();
    }

    Engine::Scene scene;
    Engine::Connection connection;
    std::vector<bool> seen;
};

TEST_F(ProximityChecksTest, OverlapIsPublishedEveryFrameAndTouchingIsNotOverlap) {
    Engine::Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* a = scene.CreateNode("A", canvas)->AddComponent<RectTransform>();
    auto* b = scene.CreateNode("B", canvas)->AddComponent<RectTransform>();
    b->SetAnchoredPosition({100, 0});  // both 100 × 100: sharing one edge
    auto* check = scene.CreateNode("Check")->AddComponent<RectTransformsOverlapCheck>();
    // Looking the field up by name must lead to the very observable the getter returns, or bound
    // views would listen to something else.
    ASSERT_EQ(Framework::Mvvm::Observer(check, "_overlap").Observable(), check->Overlap().get());
    Watch(check->Overlap());
    check->_rectTransform1 = a;
    check->_rectTransform2 = b;
    scene.Frame();
    EXPECT_FALSE(check->Overlap()->Value());
    // Moved by 90 and 10, two squares of 100 share an area of 10 × 90.
    b->SetAnchoredPosition({90, 10});
    scene.Frame();
    EXPECT_TRUE(check->Overlap()->Value());
    // Nothing moved before this frame, so the check finds true again and must not announce it a
    // second time.
    scene.Frame();
    b->SetAnchoredPosition({0, -100});
    scene.Frame();
    // The first answer, false, equals the starting value and is therefore missing from the list.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // A rectangle gone leaves the last answer standing.
    scene.Destroy(a->GetNode());
    scene.Frame();
    b->SetAnchoredPosition({0, 0});  // where the destroyed one was
    // The two would overlap fully if the destroyed rectangle still counted, so false here shows
    // that the check no longer works anything out.
    scene.Frame();
    EXPECT_FALSE(check->Overlap()->Value());
}

TEST_F(ProximityChecksTest, NearMeansCloserThanTheThresholdInTheWorld) {
    Engine::Node* first = scene.CreateNode("First");
    Engine::Node* parent = scene.CreateNode("Parent");
    // With the parent at 100 a local x of -100 is the world origin, where the first node stands;
    // comparing local positions would give other answers.
    parent->SetPosition({100, 0, 0});
    Engine::Node* second = scene.CreateNode("Second", parent);
    auto* check = scene.CreateNode("Check")->AddComponent<GameObjectsDistanceCheck>();
    ASSERT_EQ(Framework::Mvvm::Observer(check, "_isNear").Observable(), check->IsNear().get());
    Watch(check->IsNear());
    check->_gameObject1 = first;
    check->_gameObject2 = second;
    check->_distanceThreshold = 10;
    // At local (-94, 8) the world offset is (6, 8), whose length is exactly 10, and the threshold
    // itself is not near. With 7.9 the length is about 9.92, which is.
    const struct {
        Engine::Vector3 secondLocal;
        bool isNear;
    } cases[] = {
        {{-100, 0, 0}, true},                            // the same place
        {{-94, 8, 0}, false},                            // exactly 10 away
        {{-94, 7.9f, 0}, true}, {{-100, 0, 12}, false},  // depth counts too
        {{0, 0, 0}, false},
    };
    std::vector<bool> expected;
    // Starts from the value published before the first frame. The five answers true, false, true,
    // false, false then leave four changes to expect.
    bool last = false;
    for (const auto& c : cases) {
        second->SetLocalPosition(c.secondLocal);
        scene.Frame();
        EXPECT_EQ(check->IsNear()->Value(), c.isNear);
        if (c.isNear != last) expected.push_back(c.isNear);
        last = c.isNear;
    }
    EXPECT_EQ(seen, expected);  // told only of changes
}

}  // namespace
