// The frame loop: the order of its steps over one whole frame, and which
// components it visits for Update and LateUpdate.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"

namespace {

using namespace Engine;
using namespace SceneTest;

// Notes when its memory is released, which is later than OnDestroy.
class Released : public Component {
    ENGINE_TYPE(Released, Component)
public:
    Journal* _journal = nullptr;
    ~Released() override {
        if (_journal) _journal->push_back("released");
    }
};

// Adds to the shared clock setup a way to register systems that leave marks in the same journal as
// the hooks, so one comparison covers systems, hooks and routines.
class SceneFrameTest : public ::testing::Test, public SceneFixture {
protected:
    // Writes marks such as Input 1, the name and the frame count. The stored function captures
    // this, which stays valid because the scene is a member of the same fixture.
    void AddSystem(FramePhase phase, const std::string& name) {
        // The clock is read from the systems: a clock that moved after them shows the previous frame.
        scene.AddSystem(phase,
                        [this, name] { journal.push_back(name + " " + std::to_string(Time::FrameCount())); });
    }

    // Declared before the scene and so destroyed after it: a Released component freed along with
    // the scene still has a journal to write to.
    Journal journal;
    Scene scene;
};

Routine WaitNextFrame(Journal& journal) {
    co_await NextFrame{};
    journal.push_back("routine.NextFrame");
}
Routine WaitSeconds(Journal& journal) {
    // Half a step, so it is due in the first frame.
    co_await Seconds{0.05f};
    journal.push_back("routine.Seconds");
}
Routine WaitUntil(Journal& journal) {
    // The condition holds at once, so the routine resumes at its first check.
    co_await Until{[] { return true; }};
    journal.push_back("routine.Until");
}
Routine WaitEndOfFrame(Journal& journal) {
    co_await EndOfFrame{};
    journal.push_back("routine.EndOfFrame");
}

TEST_F(SceneFrameTest, OneFrameRunsEveryStepInItsDocumentedOrder) {
    // Registered out of order on purpose: the phase decides when a system runs.
    AddSystem(FramePhase::FrameEnd, "FrameEnd");
    AddSystem(FramePhase::Render, "Render");
    AddSystem(FramePhase::Layout, "Layout");
    AddSystem(FramePhase::Animation, "Animation");
    AddSystem(FramePhase::Input, "Input");

    Node* node = scene.CreateNode("Probe");
    auto* probe = node->AddComponent<Recorder>(&journal, "probe");
    // Started first yet expected last among the routines: the kind of wait decides the place in
    // the frame, while the other three resume in the order they were started.
    probe->StartRoutine(WaitEndOfFrame(journal));
    probe->StartRoutine(WaitNextFrame(journal));
    probe->StartRoutine(WaitSeconds(journal));
    probe->StartRoutine(WaitUntil(journal));
    auto* doomed = scene.CreateNode("Doomed")->AddComponent<Recorder>(&journal, "doomed");
    // Mutes Update and LateUpdate, which a doomed component still receives in its last frame.
    doomed->_recordUpdates = false;
    // This destroy is deferred, so Doomed still starts in the coming frame and goes at its end.
    scene.Destroy(doomed->GetNode());
    auto* released = scene.CreateNode("Released")->AddComponent<Released>();
    released->_journal = &journal;
    scene.Destroy(released);
    // Drops the Awake and OnEnable marks made while the components were added.
    journal.clear();

    scene.Frame();

    // The count already reads 1 at Input, so the clock moves before the first system. Destruction
    // runs after the end-of-frame routines, memory is released after OnDestroy, and FrameEnd
    // systems see both done.
    EXPECT_EQ(journal, (Journal{
                           "Input 1",
                           "probe.Start",
                           "doomed.Start",
                           "probe.Update",
                           "routine.NextFrame",
                           "routine.Seconds",
                           "routine.Until",
                           "Animation 1",
                           "probe.LateUpdate",
                           "Layout 1",
                           "Render 1",
                           "routine.EndOfFrame",
                           "doomed.OnDisable",
                           "doomed.OnDestroy",
                           "released",
                           "FrameEnd 1",
                       }));
}

// Overrides only LateUpdate.
class LateOnly : public Component {
    ENGINE_TYPE(LateOnly, Component)
public:
    int _lateUpdates = 0;

private:
    // Private access does not stop the call, which is made through the base class.
    void LateUpdate() override { ++_lateUpdates; }
};

// Overrides neither: the scene must not visit it. Its Start counts, so the
// test can tell it was live in the scene all along.
class Passive : public Component {
    ENGINE_TYPE(Passive, Component)
public:
    int _starts = 0;

protected:
    void Start() override { ++_starts; }
};

// Inherits its Update from a class that overrides it.
class InheritsUpdate : public Recorder {
    ENGINE_TYPE(InheritsUpdate, Recorder)
public:
    using Recorder::Recorder;
};

// Overrides Update without declaring its own type, so its type reads as Passive's.
class Undeclared : public Passive {
public:
    int _updates = 0;

protected:
    void Update() override { ++_updates; }
};

// Its static type is Passive's, which reports no frame hooks, so the Update call shows that the
// scene does not go by that report alone.
TEST_F(SceneFrameTest, ASubclassWithoutItsOwnTypeIsStillUpdated) {
    auto* undeclared = scene.CreateNode("Node")->AddComponent<Undeclared>();
    scene.Frame();
    EXPECT_EQ(undeclared->_updates, 1);
}

// Inherited overrides count, as InheritsUpdate shows, while Passive's Start is no frame hook and
// leaves the flags empty.
TEST_F(SceneFrameTest, TypesReportTheFrameHooksTheirClassesOverride) {
    struct Case {
        const TypeInfo& type;
        uint8_t hooks;
    };
    const Case cases[] = {
        {Component::StaticType(), FRAME_HOOKS_NONE},
        {Passive::StaticType(), FRAME_HOOKS_NONE},
        {LateOnly::StaticType(), FRAME_HOOK_LATE_UPDATE},
        {Recorder::StaticType(), FRAME_HOOK_UPDATE | FRAME_HOOK_LATE_UPDATE},
        {InheritsUpdate::StaticType(), FRAME_HOOK_UPDATE | FRAME_HOOK_LATE_UPDATE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.GetFrameHooks(), c.hooks) << c.type.Name();
}

TEST_F(SceneFrameTest, OnlyClassesThatOverrideAFrameHookAreCalledForIt) {
    Node* node = scene.CreateNode("Node");
    auto* late = node->AddComponent<LateOnly>();
    auto* passive = node->AddComponent<Passive>();
    node->AddComponent<InheritsUpdate>(&journal, "inherits");
    scene.Frame();
    scene.Frame();

    EXPECT_EQ(late->_lateUpdates, 2);
    EXPECT_EQ(passive->_starts, 1);
    // Two frames: the wake and start hooks appear once, the update pair twice.
    EXPECT_EQ(journal, (Journal{"inherits.Awake", "inherits.OnEnable", "inherits.Start", "inherits.Update",
                                "inherits.LateUpdate", "inherits.Update", "inherits.LateUpdate"}));
    EXPECT_EQ(scene.UpdateCount(), 1u) << "the passive and late-only components are not in the Update list";
    EXPECT_EQ(scene.LateUpdateCount(), 2u);
}

TEST_F(SceneFrameTest, AComponentEnabledMidRunJoinsTheFrameHooksAndLeavesThemWhenDisabled) {
    Node* node = scene.CreateNode("Node");
    auto* late = node->AddComponent<LateOnly>();
    // Disabled before a frame has run, so it must not be in the LateUpdate list after the first
    // one.
    late->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(late->_lateUpdates, 0);
    EXPECT_EQ(scene.LateUpdateCount(), 0u);

    late->SetEnabled(true);
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(late->_lateUpdates, 2);

    late->SetEnabled(false);
    scene.Frame();
    EXPECT_EQ(late->_lateUpdates, 2);
    EXPECT_EQ(scene.LateUpdateCount(), 0u);
}

TEST_F(SceneFrameTest, ManyComponentsLeavingKeepTheRestUpdatingInEnableOrder) {
    // Enough leave to make the scene compact its lists between frames.
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 200; ++i) {
        recorders.push_back(scene.CreateNode("N")->AddComponent<Recorder>(&journal, std::to_string(i)));
        // Four of them record, numbers 0, 50, 100 and 150; the other 196 update silently and are
        // then disabled.
        recorders.back()->_recordUpdates = i % 50 == 0;
    }
    scene.Frame();
    for (int i = 0; i < 200; ++i) {
        if (i % 50 != 0) recorders[static_cast<size_t>(i)]->SetEnabled(false);
    }
    scene.Frame();
    // Enabling it again puts it at the back, so the order becomes 50, 100, 150, 0.
    recorders[0]->SetEnabled(false);
    recorders[0]->SetEnabled(true);
    journal.clear();
    scene.Frame();
    EXPECT_EQ(journal, (Journal{"50.Update", "100.Update", "150.Update", "0.Update", "50.LateUpdate",
                                "100.LateUpdate", "150.LateUpdate", "0.LateUpdate"}));
    // 200 - 196 = 4: the component that left and came back is counted once.
    EXPECT_EQ(scene.UpdateCount(), 4u);
}

}  // namespace
