// The binders that turn a touch manager's chains into view-model actions and
// observables, driven by real pointer events.
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "framework/touch/TouchAnywhereBinder.h"
#include "framework/touch/TouchManagerDoubleClickBinder.h"
#include "framework/touch/TouchManagerDownBinder.h"
#include "framework/touch/TouchManagerHoldBinder.h"
#include "framework/touch/TouchManagerMoveBinder.h"
#include "framework/touch/TouchManagerUpBinder.h"

namespace TouchTests {
namespace {

using Engine::Vector2;
using namespace Framework::Touch;

// A pad at x 20..180, y 10..90 with a touch manager.
class TouchManagerBindersTest : public TouchSceneTest {
protected:
    void SetUp() override {
        TouchSceneTest::SetUp();
        manager = AddManager(CanvasNode(), "Pad", {20, 10, 160, 80});
    }
    template <class B>
    B* AddBinder() {
        // Binders sit on the manager's own node, and the action is set before Start runs the first
        // frames. Tests that need to tell binders apart replace it.
        B* binder = manager->GetNode()->AddComponent<B>();
        binder->_actionObserver = viewModel->Command("_first");
        return binder;
    }
    // Lets the binders start and a second pass (no click right at start-up pairs up).
    void Start() { Frames(10); }

    TouchManager* manager = nullptr;
};

// A gesture and the number of calls expected from each of the three binders. The play member is a
// plain function pointer, so the lambdas in the rows cannot capture and get the fixture as an
// argument.
struct Gesture {
    const char* name;
    int downCalls, upCalls, doubleClickCalls;
    void (*play)(TouchManagerBindersTest&);
};

class GestureTest : public TouchManagerBindersTest, public testing::WithParamInterface<Gesture> {
protected:
    void Play() { GetParam().play(*this); }

public:
    // Public doors to the fixture's protected helpers, which the lambdas in the rows, standing
    // outside the class, could not call.
    void DoTap(Vector2 at) { Tap(at); }
    void DoFrames(int count) { Frames(count); }
    void DoPress(Vector2 at) { MouseDown(at); }
    void DoMove(Vector2 to) { MouseMove(to); }
    void DoRelease(Vector2 at) { MouseUp(at); }
};

// Puts three binders on one manager, each with its own command, so the counters show which part of
// the touch reached which binder.
TEST_P(GestureTest, EachBinderActsOnItsOwnPartOfTheTouch) {
    const Gesture& row = GetParam();
    auto* down = AddBinder<TouchManagerDownBinder>();
    auto* up = AddBinder<TouchManagerUpBinder>();
    auto* doubleClick = AddBinder<TouchManagerDoubleClickBinder>();
    down->_actionObserver = viewModel->Command("_first");
    up->_actionObserver = viewModel->Command("_second");
    // This command adds an entry to the list of changes for each call, so the size of the list
    // serves as the third counter.
    doubleClick->_actionObserver = viewModel->Command("_changed");
    Start();
    Play();
    EXPECT_EQ(viewModel->firstCalls, row.downCalls) << row.name;
    EXPECT_EQ(viewModel->secondCalls, row.upCalls) << row.name;
    EXPECT_EQ(static_cast<int>(viewModel->changes.size()), row.doubleClickCalls) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureTest,
                         testing::Values(Gesture{"a tap", 1, 1, 0,
                                                 [](TouchManagerBindersTest& t) {
                                                     // The cast holds because play is called from
                                                     // GestureTest::Play alone, which passes itself.
                                                     static_cast<GestureTest&>(t).DoTap({60, 50});
                                                 }},
                                         Gesture{"a double tap", 2, 2, 1,
                                                 [](TouchManagerBindersTest& t) {
                                                     auto& g = static_cast<GestureTest&>(t);
                                                     g.DoTap({60, 50});
                                                     // One idle frame puts the releases 0.3 s apart, and
                                                     // they lie 5 units apart, near enough in time and
                                                     // place for a pair. Both taps still count as a down
                                                     // and an up of their own.
                                                     g.DoFrames(1);
                                                     g.DoTap({65, 50});
                                                 }},
                                         Gesture{"a press cancelled outside", 1, 0, 0,
                                                 [](TouchManagerBindersTest& t) {
                                                     auto& g = static_cast<GestureTest&>(t);
                                                     g.DoPress({175, 50});
                                                     // The pad ends at x 180, so 199 is outside it and 24
                                                     // units from the down point. That cancels the touch,
                                                     // and the release that follows gives no up.
                                                     g.DoMove({199, 50});
                                                     g.DoRelease({199, 50});
                                                 }}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TouchManagerBindersTest, ADisabledBinderDoesNotAct) {
    AddBinder<TouchManagerUpBinder>()->SetEnabled(false);
    Start();
    Tap({60, 50});
    EXPECT_EQ(viewModel->firstCalls, 0);
}

// Follows the percentage frame by frame through a hold of 0.5 s, past its end and through the
// release.
TEST_F(TouchManagerBindersTest, TheHoldBinderFillsItsPercentFiresOnceAndEmptiesOnRelease) {
    auto* hold = AddBinder<TouchManagerHoldBinder>();
    hold->_holdTime = 0.5f;
    int triggers = 0;
    // The trigger is found by its name among the binder's observables; a missing or differently
    // typed entry must not get past the assert below.
    auto* trigger =
        dynamic_cast<Framework::Mvvm::ObservableTrigger*>(hold->Observables()->at("_holdTrigger").get());
    ASSERT_NE(trigger, nullptr);
    // Counts true values only, so a trigger that falls back to false is not taken for a second
    // firing. The connection is kept in a local so that it lasts through the test.
    auto connection = trigger->Connect(
        Engine::Delegate<void(const bool&)>([&triggers](const bool& fired) { triggers += fired ? 1 : 0; }));
    Start();
    // The binder does not time the event itself but hands its hold time to the manager when it
    // starts.
    EXPECT_FLOAT_EQ(manager->triggerHoldEventAfterSeconds, 0.5f);
    MouseDown({60, 50});
    Frame();
    // The press frame counts too: two frames are 0.2 s of 0.5, or 0.4. Two more frames make 0.4 s,
    // or 0.8, still without the action.
    EXPECT_NEAR(hold->HoldPercent(), 0.4f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(hold->HoldPercent(), 0.8f, 1e-5f);
    EXPECT_EQ(viewModel->firstCalls, 0);
    // This brings the hold to 0.7 s, past its end: the percentage stops at 1, and action and
    // trigger have each run once.
    Frames(3);
    EXPECT_FLOAT_EQ(hold->HoldPercent(), 1);
    EXPECT_EQ(viewModel->firstCalls, 1);
    EXPECT_EQ(triggers, 1);
    MouseUp({60, 50});
    Frame();
    EXPECT_EQ(hold->HoldPercent(), 0);
    // Letting go empties the percentage but does not run the action again.
    EXPECT_EQ(viewModel->firstCalls, 1);
}

TEST_F(TouchManagerBindersTest, TheMoveBinderCarriesItsNodeWithTheFinger) {
    auto* move = AddBinder<TouchManagerMoveBinder>();
    move->_movePosition = true;
    Start();
    Engine::Vector3 start = manager->GetNode()->Position();
    MouseDown({60, 50});
    MouseMove({65, 50});  // the first move reports no movement
    MouseMove({75, 44});
    MouseMove({80, 44});
    Engine::Vector3 moved = manager->GetNode()->Position() - start;
    // The steps reported are (0, 0), (10, -6) and (5, 0), which add up to (15, -6). The 5 units of
    // the first move are left out, so the node trails the finger by that much instead of jumping
    // when the move begins.
    EXPECT_FLOAT_EQ(moved.x, 15);
    EXPECT_FLOAT_EQ(moved.y, -6);
    // The action runs for each of the three moves, including the first one with its zero step.
    EXPECT_EQ(viewModel->firstCalls, 3);
}

TEST_F(TouchManagerBindersTest, TouchAnywhereIsPressedWhileAnythingPresses) {
    // Sits on a node of its own, away from the pad and its manager, since it watches the input as
    // a whole.
    auto* anywhere = scene.CreateNode("Anywhere")->AddComponent<TouchAnywhereBinder>();
    Start();
    EXPECT_FALSE(anywhere->IsPressed());
    MouseDown({5, 5});  // over nothing
    EXPECT_TRUE(anywhere->IsPressed());
    MouseUp({5, 5});
    EXPECT_FALSE(anywhere->IsPressed());
    // A finger counts as the mouse does; two frames are allowed after its release for the touch to
    // go.
    pointer.PressFinger(7, {5, 5});
    Frame();
    EXPECT_TRUE(anywhere->IsPressed());
    pointer.ReleaseFinger(7, {5, 5});
    Frames(2);
    EXPECT_FALSE(anywhere->IsPressed());
    // The module's own flag is enough for a press, although no pointer is down any more.
    module->SetPointerDown(true);
    Frame();
    EXPECT_TRUE(anywhere->IsPressed());
}

}  // namespace
}  // namespace TouchTests
