/*
 * Checks when layout controllers are called and in what order. Small components append their calls
 * to one shared log, the fixture hangs Inner under Outer with a recording controller on both, and
 * the tests request rebuilds, run the pass and compare the log. The log and the pending requests
 * are static state that outlives a test, so SetUp empties both before it builds the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using UiTest::AddRect;

std::vector<std::string> calls;

class RecordingLayout : public Component, public ILayoutController {
    ENGINE_TYPE(RecordingLayout, Component, ILayoutController)
public:
    void SetLayoutHorizontal() override {
        calls.push_back(GetNode()->Name() + ".H");
        // Requests again in the middle of the pass, from the horizontal step, while this
        // controller's vertical call is still to come.
        if (requestAgain) GetComponent<RectTransform>()->RequestRebuild();
    }
    void SetLayoutVertical() override { calls.push_back(GetNode()->Name() + ".V"); }
    bool requestAgain = false;
};

// Asks for a rebuild from its late update, as a list that changed would.
class LateRequester : public Component {
    ENGINE_TYPE(LateRequester, Component)
protected:
    void LateUpdate() override {
        calls.push_back("LateUpdate");
        GetComponent<RectTransform>()->RequestRebuild();
    }
};

class LayoutRebuilderTest : public UiTest::UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        calls.clear();
        LayoutRebuilder::Clear();
        outer = AddRect(CanvasNode(), "Outer", {});
        outer->GetNode()->AddComponent<RecordingLayout>();
        inner = AddRect(outer->GetNode(), "Inner", {});
        inner->GetNode()->AddComponent<RecordingLayout>();
    }

    RectTransform* outer = nullptr;
    RectTransform* inner = nullptr;
};

TEST_F(LayoutRebuilderTest, HorizontalForAllThenVerticalForAllParentsFirst) {
    outer->RequestRebuild();
    EXPECT_TRUE(LayoutRebuilder::IsRebuildRequested(*outer));
    EXPECT_TRUE(calls.empty()) << "nothing happens before the pass";
    LayoutRebuilder::RebuildRequested();
    EXPECT_EQ(calls, (std::vector<std::string>{"Outer.H", "Inner.H", "Outer.V", "Inner.V"}));
    EXPECT_FALSE(LayoutRebuilder::IsRebuildRequested(*outer));
}

TEST_F(LayoutRebuilderTest, ARequestInsideAnotherIsCoveredByIt) {
    // The inner request is made first, so the result can't depend on the parent having asked
    // earlier. Three requests still give one call per controller and axis.
    inner->RequestRebuild();
    outer->RequestRebuild();
    outer->RequestRebuild();
    LayoutRebuilder::RebuildRequested();
    EXPECT_EQ(calls, (std::vector<std::string>{"Outer.H", "Inner.H", "Outer.V", "Inner.V"}));
}

TEST_F(LayoutRebuilderTest, InactiveNodesAndDisabledControllersAreLeftOut) {
    // Disabling Outer's controller silences only that controller; the pass still goes down to
    // Inner.
    outer->GetComponent<RecordingLayout>()->SetEnabled(false);
    AddRect(outer->GetNode(), "Hidden", {})->GetNode()->AddComponent<RecordingLayout>();
    outer->GetNode()->Find("Hidden")->SetActive(false);
    outer->RequestRebuild();
    LayoutRebuilder::RebuildRequested();
    EXPECT_EQ(calls, (std::vector<std::string>{"Inner.H", "Inner.V"}));
}

TEST_F(LayoutRebuilderTest, RequestsMadeDuringThePassWaitForTheNextOne) {
    inner->GetComponent<RecordingLayout>()->requestAgain = true;
    inner->RequestRebuild();
    LayoutRebuilder::RebuildRequested();
    EXPECT_EQ(calls, (std::vector<std::string>{"Inner.H", "Inner.V"}));
    // The request made in the pass is kept, neither run at once as a second Inner.H nor dropped.
    EXPECT_TRUE(LayoutRebuilder::IsRebuildRequested(*inner));
}

TEST_F(LayoutRebuilderTest, ADestroyedRectangleIsForgotten) {
    inner->RequestRebuild();
    // The request is still pending when its rectangle goes, and inner dangles from here on.
    scene.DestroyImmediate(inner->GetNode());
    LayoutRebuilder::RebuildRequested();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LayoutRebuilderTest, TheFramesLayoutPassComesAfterLateUpdate) {
    inner->GetNode()->AddComponent<LateRequester>();
    // A layout pass placed before the late updates would leave only "LateUpdate" in the log after
    // one frame.
    scene.AddSystem(FramePhase::Layout, [this] { UiSystem::Layout(scene); });
    scene.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"LateUpdate", "Inner.H", "Inner.V"}));
}

}  // namespace
}  // namespace Engine
