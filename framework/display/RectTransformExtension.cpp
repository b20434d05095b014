/*
 * Reads and writes single components of a rectangle's position, size delta, edge offsets, anchors
 * and pivot. Most setters replace one half of an x/y pair, reading the other half from the
 * rectangle and handing it back, so nothing is kept here between calls. The edge accessors turn
 * offsets into inward insets by flipping the sign at the top and right. The last two methods work
 * in world space, one comparing boxes from RectExtension and the other finding a rectangle's
 * middle.
 */
#include "framework/display/RectTransformExtension.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectExtension.h"

namespace Framework::Display {

Engine::Vector2 RectTransformExtension::GetAnchored(const Engine::RectTransform& rect) {
    return rect.AnchoredPosition();
}

void RectTransformExtension::SetAnchored(Engine::RectTransform& rect, float x, float y) {
    rect.SetAnchoredPosition({x, y});
}

float RectTransformExtension::GetAnchoredX(const Engine::RectTransform& rect) {
    return rect.AnchoredPosition().x;
}

// Goes through the per-axis setter, so unlike the size and anchor setters it needs no read of the
// other coordinate.
void RectTransformExtension::SetAnchoredX(Engine::RectTransform& rect, float x) {
    rect.SetAnchoredAxis(Engine::RectAxis::Horizontal, x);
}

float RectTransformExtension::GetAnchoredY(const Engine::RectTransform& rect) {
    return rect.AnchoredPosition().y;
}

void RectTransformExtension::SetAnchoredY(Engine::RectTransform& rect, float y) {
    rect.SetAnchoredAxis(Engine::RectAxis::Vertical, y);
}

// Equals the visible size only where the anchors coincide. Between anchors 0 and 1 in a parent 400
// wide, a rectangle 360 wide reports -40.
Engine::Vector2 RectTransformExtension::GetSize(const Engine::RectTransform& rect) {
    return rect.SizeDelta();
}

void RectTransformExtension::SetSize(Engine::RectTransform& rect, float x, float y) {
    rect.SetSizeDelta({x, y});
}

float RectTransformExtension::GetSizeWidth(const Engine::RectTransform& rect) {
    return rect.SizeDelta().x;
}

void RectTransformExtension::SetSizeWidth(Engine::RectTransform& rect, float width) {
    rect.SetSizeDelta({width, rect.SizeDelta().y});
}

float RectTransformExtension::GetSizeHeight(const Engine::RectTransform& rect) {
    return rect.SizeDelta().y;
}

void RectTransformExtension::SetSizeHeight(Engine::RectTransform& rect, float height) {
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

// The upper-right offset grows upwards, away from the rectangle's middle, so it is negated to
// count inwards: an offset of -20 reads as an inset of 20. SetRectTop negates again, so a value
// read here can be written back unchanged.
float RectTransformExtension::GetRectTop(const Engine::RectTransform& rect) {
    return -rect.OffsetMax().y;
}

void RectTransformExtension::SetRectTop(Engine::RectTransform& rect, float inset) {
    rect.SetOffsetMax({rect.OffsetMax().x, -inset});
}

// No sign change at the bottom or left: the lower-left offset already grows towards the inside.
float RectTransformExtension::GetRectBottom(const Engine::RectTransform& rect) {
    return rect.OffsetMin().y;
}

void RectTransformExtension::SetRectBottom(Engine::RectTransform& rect, float inset) {
    rect.SetOffsetMin({rect.OffsetMin().x, inset});
}

float RectTransformExtension::GetRectLeft(const Engine::RectTransform& rect) {
    return rect.OffsetMin().x;
}

void RectTransformExtension::SetRectLeft(Engine::RectTransform& rect, float inset) {
    rect.SetOffsetMin({inset, rect.OffsetMin().y});
}

// Negated like the top edge, since a positive x offset pushes the right edge outwards.
float RectTransformExtension::GetRectRight(const Engine::RectTransform& rect) {
    return -rect.OffsetMax().x;
}

void RectTransformExtension::SetRectRight(Engine::RectTransform& rect, float inset) {
    rect.SetOffsetMax({-inset, rect.OffsetMax().y});
}

float RectTransformExtension::GetAnchorMinX(const Engine::RectTransform& rect) {
    return rect.AnchorMin().x;
}

void RectTransformExtension::SetAnchorMinX(Engine::RectTransform& rect, float x) {
    rect.SetAnchorMin({x, rect.AnchorMin().y});
}

float RectTransformExtension::GetAnchorMinY(const Engine::RectTransform& rect) {
    return rect.AnchorMin().y;
}

void RectTransformExtension::SetAnchorMinY(Engine::RectTransform& rect, float y) {
    rect.SetAnchorMin({rect.AnchorMin().x, y});
}

float RectTransformExtension::GetAnchorMaxX(const Engine::RectTransform& rect) {
    return rect.AnchorMax().x;
}

void RectTransformExtension::SetAnchorMaxX(Engine::RectTransform& rect, float x) {
    rect.SetAnchorMax({x, rect.AnchorMax().y});
}

float RectTransformExtension::GetAnchorMaxY(const Engine::RectTransform& rect) {
    return rect.AnchorMax().y;
}

void RectTransformExtension::SetAnchorMaxY(Engine::RectTransform& rect, float y) {
    rect.SetAnchorMax({rect.AnchorMax().x, y});
}

float RectTransformExtension::GetPivotX(const Engine::RectTransform& rect) {
    return rect.Pivot().x;
}

void RectTransformExtension::SetPivotX(Engine::RectTransform& rect, float x) {
    rect.SetPivot({x, rect.Pivot().y});
}

float RectTransformExtension::GetPivotY(const Engine::RectTransform& rect) {
    return rect.Pivot().y;
}

void RectTransformExtension::SetPivotY(Engine::RectTransform& rect, float y) {
    rect.SetPivot({rect.Pivot().x, y});
}

// Compares axis-aligned boxes, so two rotated rectangles can overlap here while their visible
// shapes stay apart.
bool RectTransformExtension::Overlaps(const Engine::RectTransform& a, const Engine::RectTransform& b) {
    const Engine::Rect boxA = RectExtension::GetWorldPositionedRect(a);
    const Engine::Rect boxB = RectExtension::GetWorldPositionedRect(b);
    // The boxes must cross on both axes. The strict comparisons leave out mere contact: x ranges 0
    // to 100 and 100 to 200 fail because 100 < 100 is false.
    return boxA.xMin() < boxB.xMax() && boxB.xMin() < boxA.xMax() && boxA.yMin() < boxB.yMax() &&
           boxB.yMin() < boxA.yMax();
}

Engine::Vector3 RectTransformExtension::GetPositionWithPivotOffset(const Engine::RectTransform& rect) {
    const Engine::Rect area = rect.GetRect();
    const Engine::Vector2 pivot = rect.Pivot();
    const Engine::Vector3 position = rect.GetNode()->Position();
    // The pivot's distance from 0.5, times the size, is how far the position lies from the middle.
    // With width 200, pivot x 0 and position x 50 the result is 50 - 200 * -0.5 = 150; a pivot of
    // 0.5 leaves the position as it is. Depth is passed through.
    return {position.x - area.width * (pivot.x - 0.5f), position.y - area.height * (pivot.y - 0.5f),
            position.z};
}

}  // namespace Framework::Display
