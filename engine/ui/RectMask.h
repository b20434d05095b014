#pragma once
// Clips its node's subtree to the node's rectangle: nothing below it draws or
// takes the pointer outside the rectangle. The clip is the screen-aligned box
// around the rectangle's corners (interface rectangles are not rotated in practice).
//   viewport->AddComponent<RectMask>();
#include <optional>

#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera;

class RectMask : public Component {
    ENGINE_TYPE(RectMask, Component)

public:
    // The clip in screen pixels for the given camera (see Camera); none when
    // the node has no rectangle.
    std::optional<Rect> ScreenClip(const Camera* camera) const;
};

// The overlap of two rectangles (zero size when they do not meet).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace Engine
