/*
 * Checks how a node composes its world placement from its ancestors, how reparenting and sibling
 * order change the tree, how the layout rectangle is looked up, and how the fixed-step clock
 * advances. Expected vectors follow by hand from small translations, quarter turns and scales.
 * Nodes made by the scene belong to it; detached ones are held by a unique_ptr until they are
 * handed over.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace {

using namespace Engine;
using namespace SceneTest;

// Compares per axis with an absolute tolerance, since quarter turns leave small rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class NodeTest : public ::testing::Test, public SceneFixture {
protected:
    Scene scene;
};

TEST_F(NodeTest, WorldPlacementComposesParentTranslationRotationAndScale) {
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* child = scene.CreateNode("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then translate: (1,0,0) becomes (2,0,0), the quarter turn makes it
    // (0,2,0), and the parent's position gives (10,2,0).
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->LossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->EulerAngles().z, 90, 1e-3);

    // The setter takes a world point and converts it back into parent space: (10,4,0) less
    // (10,0,0) is (0,4,0), turned back is (4,0,0), halved is (2,0,0).
    child->SetPosition({10, 4, 0});
    ExpectNear(child->LocalPosition(), {2, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, 1, 0})), {3, 1, 0});
    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 4, 0});  // a child follows its parent
}

TEST_F(NodeTest, EulerAnglesReadFoldedIntoZeroTo360) {
    Node* node = scene.CreateNode("Node");
    node->SetLocalEulerAngles({0, 0, -90});
    // Folding adds or takes off a full turn: -90 + 360 = 270, and 370 - 360 = 10 below.
    EXPECT_FLOAT_EQ(node->LocalEulerAngles().z, 270);
    node->SetLocalEulerAngles({0, 0, 370});
    EXPECT_FLOAT_EQ(node->LocalEulerAngles().z, 10);
    node->SetLocalRotation(Quaternion::Euler({0, 0, 45}));
    EXPECT_NEAR(node->LocalEulerAngles().z, 45, 1e-3);
}

TEST_F(NodeTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    Node* a = scene.CreateNode("A");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 2});
    Node* b = scene.CreateNode("B");
    b->SetLocalPosition({1, 0, 0});
    Node* item = scene.CreateNode("Item", a);
    item->SetLocalPosition({1, 1, 0});
    Vector3 world = item->Position();

    item->SetParent(b, KeepPlacement::World);
    // The item was at (5,5,0) + 2 * (1,1,0) = (7,7,0). Under b, at (1,0,0) with unit scale,
    // keeping that point makes the local position (6,7,0) and the local scale 2.
    ExpectNear(item->Position(), world);
    ExpectNear(item->LossyScale(), {2, 2, 2});
    EXPECT_EQ(item->Parent(), b);

    item->SetParent(a, KeepPlacement::Local);
    // Local keeps (6,7,0) as it is under a, so the item moves in the world, to (17,19,0).
    ExpectNear(item->LocalPosition(), {6, 7, 0});
    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(scene.TopLevel().back().get(), item);
}

TEST_F(NodeTest, MovingToTheTopLevelOutsideASceneThrowsAndKeepsTheTree) {
    auto root = std::make_unique<Node>("Root");
    Node* child = root->CreateChild("Child");
    Node* grandChild = child->CreateChild("GrandChild");
    Ref<Node> childRef(child);

    // Top-level nodes are owned by a scene. With none here, nothing could own the child once it
    // left its parent, so the call must throw before it changes the tree.
    EXPECT_THROW(child->SetParent(nullptr), InvalidOperationError);
    EXPECT_THROW(grandChild->SetParent(nullptr, KeepPlacement::Local), InvalidOperationError);

    ASSERT_TRUE(childRef);
    EXPECT_EQ(child->Parent(), root.get());
    EXPECT_EQ(grandChild->Parent(), child);
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(root->Find("Child/GrandChild"), grandChild);

    std::unique_ptr<Node> detached = child->Detach();
    EXPECT_EQ(detached.get(), child);
    detached->SetParent(nullptr);  // already at its own top: nothing to do
    EXPECT_EQ(detached->Parent(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(NodeTest, SiblingIndexOrdersChildrenAndTellsTheParent) {
    class ChildWatcher : public Component {
        ENGINE_TYPE(ChildWatcher, Component)
    public:
        int changes = 0;

    protected:
        void OnChildrenChanged() override { ++changes; }
    };
    Node* parent = scene.CreateNode("P");
    auto* watcher = parent->AddComponent<ChildWatcher>();
    Node* first = scene.CreateNode("1", parent);
    Node* second = scene.CreateNode("2", parent);
    Node* third = scene.CreateNode("3", parent);
    EXPECT_EQ(watcher->changes, 3);
    // From 1,2,3 the order goes to 3,1,2, then to 3,2,1, and moving the second past the end gives
    // 3,1,2.
    third->SetAsFirstSibling();
    EXPECT_EQ(parent->Child(0), third);
    first->SetAsLastSibling();
    EXPECT_EQ(parent->Child(2), first);
    // An index past the end is clamped to the last place, 2, whereas reading Child(3) throws.
    second->SetSiblingIndex(99);
    EXPECT_EQ(second->SiblingIndex(), 2);
    EXPECT_EQ(watcher->changes, 6);
    EXPECT_THROW(parent->Child(3), IndexOutOfRangeError);
}

// A component that declares itself its node's layout rectangle, looked up through the node's slot.
class Placer final : public Component {
    ENGINE_TYPE(Placer, Component)

public:
    // Readable from the type alone at compile time; the virtual below gives the same answer for an
    // object known only as a Component.
    static constexpr bool IsLayoutRectType = true;

protected:
    bool IsLayoutRect() const override { return true; }
};

// The slot answers what a search of the components would: the first live rectangle.
TEST_F(NodeTest, LayoutRectIsTheFirstLiveRectangleThroughAddsAndDestroys) {
    Node* node = scene.CreateNode("Node");
    node->AddComponent<Recorder>();
    EXPECT_EQ(node->LayoutRect(), nullptr);
    EXPECT_EQ(node->GetComponent<Placer>(), nullptr);
    auto* first = node->AddComponent<Placer>();
    auto* second = node->AddComponent<Placer>();
    EXPECT_EQ(node->LayoutRect(), first);
    EXPECT_EQ(node->GetComponent<Placer>(), first);
    EXPECT_EQ(node->GetComponent(Placer::StaticType()), first);

    // Destroying the current holder must pass the slot to the next rectangle, not just clear it.
    DestroyImmediate(first);
    EXPECT_EQ(node->GetComponent<Placer>(), second);
    DestroyImmediate(second);
    EXPECT_EQ(node->LayoutRect(), nullptr);
    EXPECT_EQ(node->GetComponent<Placer>(), nullptr);
    auto* third = node->AddComponent<Placer>();
    EXPECT_EQ(node->GetComponent<Placer>(), third);

    // A detached node keeps its rectangle at hand too, and hands it over with itself.
    auto detached = std::make_unique<Node>("Detached");
    auto* own = detached->AddComponent<Placer>();
    Node* attached = node->AddChild(std::move(detached));
    EXPECT_EQ(attached->GetComponent<Placer>(), own);
}

// Reads, while it is destroyed with its node, what both lookups of the rectangle answer.
class Watcher : public Component {
    ENGINE_TYPE(Watcher, Component)

public:
    // Both point at the test's locals, so the answers outlive this component. They must be set
    // before destruction, as OnDestroy writes through them unchecked.
    Component** slotSeen = nullptr;
    Component** searchSeen = nullptr;

protected:
    void OnDestroy() override {
        *slotSeen = GetNode()->GetComponent<Placer>();
        *searchSeen = GetNode()->GetComponent(Placer::StaticType());
    }
};

TEST_F(NodeTest, ADestroyedNodeDropsItsLayoutRectAsItsComponentsGo) {
    for (bool placerFirst : {true, false}) {
        SCOPED_TRACE(placerFirst ? "rectangle first" : "rectangle last");
        Node* node = scene.CreateNode("Node");
        Component* slotSeen = nullptr;
        Component* searchSeen = nullptr;
        Placer* placer = placerFirst ? node->AddComponent<Placer>() : nullptr;
        auto* watcher = node->AddComponent<Watcher>();
        watcher->slotSeen = &slotSeen;
        watcher->searchSeen = &searchSeen;
        if (!placerFirst) placer = node->AddComponent<Placer>();
        DestroyImmediate(node);
        EXPECT_EQ(slotSeen, searchSeen);
        // Components go in the order they were added: a rectangle added first is already gone when
        // the watcher looks, one added last is still found. The addresses are compared, not
        // followed.
        EXPECT_EQ(slotSeen, placerFirst ? nullptr : placer);
    }
}

TEST_F(NodeTest, ClockRunsAtAFixedStepAndFollowsTheTimeScale) {
    scene.Frame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    scene.Frame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // The smoothed value eases from 0.1 towards the new 0.05, so after one frame it lies strictly
    // between them.
    EXPECT_LT(Time::SmoothDeltaTime(), 0.1f);
    EXPECT_GT(Time::SmoothDeltaTime(), 0.05f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.15, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
