/*
 * Drives an event system with simulated mouse and finger input and checks which nodes hear which
 * events. Input is queued on the fixture's pointer source, a frame turns it into pointer events,
 * and the recording components write what they hear to a journal that the tests compare. The other
 * tests look at the state kept per pointer id, at the selection, and at what happens when nodes,
 * input sources or whole event systems go away.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PointerTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"

namespace Engine::PointerTest {
namespace {

// Records the pointer id with each click.
class IdRecorder : public Component, public IPointerClickHandler {
public:
    // Must be set before the first click, since the handler writes through it without a check.
    std::vector<int>* ids = nullptr;
    void OnPointerClick(PointerEventData& data) override { ids->push_back(data.pointerId); }
};

class Throwing : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

// Selects its own node when pressed, through the current event system instance, and writes down
// both selection events. The select entry in the journal thus comes from this handler's call.
class Selectable : public Recorder,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IPointerDownHandler {
public:
    void OnSelected() override { Record("select", {}); }
    void OnDeselected() override { Record("deselect", {}); }
    void OnPointerDown(PointerEventData&) override { EventSystem::Instance()->SetSelectedNode(GetNode()); }
};

// Is a component and an input source at once, so destroying its node also takes away the source.
// The fixed position makes it easy to tell from other sources.
class ComponentSource : public Component, public InputSource {
public:
    Vector2 MousePosition() const override { return {1, 2}; }
};

class EventSystemTest : public PointerSceneTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as the boxes are hung under its canvas.
        PointerSceneTest::SetUp();
        left = AddBox(canvas->GetNode(), "Left", {0, 0, 100, 100});
        right = AddBox(canvas->GetNode(), "Right", {100, 0, 100, 100});
        // Lies inside Left, so (30, 30) hits both boxes with Child on top, while (50, 50) hits
        // Left and not Child.
        child = AddBox(left, "Child", {20, 20, 20, 20});
    }
    Node* left = nullptr;
    Node* right = nullptr;
    Node* child = nullptr;
};

TEST_F(EventSystemTest, EachFingerIsAPointerOfItsOwn) {
    std::vector<int> ids;
    left->AddComponent<IdRecorder>()->ids = &ids;
    right->AddComponent<IdRecorder>()->ids = &ids;
    // The source's own finger numbers, 500 and 600, become pointer ids 0 and 1 in order of
    // arrival. The second finger is lifted first, so the clicks arrive as 1, 0.
    pointer.PressFinger(500, {50, 50});
    Frame();
    pointer.PressFinger(600, {150, 50});
    Frame();
    EXPECT_TRUE(system.IsPointerDown(0));
    EXPECT_TRUE(system.IsPointerDown(1));
    pointer.ReleaseFinger(600, {150, 50});
    Frame();
    pointer.ReleaseFinger(500, {50, 50});
    Frame();
    EXPECT_EQ(ids, (std::vector<int>{1, 0}));
    EXPECT_FALSE(system.PointerDown());
}

TEST_F(EventSystemTest, ATapOrClickThatCameAndWentBetweenTwoFramesStillClicks) {
    std::vector<int> ids;
    left->AddComponent<IdRecorder>()->ids = &ids;
    pointer.PressFinger(9, {50, 50});
    pointer.ReleaseFinger(9, {50, 50});
    // A tap needs two frames, since a touch begins in one and ends in the next. The mouse click
    // below needs one, because its press and release can both show in the same frame.
    Frame();
    Frame();
    pointer.PressMouseButton(MouseButton::Left, {60, 60});
    pointer.ReleaseMouseButton(MouseButton::Left, {60, 60});
    Frame();
    EXPECT_EQ(ids, (std::vector<int>{0, Input::MOUSE_POINTER_ID}));
}

TEST_F(EventSystemTest, TheEventDataShowsThePressTheDragAndTheirEnd) {
    Record<Pressable>(child);
    Record<Draggable>(left);
    MouseDown({30, 30});
    PointerEventData& data = system.GetPointerEventData(Input::MOUSE_POINTER_ID);
    // The press goes to Child, which handles it, while the possible drag goes to Left, the
    // ancestor that handles drags. The two nodes are therefore kept apart.
    EXPECT_EQ(data.pressedNode.Get(), child);
    EXPECT_EQ(data.draggedNode.Get(), left);
    EXPECT_EQ(data.hitNode.Get(), child);
    EXPECT_EQ(data.pressPosition, Vector2(30, 30));
    EXPECT_TRUE(data.eligibleForClick);
    EXPECT_FALSE(data.dragging);
    EXPECT_TRUE(system.IsPointerDown(Input::MOUSE_POINTER_ID));

    // Moving 20 pixels is enough to start the drag, which ends the press and its chance of a
    // click. The same reference is read throughout, as the data is updated in place.
    MouseMove({50, 30});
    EXPECT_TRUE(data.dragging);
    EXPECT_FALSE(data.eligibleForClick);
    EXPECT_EQ(data.pressedNode.Get(), nullptr) << "the drag took the press over";
    EXPECT_EQ(data.delta, Vector2(20, 0));

    MouseUp({50, 30});
    EXPECT_FALSE(data.dragging);
    EXPECT_EQ(data.draggedNode.Get(), nullptr);
    EXPECT_FALSE(system.IsPointerDown(Input::MOUSE_POINTER_ID));
    EXPECT_EQ(&system.GetPointerEventData(Input::MOUSE_POINTER_ID), &data) << "the same data for the same id";
}

TEST_F(EventSystemTest, AFingersEventDataOutlivesTheTouchAndServesTheNextFingerWithItsId) {
    Record<Pressable>(left);
    pointer.PressFinger(1, {50, 50});
    Frame();
    PointerEventData* held = system.FindPointerEventData(0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->pressedNode.Get(), left);
    pointer.ReleaseFinger(1, {50, 50});
    // The first frame handles the lift and the second runs with no touch at all; the data must
    // survive both.
    Frame();
    Frame();
    EXPECT_EQ(system.FindPointerEventData(0), held);
    EXPECT_EQ(held->pressedNode.Get(), nullptr);
    EXPECT_TRUE(held->hovered.empty()) << "a lifted finger is over nothing";
    pointer.PressFinger(2, {150, 50});
    Frame();
    EXPECT_EQ(system.FindPointerEventData(0), held);
    // Right has no handler here, yet it is recorded as the node that was hit. The new finger lands
    // 100 pixels from where the old one lifted, and that distance must not show up as movement.
    EXPECT_EQ(held->pressHitNode.Get(), right);
    EXPECT_EQ(held->delta, Vector2{}) << "no jump from the last finger's place";
}

TEST_F(EventSystemTest, GetPointerEventDataMakesDataForAnUnknownId) {
    // Finding just looks up and gives null for an unknown id, whereas getting creates the entry,
    // which later lookups then return.
    EXPECT_EQ(system.FindPointerEventData(7), nullptr);
    PointerEventData& data = system.GetPointerEventData(7);
    EXPECT_EQ(data.pointerId, 7);
    EXPECT_EQ(system.FindPointerEventData(7), &data);
    Frame();
    EXPECT_EQ(system.FindPointerEventData(7), &data) << "a frame without that finger keeps its data";
}

TEST_F(EventSystemTest, ClearingClickEligibilityKeepsAPressFromClicking) {
    Record<Clickable>(left);
    MouseDown({50, 50});
    system.GetPointerEventData(Input::MOUSE_POINTER_ID).eligibleForClick = false;
    MouseUp({50, 50});
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, QuickSuccessivePressesOnOneNodeCountUp) {
    Record<Clickable>(left);
    MouseDown({50, 50});
    MouseUp({50, 50});
    MouseDown({50, 50});
    // The count is raised by the press itself, so it already reads 2 before the second release.
    EXPECT_EQ(system.GetPointerEventData(Input::MOUSE_POINTER_ID).clickCount, 2);
    MouseUp({50, 50});
    MouseDown({150, 50});
    EXPECT_EQ(system.GetPointerEventData(Input::MOUSE_POINTER_ID).clickCount, 1)
        << "another node starts again";
}

TEST_F(EventSystemTest, CodeCanSendAnyEventToANodeOrUpItsAncestors) {
    Record<Pressable>(left);
    Record<Clickable>(child);
    PointerEventData data;
    // Sending to a node tries that node alone and tells whether it had a handler. Sending upwards
    // climbs the ancestors and returns the node that handled the event, or null when none does, as
    // with the drag.
    EXPECT_TRUE(PointerEvents::Send(child, PointerEventType::Click, data));
    EXPECT_FALSE(PointerEvents::Send(child, PointerEventType::Down, data))
        << "the child itself has no down handler";
    EXPECT_EQ(PointerEvents::SendUpwards(child, PointerEventType::Down, data), left);
    EXPECT_EQ(PointerEvents::SendUpwards(child, PointerEventType::Drag, data), nullptr);
    EXPECT_FALSE(PointerEvents::Send(nullptr, PointerEventType::Up, data));
    EXPECT_EQ(journal, (Journal{"Child click", "Left down"}));
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillHearTheEvent) {
    left->AddComponent<Throwing>();
    Record<Clickable>(left);
    std::vector<std::string> errors;
    // The list of errors is declared before the subscription, so it is destroyed after it and the
    // captured reference stays valid.
    auto subscription = Log::Subscribe([&](const LogEntry& entry) {
        if (entry.kind == LogKind::Exception) errors.push_back(entry.text);
    });
    MouseDown({50, 50});
    MouseUp({50, 50});
    EXPECT_EQ(journal, (Journal{"Left click"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("handler failed"), std::string::npos) << errors[0];
}

TEST_F(EventSystemTest, DestroyingTheClickedNodeDuringThePressIsSafe) {
    Record<Clickable>(left);
    MouseDown({50, 50});
    // The node goes away between press and release. The event data refers to it through a handle
    // that then reads null, so the release finds nothing to click.
    scene.DestroyImmediate(left);
    MouseUp({50, 50});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(system.GetPointerEventData(Input::MOUSE_POINTER_ID).pressedNode.Get(), nullptr);
}

TEST_F(EventSystemTest, PressingSelectsAndPressingElsewhereDeselects) {
    Record<Selectable>(left);
    MouseDown({50, 50});
    MouseUp({50, 50});
    EXPECT_EQ(system.SelectedNode(), left);
    // Right has no handler that touches the selection, so it is the event system that clears it
    // here.
    MouseDown({150, 50});
    EXPECT_EQ(system.SelectedNode(), nullptr);
    EXPECT_EQ(journal, (Journal{"Left select", "Left deselect"}));
}

TEST_F(EventSystemTest, AComponentSourceIsDroppedWhenItIsDestroyed) {
    Node* holder = scene.CreateNode("Holder");
    auto* source = holder->AddComponent<ComponentSource>();
    system.SetInputSource(source);
    EXPECT_EQ(system.GetInputSource().MousePosition(), Vector2(1, 2));
    scene.DestroyImmediate(holder);
    // The addresses are compared because the fallback has to be the shared device source itself.
    EXPECT_EQ(&system.GetInputSource(), &InputSource::DeviceSource());
}

TEST_F(EventSystemTest, TheInstanceIsTheNewestEventSystemStillAlive) {
    EXPECT_EQ(EventSystem::Instance(), &system);
    {
        // The inner block limits this system's life: it is the instance while it exists, and the
        // earlier one takes over again when the block ends.
        EventSystem other(scene, nullptr);
        EXPECT_EQ(EventSystem::Instance(), &other);
        EXPECT_TRUE(other.RaycastAll({50, 50}).empty()) << "no raycaster finds nothing";
    }
    EXPECT_EQ(EventSystem::Instance(), &system);
}

TEST_F(EventSystemTest, TheSceneRunsItInTheInputPhase) {
    Record<Clickable>(left);
    pointer.PressMouseButton(MouseButton::Left, {50, 50});
    pointer.ReleaseMouseButton(MouseButton::Left, {50, 50});
    // Runs a frame of the whole scene instead of the fixture's own frame helper, so the click
    // arrives just if the scene updates the event system by itself.
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"Left click"}));
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopmostFirst) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : system.RaycastAll({30, 30})) names.push_back(hit.node->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Child", "Left"}));
}

}  // namespace
}  // namespace Engine::PointerTest
