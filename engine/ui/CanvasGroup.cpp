/*
 * Combines the enabled groups on a node and its ancestors into one state. Apply handles a single
 * node, so a traversal can pass the state down as it descends, while StateOf walks the whole path
 * for one node.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/scene/Node.h"

namespace Engine {

void CanvasGroup::DescribeFields(Fields<CanvasGroup>& fields) {
    fields.Add<&CanvasGroup::_alpha>("_alpha")
        .Add<&CanvasGroup::_interactable>("_interactable")
        .Add<&CanvasGroup::_blocksRaycasts>("_blocksRaycasts")
        .Add<&CanvasGroup::_ignoreParentGroups>("_ignoreParentGroups");
}

GroupState GroupState::Apply(GroupState inherited, const Node& node) {
    GroupState state = inherited;
    // Runs for every node the interface draws: visit in place rather than list.
    node.ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
        if (!group->Enabled()) return;
        // The reset comes before this group's own values, which therefore still count: inherited
        // 0.5 and own 0.8 give 0.8.
        if (group->IgnoreParentGroups()) state = GroupState{};
        state.alpha *= Mathf::Clamp01(group->Alpha());
        state.interactable = state.interactable && group->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    });
    return state;
}

GroupState CanvasGroup::StateOf(const Node& node) {
    std::vector<const Node*> path;
    for (const Node* step = &node; step; step = step->Parent()) path.push_back(step);
    GroupState state;
    // Replayed from the root down, since a reset must discard only what lies above it.
    for (auto it = path.rbegin(); it != path.rend(); ++it) state = GroupState::Apply(state, **it);
    return state;
}

}  // namespace Engine
