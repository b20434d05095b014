/*
 * Collects rectangles that need layout and runs the layout controllers in their subtrees.
 * RequestRebuild adds to one shared list, RebuildRequested empties it and passes the outermost
 * rectangles to ForceRebuildImmediate, which can also be called directly without touching the
 * list. Each rebuild gathers its controllers first, then makes a full horizontal pass before the
 * vertical one.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

// A controller with a checked handle, so one destroyed by another during the pass is skipped.
struct Controller {
    Ref<Component> component;
    ILayoutController* controller;
};

// Adds a node's controllers before its children's, which gives the parents-first order. An
// inactive node ends the walk for its whole subtree, while a disabled controller is skipped alone
// and the children are still visited.
void CollectControllers(const Node& node, std::vector<Controller>& controllers) {
    if (!node.ActiveInHierarchy()) return;
    for (ILayoutController* controller : node.GetComponents<ILayoutController>()) {
        auto* component = dynamic_cast<Component*>(controller);
        if (component && component->IsActiveAndEnabled()) controllers.push_back({component, controller});
    }
    for (const auto& child : node.Children()) CollectControllers(*child, controllers);
}

// Counts the node itself, so a root has depth 1 and null has 0.
int Depth(const Node* node) {
    int depth = 0;
    for (; node; node = node->Parent()) ++depth;
    return depth;
}
}  // namespace

void LayoutRebuilder::RequestRebuild(RectTransform& rect) {
    if (!IsRebuildRequested(rect)) Pending().emplace_back(&rect);
}

bool LayoutRebuilder::IsRebuildRequested(const RectTransform& rect) {
    for (const Ref<RectTransform>& pending : Pending()) {
        if (pending.Get() == &rect) return true;
    }
    return false;
}

void LayoutRebuilder::Clear() {
    Pending().clear();
}

void LayoutRebuilder::RebuildRequested() {
    std::vector<Ref<RectTransform>> requests;
    // The list is emptied before any controller runs, so a request made meanwhile goes into the
    // fresh list and does not disturb this loop.
    requests.swap(Pending());
    std::vector<RectTransform*> live;
    for (const Ref<RectTransform>& request : requests) {
        if (RectTransform* rect = request.Get(); rect && rect->GetNode()) live.push_back(rect);
    }
    // Outermost first; one below a rectangle already rebuilt is covered by it.
    std::stable_sort(live.begin(), live.end(), [](const RectTransform* a, const RectTransform* b) {
        // The covered test below looks only at nodes already rebuilt, so ancestors must come
        // before descendants. Equal depths keep their request order.
        return Depth(a->GetNode()) < Depth(b->GetNode());
    });
    std::vector<const Node*> rebuilt;
    for (RectTransform* rect : live) {
        const Node* node = rect->GetNode();
        bool covered = std::any_of(rebuilt.begin(), rebuilt.end(),
                                   [node](const Node* done) { return node->IsChildOf(done); });
        if (covered) continue;
        ForceRebuildImmediate(*rect);
        rebuilt.push_back(node);
    }
}

void LayoutRebuilder::ForceRebuildImmediate(RectTransform& rect) {
    Node* node = rect.GetNode();
    if (!node) return;
    std::vector<Controller> controllers;
    CollectControllers(*node, controllers);
    // Horizontal is finished for the whole subtree first, so a vertical step can rely on final
    // widths.
    for (const Controller& entry : controllers) {
        if (entry.component) entry.controller->SetLayoutHorizontal();
    }
    for (const Controller& entry : controllers) {
        if (entry.component) entry.controller->SetLayoutVertical();
    }
}

}  // namespace Engine
