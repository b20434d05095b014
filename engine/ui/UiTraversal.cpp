/*
 * Finds the canvases that draw on their own, sorts them and walks each one's nodes depth first,
 * handing every enabled graphic to the visitor with the group, clip and camera that apply there.
 * WalkNode stops at nested canvases that DrawRoots lists separately, so their graphics are not
 * visited twice.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
// Mirrors the test in DrawRoots: a nested canvas that is disabled or does not override sorting
// starts nothing, and its graphics are walked with the canvas above.
bool StartsOwnCanvas(const Node& node) {
    bool starts = false;
    node.ForEachComponent<Canvas>(
        [&](const Canvas* canvas) { starts = starts || (canvas->Enabled() && canvas->OverrideSorting()); });
    return starts;
}

void ApplyMasks(const Node& node, UiVisitState& state) {
    node.ForEachComponent<RectMask>([&](const RectMask* mask) {
        if (!mask->Enabled()) return;
        std::optional<Rect> clip = mask->ScreenClip(state.camera);
        if (!clip) return;
        // Nested masks narrow each other: (0, 0, 100, 100) and (50, 50, 100, 100) leave (50, 50,
        // 50, 50).
        state.clip = state.clipped ? IntersectRects(state.clip, *clip) : *clip;
        state.clipped = true;
    });
}

// What the groups and masks above a nested canvas give it.
UiVisitState InheritedState(const Canvas& canvas) {
    UiVisitState state;
    // Needed before the loop, since ApplyMasks converts masks to screen pixels with this camera.
    state.camera = canvas.RootCanvas()->EventCamera();
    std::vector<const Node*> above;
    for (const Node* node = canvas.GetNode()->Parent(); node; node = node->Parent()) above.push_back(node);
    // Parents were gathered from the bottom up; going backwards applies groups from the outermost
    // inwards, as WalkNode does.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        state.group = GroupState::Apply(state.group, **it);
        ApplyMasks(**it, state);
    }
    return state;
}

// The state is taken by value, so what a node adds reaches its children but not its siblings.
void WalkNode(Node& node, UiVisitState state, UiVisitor& visitor, const Node* drawRoot) {
    if (!node.ActiveInHierarchy()) return;
    if (&node != drawRoot && StartsOwnCanvas(node)) return;
    state.group = GroupState::Apply(state.group, node);
    ApplyMasks(node, state);
    node.ForEachComponent<Graphic>([&](Graphic* graphic) {
        if (graphic->IsActiveAndEnabled()) visitor.Visit(*graphic, state);
    });
    // By index: a visitor may not add children, but one that does must not break the walk.
    for (size_t i = 0; i < node.ChildCount(); ++i) WalkNode(*node.Children()[i], state, visitor, drawRoot);
}
}  // namespace

std::vector<Canvas*> UiTraversal::DrawRoots(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindAll<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && (canvas->IsRootCanvas() || canvas->OverrideSorting())) {
            roots.push_back(canvas);
        }
    }
    // A stable sort keeps canvases of equal order as FindAll returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiTraversal::Walk(Scene& scene, UiVisitor& visitor) {
    for (Canvas* canvas : DrawRoots(scene)) {
        UiVisitState state = canvas->IsRootCanvas() ? UiVisitState{} : InheritedState(*canvas);
        state.camera = canvas->RootCanvas()->EventCamera();
        WalkNode(*canvas->GetNode(), state, visitor, canvas->GetNode());
    }
}

}  // namespace Engine
