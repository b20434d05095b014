#pragma once
// Accessors that read or write one component of an interface rectangle, for
// tweens, binders and levels that animate or set a single value:
//   RectTransformExtension::SetAnchoredX(*rect, 120);   // y, size, anchors untouched
//   RectTransformExtension::SetRectTop(*rect, 20);      // top edge 20 inside its anchor
// "Size" here is the size delta (the size beyond the anchors' span); the
// insets (Rect…) are positive inwards, so a negative one moves an edge out.
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Framework::Display {

class RectTransformExtension {
public:
    RectTransformExtension() = delete;

    static Engine::Vector2 GetAnchored(const Engine::RectTransform& rect);
    static void SetAnchored(Engine::RectTransform& rect, float x, float y);
    static float GetAnchoredX(const Engine::RectTransform& rect);
    static void SetAnchoredX(Engine::RectTransform& rect, float x);
    static float GetAnchoredY(const Engine::RectTransform& rect);
    static void SetAnchoredY(Engine::RectTransform& rect, float y);

    static Engine::Vector2 GetSize(const Engine::RectTransform& rect);
    static void SetSize(Engine::RectTransform& rect, float x, float y);
    static float GetSizeWidth(const Engine::RectTransform& rect);
    static void SetSizeWidth(Engine::RectTransform& rect, float width);
    static float GetSizeHeight(const Engine::RectTransform& rect);
    static void SetSizeHeight(Engine::RectTransform& rect, float height);

    static float GetRectTop(const Engine::RectTransform& rect);
    static void SetRectTop(Engine::RectTransform& rect, float inset);
    static float GetRectBottom(const Engine::RectTransform& rect);
    static void SetRectBottom(Engine::RectTransform& rect, float inset);
    static float GetRectLeft(const Engine::RectTransform& rect);
    static void SetRectLeft(Engine::RectTransform& rect, float inset);
    static float GetRectRight(const Engine::RectTransform& rect);
    static void SetRectRight(Engine::RectTransform& rect, float inset);

    static float GetAnchorMinX(const Engine::RectTransform& rect);
    static void SetAnchorMinX(Engine::RectTransform& rect, float x);
    static float GetAnchorMinY(const Engine::RectTransform& rect);
    static void SetAnchorMinY(Engine::RectTransform& rect, float y);
    static float GetAnchorMaxX(const Engine::RectTransform& rect);
    static void SetAnchorMaxX(Engine::RectTransform& rect, float x);
    static float GetAnchorMaxY(const Engine::RectTransform& rect);
    static void SetAnchorMaxY(Engine::RectTransform& rect, float y);

    static float GetPivotX(const Engine::RectTransform& rect);
    static void SetPivotX(Engine::RectTransform& rect, float x);
    static float GetPivotY(const Engine::RectTransform& rect);
    static void SetPivotY(Engine::RectTransform& rect, float y);

    // Whether the world boxes around the two rectangles' corners share an
    // area; boxes that only touch along an edge or at a corner do not overlap.
    static bool Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b);

    // The node's world position moved from the pivot to the middle of the
    // rectangle by its own (unscaled) width and height: the world centre of an
    // unscaled rectangle.
    static Engine::Vector3 GetPositionWithPivotOffset(const Engine::RectTransform& rect);
};

}  // namespace Framework::Display
