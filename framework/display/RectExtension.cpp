/*
 * Stateless helpers that snap a rectangle's anchors or pivot to a side and derive plain boxes from
 * it. The enum choices are first turned into fractions of an axis, 0 at the left or bottom and 1
 * at the right or top, and then written one axis at a time with the other axis passed back
 * unchanged. The world-space helpers come in two kinds: ToWorldRect builds its box from the pivot
 * position and unscaled size, GetWorldPositionedRect from the actual corners.
 */
#include "framework/display/RectExtension.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Framework::Display {

namespace {
// Anchor skips NA and resolves STRETCH itself, so of its choices only MIDDLE reaches the default.
float AnchorOf(XAnchorArgs x) {
    switch (x) {
        case XAnchorArgs::LEFT:
            return 0;
        case XAnchorArgs::RIGHT:
            return 1;
        default:
            return 0.5f;
    }
}
float AnchorOf(YAnchorArgs y) {
    switch (y) {
        case YAnchorArgs::TOP:
            return 1;
        case YAnchorArgs::BOTTOM:
            return 0;
        default:
            return 0.5f;
    }
}
float PivotOf(XPivotArgs x) {
    return x == XPivotArgs::LEFT ? 0.0f : x == XPivotArgs::RIGHT ? 1.0f : 0.5f;
}
float PivotOf(YPivotArgs y) {
    return y == YPivotArgs::TOP ? 1.0f : y == YPivotArgs::BOTTOM ? 0.0f : 0.5f;
}
}  // namespace

void RectExtension::Anchor(Engine::RectTransform& rect, XAnchorArgs x, YAnchorArgs y) {
    if (x != XAnchorArgs::NA) {
        // Read before the anchors move: the width follows them.
        const float width = rect.GetRect().width;
        // Width is the anchors' span plus the size delta. In a parent 400 wide, anchors 0 and 1
        // with delta -100 give 300; snapped to LEFT both anchors become 0, the span vanishes and
        // the delta must be 300 to keep that width.
        const bool stretch = x == XAnchorArgs::STRETCH;
        const float from = stretch ? 0 : AnchorOf(x), to = stretch ? 1 : AnchorOf(x);
        rect.SetAnchorMin({from, rect.AnchorMin().y});
        rect.SetAnchorMax({to, rect.AnchorMax().y});
        rect.SetSizeDelta({stretch ? 0 : width, rect.SizeDelta().y});
    }
    if (y != YAnchorArgs::NA) {
        const float height = rect.GetRect().height;
        const bool stretch = y == YAnchorArgs::STRETCH;
        const float from = stretch ? 0 : AnchorOf(y), to = stretch ? 1 : AnchorOf(y);
        rect.SetAnchorMin({rect.AnchorMin().x, from});
        rect.SetAnchorMax({rect.AnchorMax().x, to});
        rect.SetSizeDelta({rect.SizeDelta().x, stretch ? 0 : height});
    }
}

void RectExtension::Pivot(Engine::RectTransform& rect, XPivotArgs x, YPivotArgs y) {
    rect.SetPivot({PivotOf(x), PivotOf(y)});
}

void RectExtension::PivotX(Engine::RectTransform& rect, XPivotArgs x) {
    rect.SetPivot({PivotOf(x), rect.Pivot().y});
}

void RectExtension::PivotY(Engine::RectTransform& rect, YPivotArgs y) {
    rect.SetPivot({rect.Pivot().x, PivotOf(y)});
}

void RectExtension::SetSizeDelta(Engine::RectTransform& rect) {
    rect.SetSizeDelta(rect.GetRect().Size());
}

float RectExtension::GetLeft(const Engine::RectTransform& rect) {
    return rect.OffsetMin().x;
}

float RectExtension::GetBottom(const Engine::RectTransform& rect) {
    return rect.OffsetMin().y;
}

float RectExtension::GetRight(const Engine::RectTransform& rect) {
    return rect.OffsetMax().x;
}

float RectExtension::GetTop(const Engine::RectTransform& rect) {
    return rect.OffsetMax().y;
}

void RectExtension::SetLeftRight(Engine::RectTransform& rect, float value) {
    rect.SetOffsetMin({value, rect.OffsetMin().y});
}

void RectExtension::SetTopBottom(Engine::RectTransform& rect, float value) {
    rect.SetOffsetMax({rect.OffsetMax().x, value});
}

// The extra space is added before the pivot is applied, so it grows the box around the pivot. A
// width of 200 plus 20 with pivot x 0.5 at world x 50 starts at 50 - 110 = -60; with pivot x 0 it
// would start at 50 and grow only rightwards.
Engine::Rect RectExtension::ToWorldRect(const Engine::RectTransform& rect, Engine::Vector2 extraSpace) {
    const Engine::Vector2 size = rect.GetRect().Size() + extraSpace;
    const Engine::Vector2 origin =
        rect.GetNode()->Position().XY() - Engine::Vector2::Scale(size, rect.Pivot());
    return {origin.x, origin.y, size.x, size.y};
}

Engine::Rect RectExtension::ToWorldRect(const Engine::RectTransform& rect,
                                        const Engine::RectTransform& viewport) {
    Engine::Rect world = ToWorldRect(rect);
    // A content 500 high in a viewport 300 high moves up by 200; a content shorter than the
    // viewport moves down instead.
    world.y += world.height - viewport.GetRect().height;
    return world;
}

Engine::Rect RectExtension::GetWorldPositionedRect(const Engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    // Seeded from a real corner rather than zero, which would stretch the box to the world origin.
    // Taking the minimum and maximum over the corners makes their order irrelevant and also covers
    // rotated rectangles.
    Engine::Vector2 min = corners[0].XY(), max = corners[0].XY();
    for (const Engine::Vector3& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Any gap between the two is included: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. An
// empty rectangle still counts by its position.
Engine::Rect RectExtension::Union(const Engine::Rect& first, const Engine::Rect& second) {
    const float xMin = std::min(first.xMin(), second.xMin()), yMin = std::min(first.yMin(), second.yMin());
    const float xMax = std::max(first.xMax(), second.xMax()), yMax = std::max(first.yMax(), second.yMax());
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Framework::Display
