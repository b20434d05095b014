/*
 * Copies the guide's child transforms to the node's children in LateUpdate, once per dirty mark.
 * ForceUpdate sets the mark and runs the same pass at once.
 */
#include "framework/display/GuidedChildrenTransform.h"

#include <algorithm>

namespace Framework::Display {

void GuidedChildrenTransform::DescribeFields(Engine::Fields<GuidedChildrenTransform>& fields) {
    fields.Add<&GuidedChildrenTransform::_guide>("_guide");
}

void GuidedChildrenTransform::ForceUpdate() {
    _isDirty = true;
    LateUpdate();
}

void GuidedChildrenTransform::LateUpdate() {
    // While disabled, the mark is kept, so the copy happens in the first late update after
    // enabling.
    if (!_isDirty || !IsActiveAndEnabled()) return;
    if (const Engine::Node* guide = _guide.Get()) {
        Engine::Node* node = GetNode();
        // Surplus children on either side are ignored.
        const size_t count = std::min(node->ChildCount(), guide->ChildCount());
        for (size_t i = 0; i < count; ++i) {
            const Engine::Node* leader = guide->Child(i);
            Engine::Node* follower = node->Child(i);
            follower->SetPosition(leader->Position());
            follower->SetRotation(leader->Rotation());
            follower->SetLocalScale(leader->LocalScale());
        }
    }
    _isDirty = false;
}

}  // namespace Framework::Display
