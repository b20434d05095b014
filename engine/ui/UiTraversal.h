#pragma once
// Walks the interface in drawing order: canvases by sorting order (then tree
// order), inside each depth first with siblings in order, each active node's
// enabled graphics in component order. Drawing and raycasting both walk it, so
// what is drawn on top is what the pointer finds first.
//   struct Counter : UiVisitor { int n = 0; void Visit(Graphic&, const UiVisitState&) override { ++n; } };
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class Scene;

// What applies to a graphic where the walk meets it.
struct UiVisitState {
    GroupState group;
    bool clipped = false;            // inside a RectMask
    Rect clip;                       // screen pixels; only when clipped
    const Camera* camera = nullptr;  // null: world units are screen pixels
};

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void Visit(Graphic& graphic, const UiVisitState& state) = 0;
};

class UiTraversal {
public:
    // The canvases drawn as canvases of their own, in drawing order: root
    // canvases and nested ones that override sorting.
    static std::vector<Canvas*> DrawRoots(Scene& scene);
    static void Walk(Scene& scene, UiVisitor& visitor);
};

}  // namespace Engine
