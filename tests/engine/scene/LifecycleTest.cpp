/*
 * Drives small scene trees through attaching, activation, frames, destruction and shutdown, and
 * checks the exact order of the component hooks. Recorders append tag.Hook strings to the journal,
 * which a test clears so that the next comparison covers one step alone. Other components throw or
 * listen to events, to check that a failure or a destroyed listener does not disturb its
 * neighbours. Awake and OnEnable run inside the statement that causes them, while Start and the
 * updates wait for scene.Frame().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace {

using namespace Engine;
using namespace SceneTest;

class LifecycleTest : public ::testing::Test, public SceneFixture {
protected:
    // Declared before the scene so that it is destroyed after it: recorders hold a raw pointer to
    // this vector.
    Journal journal;
    Scene scene;
};

TEST_F(LifecycleTest, AttachingAnActiveTreeWakesAndEnablesAtOnceParentsFirstAndStartsNextFrame) {
    auto root = std::make_unique<Node>("Root");
    root->AddComponent<Recorder>(&journal, "root");
    Node* child = root->CreateChild("Child");
    child->AddComponent<Recorder>(&journal, "child");
    EXPECT_TRUE(journal.empty()) << "a detached tree runs no hooks";

    scene.Attach(std::move(root));
    // Awake and OnEnable are paired per component, so the root is already enabled when the child
    // wakes.
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));

    journal.clear();
    scene.Frame();
    // Within a frame the grouping turns round: one hook runs through the whole tree before the
    // next hook begins.
    EXPECT_EQ(journal, (Journal{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate",
                                "child.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodesWakeOnlyWhenFirstActivatedAndDisabledComponentsGetNoUpdate) {
    Node* node = scene.CreateNode("Node");
    // Deactivated before the component is added, since adding one to an active node would wake it
    // at once.
    node->SetActive(false);
    auto* recorder = node->AddComponent<Recorder>(&journal, "r");
    scene.Frame();
    EXPECT_TRUE(journal.empty());

    node->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // Disabled before its first frame, so Start is still owed and must wait for the next enable.
    recorder->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"r.OnDisable"})) << "no Start or Update while disabled";

    journal.clear();
    recorder->SetEnabled(true);
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));

    journal.clear();
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable"})) << "Awake and Start run once";
}

class Thrower : public Component {
    ENGINE_TYPE(Thrower, Component)
protected:
    void Update() override { throw std::runtime_error("broken update"); }
};

TEST_F(LifecycleTest, AnExceptionInOneComponentIsLoggedWithItsPathAndTheFrameGoesOn) {
    Node* parent = scene.CreateNode("Level");
    Node* node = scene.CreateNode("Item", parent);
    // Added ahead of the recorder, so the throw comes before after.Update could run.
    node->AddComponent<Thrower>();
    node->AddComponent<Recorder>(&journal, "after");
    std::vector<LogEntry> logged;
    auto subscription = Log::Subscribe([&](const LogEntry& entry) { logged.push_back(entry); });
    scene.Frame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, LogKind::Exception);
    EXPECT_EQ(logged[0].text, "broken update");
    EXPECT_NE(logged[0].stackTrace.find("Level/Item (Thrower) Update"), std::string::npos)
        << logged[0].stackTrace;
}

TEST_F(LifecycleTest, DestroyedObjectsReadNullEverywhereAndHooksRunOnce) {
    Node* top = scene.CreateNode("Top");
    Node* child = scene.CreateNode("Child", top);
    auto* recorder = child->AddComponent<Recorder>(&journal, "c");
    scene.Frame();
    Ref<Node> topRef = top, childRef = child;
    Ref<Recorder> recorderRef = recorder;

    journal.clear();
    scene.Destroy(top);
    EXPECT_TRUE(childRef) << "a deferred destroy waits for the end of the frame";
    // The doomed component still gets this frame's Update and LateUpdate; its teardown hooks
    // follow at the end of the frame.
    scene.Frame();
    EXPECT_FALSE(topRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(journal, (Journal{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene.FindByPath("Top/Child"), nullptr);

    Node* other = scene.CreateNode("Other");
    auto* lone = other->AddComponent<Recorder>(&journal, "lone");
    Ref<Recorder> loneRef = lone;
    journal.clear();
    // Runs the teardown hooks before returning, with no frame needed, and takes the component
    // while its node stays.
    scene.DestroyImmediate(lone);
    EXPECT_FALSE(loneRef);
    EXPECT_EQ(journal, (Journal{"lone.OnDisable", "lone.OnDestroy"}));
    EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
}

// A component that listens for its whole life through its own connections.
class EventListener : public Component {
    ENGINE_TYPE(EventListener, Component)
public:
    Event<int>* event = nullptr;
    std::vector<int> heard;
    size_t connectionsInOnDestroy = 0;

protected:
    // Connects here and not in Awake because the test sets event after AddComponent, by which time
    // Awake has run. The pointer must be set before the first frame.
    void Start() override {
        Connections() += event->Connect(Event<int>::Listener::Bind<&EventListener::Hear>(this));
    }
    void OnDestroy() override { connectionsInOnDestroy = Connections().Count(); }

private:
    void Hear(int value) { heard.push_back(value); }
};

TEST_F(LifecycleTest, AComponentsConnectionsEndRightAfterItsOnDestroyHowEverItIsDestroyed) {
    enum class How { Component, Node, Parent };
    for (How how : {How::Component, How::Node, How::Parent}) {
        Event<int> event;
        Node* parent = scene.CreateNode("Parent");
        Node* node = parent->CreateChild("Node");
        auto* listener = node->AddComponent<EventListener>();
        listener->event = &event;
        scene.Frame();
        event.Invoke(1);
        ASSERT_EQ(event.Count(), 1u);

        // A listener pointer and a node pointer share no type the conditional could pick, so the
        // branches are cast to Object.
        Object* target = how == How::Component ? static_cast<Object*>(listener)
                         : how == How::Node    ? static_cast<Object*>(node)
                                               : static_cast<Object*>(parent);
        DestroyImmediate(target);
        // Reading listener is still valid here: its hooks have run, but its memory stays until the
        // Frame call that closes the loop body.
        EXPECT_EQ(listener->connectionsInOnDestroy, 1u) << "still connected while OnDestroy runs";
        EXPECT_EQ(event.Count(), 0u) << "taken out before the memory goes at the end of the frame";
        event.Invoke(2);
        EXPECT_EQ(listener->heard, std::vector<int>{1});
        scene.Frame();
    }
}

TEST_F(LifecycleTest, AComponentDestroyedByAnEarlierListenerIsNotCalledByTheSameNotification) {
    Event<int> event;
    Node* node = scene.CreateNode("Node");
    // Connected before the listener's Start, so it is called first and destroys the node while
    // Invoke is still going through the listeners.
    Connection destroyer = event.Connect([node](int) { DestroyImmediate(node); });
    auto* listener = node->AddComponent<EventListener>();
    listener->event = &event;
    scene.Frame();
    event.Invoke(1);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledSeconds) {
    Node* node = scene.CreateNode("Node");
    Ref<Node> ref = node;
    // 0.25 falls between the second frame (0.2) and the third (0.3), so rounding of the step
    // cannot decide the result.
    scene.Destroy(node, 0.25f);
    scene.Frame();  // t = 0.1
    scene.Frame();  // t = 0.2
    EXPECT_TRUE(ref);
    scene.Frame();  // t = 0.3
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ShutdownCallsQuitHooksThenDestroysEverything) {
    Node* node = scene.CreateNode("Node");
    node->AddComponent<Recorder>(&journal, "r");
    scene.Frame();
    journal.clear();
    scene.Shutdown();
    EXPECT_EQ(journal, (Journal{"r.OnApplicationQuit", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(scene.TopLevel().empty());
}

TEST_F(LifecycleTest, ComponentsAreFoundByClassOrInterfaceOnTheNodeAncestorsAndChildren) {
    Node* top = scene.CreateNode("Top");
    Node* middle = scene.CreateNode("Middle", top);
    Node* leaf = scene.CreateNode("Leaf", middle);
    auto* topRecorder = top->AddComponent<Recorder>(&journal, "top");
    auto* leafRecorder = leaf->AddComponent<Recorder>(&journal, "leaf");
    // The upward search starts at the node itself, so leaf finds its own recorder, while middle
    // has none and climbs to top.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leafRecorder);
    EXPECT_EQ(middle->GetComponentInParent<Recorder>(), topRecorder);
    EXPECT_EQ(middle->GetComponentInChildren<Recorder>(), leafRecorder);
    EXPECT_EQ(top->GetComponentsInChildren<Component>().size(), 2u);
    middle->SetActive(false);
    // leaf is active itself but sits under an inactive node, so its recorder is skipped unless
    // true is passed.
    EXPECT_EQ(top->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(top->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(top->GetComponent(Recorder::StaticType()), topRecorder);
    EXPECT_EQ(scene.FindByPath("/Top/Middle/Leaf"), leaf);
    EXPECT_EQ(leaf->Path(), "Top/Middle/Leaf");
}

}  // namespace
