#pragma once
// The interface layout pass. A rectangle whose layout must be worked out again
// asks for a rebuild; once a frame, after the late updates, the pass calls the
// layout controllers on each such rectangle and below it: SetLayoutHorizontal
// on all of them (parents first), then SetLayoutVertical on all of them.
//   rect->RequestRebuild();              // or LayoutRebuilder::RequestRebuild(*rect)
//   LayoutRebuilder::ForceRebuildImmediate(*rect);  // when the sizes are needed now
#include <vector>

#include "engine/core/TypeInfo.h"

namespace Engine {

class RectTransform;

// A component that places or sizes rectangles (its own or its children's).
class ILayoutController {
    ENGINE_INTERFACE(ILayoutController)
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutRebuilder {
public:
    // Asking again before the pass does nothing more.
    static void RequestRebuild(RectTransform& rect);
    static bool IsRebuildRequested(const RectTransform& rect);
    // Rebuilds every rectangle asked for so far (a rectangle below another one
    // asked for is covered by it). Requests made during the pass wait for the next one.
    static void RebuildRequested();
    static void ForceRebuildImmediate(RectTransform& rect);
    // Forgets every pending request.
    static void Clear();
};

}  // namespace Engine
