#pragma once
// One hit under a screen point, as a raycaster hands it to the event system:
// the node hit, the graphic hit on it (an interface graphic; input only passes
// it on), the point asked about and the graphic's place in drawing order.
// Raycasters live above input (the interface's in engine/ui) and are handed
// to EventSystem as a function, so input knows no raycaster.
#include "engine/core/Math.h"

namespace Engine {

class Graphic;
class Node;

struct RaycastResult {
    Node* node;
    Graphic* graphic;
    Vector2 screenPosition;  // the point asked about, in screen pixels
    int order;               // the graphic's place in drawing order (0 = drawn first)
};

}  // namespace Engine
