/*
 * Builds a chain of three nodes for each table row, puts a CanvasGroup on those the row marks as
 * present, and checks the combined state at the bottom node. Alphas multiply along the chain, and
 * a flag switched off by one group stays off below it. A group that ignores its parents cuts off
 * what lies above, and a disabled group takes no part.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {
namespace {

// Rows fill these fields by position, so their order is part of the table: {true, 0.5f} is a group
// at half alpha with the rest at its defaults, and {} is a node without a group.
struct GroupSpec {
    bool present = false;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

struct GroupCase {
    const char* name;
    GroupSpec top, middle, bottom;
    GroupState expected;  // of the bottom node
};

class CanvasGroupStateTest : public testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupStateTest, GroupsAboveANodeCombine) {
    const GroupCase& c = GetParam();
    Scene scene;
    Node* top = scene.CreateNode("Top");
    Node* middle = top->CreateChild("Middle");
    Node* bottom = middle->CreateChild("Bottom");
    for (auto [node, layout] :
         {std::pair{top, c.top}, std::pair{middle, c.middle}, std::pair{bottom, c.bottom}}) {
        if (!layout.present) continue;
        auto* group = node->AddComponent<CanvasGroup>();
        group->SetAlpha(layout.alpha);
        group->SetInteractable(layout.interactable);
        group->SetBlocksRaycasts(layout.blocksRaycasts);
        group->SetIgnoreParentGroups(layout.ignoreParentGroups);
        group->SetEnabled(layout.enabled);
    }
    GroupState state = CanvasGroup::StateOf(*bottom);
    EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha);
    EXPECT_EQ(state.interactable, c.expected.interactable);
    EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
}

// Down the tree 0.5 * 0.5 * 0.8 gives 0.2. Where the middle group ignores its parents, the top's
// 0.5 and its switched-off input drop out, leaving 0.5 * 0.5 = 0.25. The disabled group would hide
// everything with its alpha of 0, yet the top's 0.5 comes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupStateTest,
    testing::Values(
        GroupCase{"NoGroups", {}, {}, {}, {1, true, true}},
        GroupCase{"AlphasMultiplyDownTheTree", {true, 0.5f}, {true, 0.5f}, {true, 0.8f}, {0.2f, true, true}},
        GroupCase{
            "AnyGroupAboveTurnsInputOff", {true, 1, false}, {}, {true, 1, true, true}, {1, false, true}},
        GroupCase{"AnyGroupAboveLetsThePointerThrough", {}, {true, 1, true, false}, {}, {1, true, false}},
        GroupCase{"IgnoringParentGroupsStartsAfresh",
                  {true, 0.5f, false, false},
                  {true, 0.5f, true, true, true},
                  {true, 0.5f},
                  {0.25f, true, true}},
        GroupCase{"ADisabledGroupCountsForNothing",
                  {true, 0.5f},
                  {true, 0, false, false, false, false},
                  {},
                  {0.5f, true, true}},
        GroupCase{"AlphaIsClamped", {true, 3}, {}, {}, {1, true, true}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
