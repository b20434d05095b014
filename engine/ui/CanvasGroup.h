#pragma once
// Settings shared by an interface subtree: an alpha that multiplies every
// graphic below (alphas of nested groups multiply too), whether its controls
// take input, and whether its graphics stop the pointer. A group that ignores
// parent groups starts afresh, whatever the groups above it say.
//   node->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
//   GroupState state = CanvasGroup::StateOf(*button);  // what applies to a node
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Node;

// What the enabled groups on a node and above it make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Applies the enabled groups on `node` (in component order) to a state
    // inherited from above.
    static GroupState Apply(GroupState inherited, const Node& node);
};

class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup, Component)

public:
    static void DescribeFields(Fields<CanvasGroup>& fields);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The state of `node` from the enabled groups on it and above it.
    static GroupState StateOf(const Node& node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
