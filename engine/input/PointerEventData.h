#pragma once
// What the event system knows about one pointer (the mouse, or one finger),
// handed to every pointer handler. The system keeps one per pointer id across
// frames; code that sends events itself may make its own or borrow the
// system's (EventSystem::GetPointerEventData).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace Engine {

class Node;

struct PointerEventData {
    int pointerId = Input::MOUSE_POINTER_ID;
    MouseButton button = MouseButton::Left;

    // Screen pixels from the bottom-left corner, y up.
    Vector2 position;
    // Movement since the previous frame (zero in the frame the pointer went down).
    Vector2 delta;
    Vector2 pressPosition;

    // The topmost node under the pointer this frame, and the one it went down on.
    Ref<Node> hitNode;
    Ref<Node> pressHitNode;

    // The node that took the press (handles down, else click) and the one hit.
    Ref<Node> pressedNode;
    Ref<Node> rawPressedNode;
    // The node that handles dragging for this press, whether or not a drag began.
    Ref<Node> draggedNode;
    // The deepest node the pointer is over, and it with its ancestors that were told of the entry.
    Ref<Node> enteredNode;
    std::vector<Ref<Node>> hovered;

    // Moved past the drag threshold since going down.
    bool dragging = false;
    // A drag begins only past the threshold; a handler of the potential drag
    // may turn this off for its press (a slider follows the pointer at once).
    bool useDragThreshold = true;
    // Still counts as a click when released over the same node. Cleared when a
    // drag takes over; code may clear it to keep a press from clicking.
    bool eligibleForClick = false;
    // Presses in quick succession on the same node (1 for a single click).
    int clickCount = 0;
    double clickTime = 0;  // real time of the last press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace Engine
