/*
 * Checks when a routine resumes from each kind of wait and what ends it. A routine starts on a
 * component through StartRoutine, runs to its first wait inside that call, and is then resumed by
 * scene.Frame(), 0.1 s at a time. Routines that leave marks write to a journal or counter held by
 * reference, which must outlive them. Handles tell from outside whether a routine is still
 * running.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace {

using namespace Engine;
using namespace SceneTest;

// Overrides no hook; it is there to own routines.
class Host : public Component {
    ENGINE_TYPE(Host, Component)
};

class RoutineTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        node = scene.CreateNode("Host");
        host = node->AddComponent<Host>();
    }
    Scene scene;
    Node* node = nullptr;
    Host* host = nullptr;
    Journal journal;
};

Routine Steps(Journal& journal) {
    journal.push_back("begin");
    co_await NextFrame{};
    journal.push_back("next frame");
    co_await EndOfFrame{};
    journal.push_back("end of frame");
    co_await Seconds{0.25f};
    journal.push_back("after seconds");
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenResumesAtEachWaitPoint) {
    RoutineHandle handle = host->StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (Journal{"begin"}));
    EXPECT_TRUE(handle.IsRunning());
    scene.Frame();  // t=0.1: next frame, then end of frame in the same frame
    EXPECT_EQ(journal, (Journal{"begin", "next frame", "end of frame"}));
    scene.Frame();  // t=0.2
    scene.Frame();  // t=0.3: 0.2 s since the wait began
    EXPECT_EQ(journal.size(), 3u);
    // The wait began at t=0.1 and is due at 0.35, so 0.4 is the first frame past it.
    scene.Frame();  // t=0.4
    EXPECT_EQ(journal.back(), "after seconds");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine WaitSeconds(Journal& journal, float seconds) {
    co_await Seconds{seconds};
    journal.push_back("done");
}

TEST_F(RoutineTest, ScaledSecondsStandStillAtTimeScaleZeroButNextFrameDoesNot) {
    Time::SetTimeScale(0);
    // Shorter than one 0.1 step, so a running clock would finish it in the first frame.
    host->StartRoutine(WaitSeconds(journal, 0.05f));
    int frames = 0;
    // The lambda's captures live in the closure and not in the coroutine, so it is kept in a named
    // variable that outlasts the frames below.
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    };
    host->StartRoutine(counter());
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(frames, 5);
    Time::SetTimeScale(1);
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"done"}));
}

TEST_F(RoutineTest, UntilIsCheckedEachFrameAndNotAtOnce) {
    // True from the start, so what holds the routine back is the wait itself and not the
    // condition.
    bool ready = true;
    int checks = 0;
    auto waiter = [&]() -> Routine {
        co_await Until{[&] {
            ++checks;
            return ready;
        }};
        journal.push_back("ready");
    };
    host->StartRoutine(waiter());
    EXPECT_EQ(checks, 0);
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"ready"}));
}

TEST_F(RoutineTest, StoppingByHandleDestroyingTheHostOrDeactivatingItsNodeEndsRoutines) {
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0;
    auto forever = [&]() -> Routine {
        // Constructed before the first wait, so it exists as soon as StartRoutine returns, and its
        // destructor marks the release of the coroutine.
        Probe probe{&destroyed};
        for (;;) co_await NextFrame{};
    };
    RoutineHandle byHandle = host->StartRoutine(forever());
    host->StopRoutine(byHandle);
    EXPECT_FALSE(byHandle.IsRunning());
    EXPECT_EQ(destroyed, 1) << "a stopped routine's locals are released";

    RoutineHandle byDeactivation = host->StartRoutine(forever());
    node->SetActive(false);
    EXPECT_FALSE(byDeactivation.IsRunning());
    // Activated again so that the host can run the third routine.
    node->SetActive(true);

    RoutineHandle byDestroy = host->StartRoutine(forever());
    scene.DestroyImmediate(host);
    EXPECT_FALSE(byDestroy.IsRunning());
    scene.Frame();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayWaitForAnother) {
    RoutineHandle inner = host->StartRoutine(WaitSeconds(journal, 0.15f));
    auto outer = [&]() -> Routine {
        co_await WaitFor{inner};
        journal.push_back("outer");
    };
    host->StartRoutine(outer());
    // The inner wait of 0.15 s ends in the second frame, at t=0.2, and the outer routine can go on
    // after that; four frames leave room for both.
    for (int i = 0; i < 4; ++i) scene.Frame();
    EXPECT_EQ(journal, (Journal{"done", "outer"}));
}

}  // namespace

namespace {

Engine::Routine Immediate(int& runs) {
    ++runs;
    co_return;
}

TEST(RoutineStartTest, ARoutineThatEndsBeforeItsFirstWaitLeavesNothingBehind) {
    // This test uses plain TEST without the fixture, so it resets the clock itself.
    Engine::Time::Reset();
    Engine::Scene scene;
    auto* host = scene.CreateNode("Host")->AddComponent<Host>();
    int runs = 0;
    Engine::RoutineHandle handle = host->StartRoutine(Immediate(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine Forever() {
    for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, AnEndedRoutinesHandleIsNotMistakenForTheRoutineInItsSlot) {
    RoutineHandle first = host->StartRoutine(Forever());
    host->StopRoutine(first);
    RoutineHandle second = host->StartRoutine(Forever());  // may take the freed slot
    // The handles must differ even when both name the same slot, or stopping the first again would
    // end the second.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    host->StopRoutine(first);  // names nothing now: the new routine goes on
    EXPECT_TRUE(second.IsRunning());
    scene.Frame();
    EXPECT_TRUE(second.IsRunning());
    host->StopRoutine(second);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(RoutineHandle{}.IsRunning());
}

}  // namespace
