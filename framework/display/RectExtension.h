#pragma once
// Authoring aids on interface rectangles (snap the anchors or the pivot to a
// side, freeze the current size) and small helpers on plain rectangles (edges,
// corners, union) and their world-space boxes:
//   RectExtension::Anchor(*rect, XAnchorArgs::STRETCH, YAnchorArgs::TOP);
//   Engine::Rect area = RectExtension::Union(RectExtension::GetWorldPositionedRect(*a), other);
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace Engine {
class RectTransform;
}

namespace Framework::Display {

// Where both anchors of an axis go: a side or the middle, both ends apart
// (stretch), or nowhere (NA leaves the axis alone).
enum class XAnchorArgs : int32_t { NA = 0, LEFT = 1, MIDDLE = 2, RIGHT = 3, STRETCH = 4 };
enum class YAnchorArgs : int32_t { NA = 0, TOP = 1, MIDDLE = 2, BOTTOM = 3, STRETCH = 4 };
enum class XPivotArgs : int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };
enum class YPivotArgs : int32_t { TOP = 0, MIDDLE = 1, BOTTOM = 2 };

class RectExtension {
public:
    RectExtension() = delete;

    // Per axis, x first: a side or the middle puts both anchors there and keeps
    // the current width or height as the size delta; STRETCH spans the parent
    // (anchors 0 and 1, size delta 0 on that axis).
    static void Anchor(Engine::RectTransform& rect, XAnchorArgs x, YAnchorArgs y);
    static void Pivot(Engine::RectTransform& rect, XPivotArgs x, YPivotArgs y);
    static void PivotX(Engine::RectTransform& rect, XPivotArgs x);
    static void PivotY(Engine::RectTransform& rect, YPivotArgs y);
    // Makes the size delta the current width and height.
    static void SetSizeDelta(Engine::RectTransform& rect);

    // The raw edge offsets: lower-left x and y, upper-right x and y.
    static float GetLeft(const Engine::RectTransform& rect);
    static float GetBottom(const Engine::RectTransform& rect);
    static float GetRight(const Engine::RectTransform& rect);
    static float GetTop(const Engine::RectTransform& rect);
    // Lower-left offset x = value; upper-right offset y = value.
    static void SetLeftRight(Engine::RectTransform& rect, float value);
    static void SetTopBottom(Engine::RectTransform& rect, float value);

    // The rectangle's width and height (plus `extraSpace`) placed in world
    // space at the node's world position by its pivot; rotation and scale are
    // not applied.
    static Engine::Rect ToWorldRect(const Engine::RectTransform& rect, Engine::Vector2 extraSpace = {});
    // As above, moved up by its height minus the viewport's height, so a
    // content taller than its viewport is measured from the viewport's top.
    static Engine::Rect ToWorldRect(const Engine::RectTransform& rect, const Engine::RectTransform& viewport);
    // The axis-aligned world box around the rectangle's four world corners.
    static Engine::Rect GetWorldPositionedRect(const Engine::RectTransform& rect);

    // Edges and corners of a plain rectangle, y up.
    static float Left(const Engine::Rect& rect) { return rect.xMin(); }
    static float Right(const Engine::Rect& rect) { return rect.xMax(); }
    static float Bottom(const Engine::Rect& rect) { return rect.yMin(); }
    static float Top(const Engine::Rect& rect) { return rect.yMax(); }
    static Engine::Vector2 BottomLeft(const Engine::Rect& rect) { return {rect.xMin(), rect.yMin()}; }
    static Engine::Vector2 BottomRight(const Engine::Rect& rect) { return {rect.xMax(), rect.yMin()}; }
    static Engine::Vector2 TopLeft(const Engine::Rect& rect) { return {rect.xMin(), rect.yMax()}; }
    static Engine::Vector2 TopRight(const Engine::Rect& rect) { return {rect.xMax(), rect.yMax()}; }
    // The smallest rectangle holding both.
    static Engine::Rect Union(const Engine::Rect& first, const Engine::Rect& second);
};

}  // namespace Framework::Display

ENGINE_ENUM(Framework::Display::XAnchorArgs, NA, LEFT, MIDDLE, RIGHT, STRETCH)
ENGINE_ENUM(Framework::Display::YAnchorArgs, NA, TOP, MIDDLE, BOTTOM, STRETCH)
ENGINE_ENUM(Framework::Display::XPivotArgs, LEFT, MIDDLE, RIGHT)
ENGINE_ENUM(Framework::Display::YPivotArgs, TOP, MIDDLE, BOTTOM)
