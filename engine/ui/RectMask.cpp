/*
 * Works out a mask's clip by projecting the rectangle's world corners to the screen and boxing
 * them in; IntersectRects narrows one such box by another.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::optional<Rect> RectMask::ScreenClip(const Camera* camera) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    auto corners = rect->WorldCorners();
    Vector3 first = Camera::WorldToScreen(camera, corners[0]);
    // Seeded from a real corner, since starting at zero would stretch the box to the screen's
    // origin.
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Vector3& corner : corners) {
        Vector3 screen = Camera::WorldToScreen(camera, corner);
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    float minX = std::max(a.xMin(), b.xMin());
    float minY = std::max(a.yMin(), b.yMin());
    float maxX = std::min(a.xMax(), b.xMax());
    float maxY = std::min(a.yMax(), b.yMax());
    // Spans 0..10 and 20..30 would give a width of -10, so it is held at 0.
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

}  // namespace Engine
