// The touch state machine fed by real pointer events: the event system and the
// interface raycaster read a simulated mouse and fingers, one fixed step a frame.
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "framework/touch/TouchManager.h"

namespace TouchTests {
namespace {

using Engine::MouseButton;
using Engine::Rect;
using Engine::Vector2;
using Engine::PointerTest::Draggable;

// A box across most of the screen: x 20..180, y 10..90.
const Rect WIDE{20, 10, 160, 80};

class TouchManagerTest : public TouchSceneTest {
protected:
    void SetUp() override {
        TouchSceneTest::SetUp();
        // Also hooks a recorder into the manager's chains; the tests read the calls from it.
        manager = AddManager(CanvasNode(), "Pad", WIDE, &chains);
        // A second passes: a first click right at start-up would count as the second of a pair.
        Frames(10);
    }

    TouchManager* manager = nullptr;
    ChainRecorder* chains = nullptr;
};

// Follows one tap through the recorder, since the states between press and release cannot be read
// from outside afterwards.
TEST_F(TouchManagerTest, ATapGoesDownUpClickAndIdleWithEachStepObserved) {
    MouseDown({100, 50});
    EXPECT_EQ(manager->State(), States::Down);
    EXPECT_EQ(chains->downs, 1);
    EXPECT_EQ(manager->initialWorldTouchPosition, Scene({100, 50}));
    MouseUp({100, 50});
    // Up, Click and the return to Idle all happen while the release is handled, so State() would
    // show just the last of them. The Idle at the front was recorded before the press.
    EXPECT_EQ(chains->states,
              (std::vector<States>{States::Idle, States::Down, States::Up, States::Click, States::Idle}));
    EXPECT_EQ(chains->ups, 1);
    EXPECT_EQ(manager->lastTouchUpWorldPosition, Scene({100, 50}));
    // The pointer data outlives a normal release, unlike a cancel by disabling, which clears it.
    ASSERT_TRUE(manager->currentPointerEventData.has_value());
    EXPECT_EQ(manager->currentPointerEventData->position, (Vector2{100, 50}));
}

TEST_F(TouchManagerTest, TheLocalPositionIsTheScenePointInTheNodesSpace) {
    manager->GetNode()->SetPosition({30, -20, 0});
    MouseDown({100, 50});
    // The press is at the middle of the screen, which is the scene's origin. Seen from a node at
    // (30, -20) that is (0, 0) - (30, -20) = (-30, 20). On the press frame the initial and the
    // current position are the same.
    EXPECT_EQ(manager->initialLocalTouchPosition, (Vector2{-30, 20}));
    EXPECT_EQ(manager->currentLocalTouchPosition, (Vector2{-30, 20}));
}

struct SecondTap {
    const char* name;
    int pauseFrames;  // between the first release and the second press
    float offset;     // of the second tap, in units
    bool doubleClick;
};

class DoubleTapTest : public TouchManagerTest, public testing::WithParamInterface<SecondTap> {};

// Taps twice with a pause and an offset from the row, and reads the flag recorded for each click.
TEST_P(DoubleTapTest, TheSecondReleaseIsADoubleClickOnlyWhenSoonAndNear) {
    const SecondTap& tap = GetParam();
    Tap({60, 50});
    Frames(tap.pauseFrames);
    Tap({60 + tap.offset, 50});
    // The first click is single, thanks to the second that passed in the set-up; the second
    // depends on the time and distance between them.
    EXPECT_EQ(chains->doubleClicks, (std::vector<bool>{false, tap.doubleClick})) << tap.name;
    if (tap.doubleClick) {
        // The time of the last release is cleared after a pair, so the next tap has nothing to
        // pair with.
        EXPECT_EQ(manager->lastTimeTouchUp, 0);
    }
}

// A tap takes two frames, so releases are (pause + 2) × 0.1 s apart.
INSTANTIATE_TEST_SUITE_P(Taps, DoubleTapTest,
                         testing::Values(SecondTap{"0.3 s apart, 20 units", 1, 20, true},
                                         SecondTap{"0.3 s apart, 30 units", 1, 30, true},
                                         SecondTap{"0.3 s apart, 40 units", 1, 40, false},
                                         SecondTap{"0.4 s apart", 2, 0, true},
                                         SecondTap{"0.6 s apart", 4, 0, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// All three taps are at the same spot and 0.3 s apart, so the third would pair with the second if
// the double click had not cleared the stored time.
TEST_F(TouchManagerTest, AThirdTapAfterADoubleClickStartsAfresh) {
    Tap({60, 50});
    Frame();
    Tap({60, 50});
    Frame();
    Tap({60, 50});
    EXPECT_EQ(chains->doubleClicks, (std::vector<bool>{false, true, false}));
}

TEST_F(TouchManagerTest, ADragReleaseGivesNoClick) {
    // The parent scrolls: once the pointer drags, the press is no click.
    Engine::Node* pad = manager->GetNode();
    Engine::Node* scroller = AddBox(CanvasNode(), "Scroller", {0, 0, 200, 100});
    // The drag handler has to be an ancestor of the pad, so that the event system finds it for a
    // press that begins on the pad.
    pad->SetParent(scroller);
    Record<Draggable>(scroller);
    MouseDown({60, 50});
    // 30 units begin a drag but stay within the pad, so the missing click comes from the drag and
    // not from leaving the node.
    MouseMove({90, 50});
    MouseUp({90, 50});
    EXPECT_EQ(chains->states, (std::vector<States>{States::Idle, States::Down, States::Up, States::Idle}));
    // The state passes through Up, yet the up chain stays silent: it goes with a click.
    EXPECT_EQ(chains->ups, 0);
}

struct Leave {
    const char* name;
    float beyondEdge;  // units past the node's right edge
    bool cancelled;
};

class LeaveTest : public TouchManagerTest, public testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, LeavingTheNodeCancelsTheTouchOnlyPastTenUnitsFromTheDownPoint) {
    const Leave& leave = GetParam();
    // Two units inside the right edge at 180, so the distance from the down point is beyondEdge +
    // 2.
    MouseDown({178, 50});
    MouseMove({180 + leave.beyondEdge, 50});
    // The exit chain is called for every exit, whether or not the touch is cancelled.
    EXPECT_EQ(chains->exits, 1) << leave.name;
    EXPECT_TRUE(manager->PointerExited());
    EXPECT_EQ(manager->State(), leave.cancelled ? States::Idle : States::Down) << leave.name;
    // Comes back onto the node before letting go. A touch that was kept still clicks, while a
    // cancelled one does not revive.
    MouseMove({170, 50});
    MouseUp({170, 50});
    EXPECT_EQ(chains->ups, leave.cancelled ? 0 : 1) << leave.name;
}

// The limit itself does not cancel: 8 units past the edge are 10 from the down point and the touch
// is kept, while 9 units past are 11 and cancel it.
INSTANTIATE_TEST_SUITE_P(Exits, LeaveTest,
                         testing::Values(Leave{"8 units from the down point", 6, false},
                                         Leave{"10 units", 8, false}, Leave{"11 units", 9, true},
                                         Leave{"17 units", 15, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TouchManagerTest, ADisabledPointerExitHandlerKeepsTheTouchAcrossTheEdge) {
    manager->disablePointerExitHandler = true;
    MouseDown({178, 50});
    // 17 units from the down point, a distance that cancels in the rows above; here the exit is
    // not reported at all.
    MouseMove({195, 50});
    EXPECT_EQ(chains->exits, 0);
    EXPECT_EQ(manager->State(), States::Down);
}

TEST_F(TouchManagerTest, AHoldFiresOnceAfterItsDelayWhetherMovingOrNot) {
    manager->triggerHoldEventAfterSeconds = 1;
    MouseDown({100, 50});  // the press frame counts 0.1 s
    // Eight frames and the press frame make 0.9 s, one step short of the delay.
    Frames(8);
    EXPECT_EQ(chains->holds, 0);
    EXPECT_FLOAT_EQ(manager->timeHolding, 0.9f);
    // This frame completes the second. Movement must neither restart the count nor keep the hold
    // from firing.
    MouseMove({120, 50});  // moving, and 1 s down
    EXPECT_EQ(chains->holds, 1);
    EXPECT_TRUE(manager->isMoving);
    // The touch goes on for another 1.5 s, longer than the delay, and must not fire a second time.
    Frames(15);
    EXPECT_EQ(chains->holds, 1);
    EXPECT_TRUE(manager->HoldTriggered());
}

// The touch counts as moving once it is more than sensibility + 1 units from the down point, here
// more than 3.
TEST_F(TouchManagerTest, MovesBeginPastTheSensibilityAndTheFirstReportsNoMovement) {
    manager->_movingSensibility = 2;
    MouseDown({100, 50});
    MouseMove({103, 50});  // 3 units: not past 2 + 1
    EXPECT_TRUE(chains->moveDeltas.empty());
    EXPECT_FALSE(manager->isMoving);
    // 4 units are past the limit. The event reports (0, 0), so that followers do not jump by the
    // distance covered before the move was recognised.
    MouseMove({104, 50});
    Frame();  // still, and moving: a move event each frame
    MouseMove({110, 47});
    // The last step is measured from the previous position: (110, 47) - (104, 50) = (6, -3).
    EXPECT_EQ(chains->moveDeltas, (std::vector<Vector2>{{0, 0}, {0, 0}, {6, -3}}));
    // Travel is measured from the down point and so includes the 4 units that the first move event
    // left out.
    EXPECT_EQ(manager->travelVector, (Vector2{10, -3}));
    EXPECT_EQ(manager->currentWorldTouchPosition, Scene({110, 47}));
    MouseUp({110, 47});
    EXPECT_FALSE(manager->isMoving);
}

TEST_F(TouchManagerTest, WithTwoFingersThePositionFollowsTheFingerThatWentDownLast) {
    pointer.PressFinger(100, {60, 50});
    Frame();
    // This is the finger's place in the list of touches, not the id 100 it was pressed with; the
    // second finger becomes 1.
    EXPECT_EQ(manager->FingerId(), 0);
    pointer.PressFinger(200, {140, 50});
    Frame();
    EXPECT_EQ(manager->FingerId(), 1);
    EXPECT_EQ(chains->downs, 1) << "a second press while down is ignored";
    // Both fingers move in the same frame, to different places, so the position read next shows
    // which of them the manager follows.
    pointer.MoveFinger(100, {40, 30});
    pointer.MoveFinger(200, {150, 70});
    Frame();
    Engine::UiTest::ExpectNear(manager->currentWorldTouchPosition, Scene({150, 70}));
    // -1 reads touch 0.
    Engine::UiTest::ExpectNear(TouchManager::GetTouchPosition(-1), Scene({40, 30}));
}

TEST_F(TouchManagerTest, WithoutTouchesThePositionIsTheMouses) {
    pointer.MoveMouse({10, 90});
    Frame();
    // There is no touch at index 3, or at any other, so the mouse position is returned.
    EXPECT_EQ(TouchManager::GetTouchPosition(3), Scene({10, 90}));
}

TEST_F(TouchManagerTest, DisablingTheManagerCancelsItsTouch) {
    MouseDown({100, 50});
    // The cancel happens within this call, with no frame needed: state and pointer data are
    // checked at once.
    manager->SetEnabled(false);
    EXPECT_EQ(manager->State(), States::Idle);
    EXPECT_FALSE(manager->currentPointerEventData.has_value());
    // The event system's own data is changed as well, so the release that follows cannot turn into
    // a click.
    EXPECT_FALSE(module->GetPointerEventData(Engine::Input::MOUSE_POINTER_ID).eligibleForClick);
    MouseUp({100, 50});
    EXPECT_EQ(chains->ups, 0);
}

TEST_F(TouchManagerTest, AMethodIsNeverTwiceInAChainAndCanBeTakenOut) {
    // The fixture has already put this method on the up chain, so both additions below are
    // repeats, and a tap must still call it once.
    auto up = TouchManager::Callback::Bind<&ChainRecorder::Up>(chains);
    manager->SetTouchUpDelegate(up, true).SetTouchUpDelegate(up, true);
    Tap({100, 50});
    EXPECT_EQ(chains->ups, 1);
    manager->SetTouchUpDelegate(up, false);
    Frame();
    // This tap falls soon after the first and at the same spot. The count keeps the 1 from the
    // first tap, as the recorder is no longer called.
    Tap({100, 50});
    EXPECT_EQ(chains->ups, 1);
}

// Whether child and parent pass touches on, and how many downs should arrive above them. The same
// numbers are expected for the ups.
struct Propagation {
    const char* name;
    bool childPropagates;
    bool parentPropagates;
    int parentDowns;
    int grandparentDowns;  // a plain pointer handler
};

// Builds on the scene fixture directly, so that no pad lies in the way of the three nested boxes.
class PropagationTest : public TouchSceneTest, public testing::WithParamInterface<Propagation> {};

// Nests a child and a parent manager in a plain handler and taps the child. Each manager decides
// for itself whether the touch goes further up.
TEST_P(PropagationTest, DownAndUpReachTheAncestorsUntilOneThatDoesNotPassThemOn) {
    const Propagation& row = GetParam();
    Engine::Node* grandparent = AddBox(CanvasNode(), "Grandparent", {0, 0, 200, 100});
    // A recorded handler with no touch manager: it writes lines such as "Grandparent down" into
    // the fixture's journal, which is how it is counted below.
    Record<Engine::PointerTest::Pressable>(grandparent);
    ChainRecorder* parentChains = nullptr;
    ChainRecorder* childChains = nullptr;
    TouchManager* parent = AddManager(grandparent, "Parent", {10, 10, 180, 80}, &parentChains);
    TouchManager* child = AddManager(parent->GetNode(), "Child", {20, 20, 160, 60}, &childChains);
    parent->propagateTouchEvent = row.parentPropagates;
    child->propagateTouchEvent = row.childPropagates;
    Frame();
    // The point lies in all three boxes, but the child is the innermost and gets the event first.
    Tap({100, 50});
    EXPECT_EQ(childChains->downs, 1) << row.name;
    EXPECT_EQ(parentChains->downs, row.parentDowns) << row.name;
    EXPECT_EQ(parentChains->ups, row.parentDowns) << row.name;
    int grandparentUps = 0;
    int grandparentDowns = 0;
    for (const std::string& line : journal) {
        // Each comparison adds 1 for an equal line and 0 otherwise.
        grandparentDowns += line == "Grandparent down";
        grandparentUps += line == "Grandparent up";
    }
    EXPECT_EQ(grandparentDowns, row.grandparentDowns) << row.name;
    EXPECT_EQ(grandparentUps, row.grandparentDowns) << row.name;
}

// The parent's flag matters once the child passes the touch on: the second row stops at the
// parent, the third reaches the plain handler.
INSTANTIATE_TEST_SUITE_P(Chains, PropagationTest,
                         testing::Values(Propagation{"no propagation", false, false, 0, 0},
                                         Propagation{"to the parent, which keeps it", true, false, 1, 0},
                                         Propagation{"through the parent", true, true, 1, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace TouchTests
