/*
 * Places a sprite in the world as a textured quad. LocalRect turns the sprite's bounds into a
 * flipped rectangle in node units; GetBounds and Render both start from it, so the reported box
 * and the drawn picture share their corners. Render hands the quad to the WorldDrawContext, which
 * projects it.
 */
#include "engine/effects/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Engine {

namespace {
// Two triangles sharing the diagonal between corners 0 and 2; Render lists its vertices around the
// quad to match.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 3, 0};
}

void SpriteRenderer::DescribeFields(Fields<SpriteRenderer>& fields) {
    fields.Add<&SpriteRenderer::_sprite>("_sprite")
        .Add<&SpriteRenderer::_color>("_color")
        .Add<&SpriteRenderer::_flipX>("_flipX")
        .Add<&SpriteRenderer::_flipY>("_flipY");
}

Rect SpriteRenderer::LocalRect() const {
    const Sprite* sprite = _sprite.Get();
    if (!sprite) return {};
    Rect area = sprite->Bounds();
    // Mirroring about the pivot, which sits on the node's origin.
    if (_flipX) area.x = -area.xMax();
    // With y from -1 to 3, the new lower edge is -3 and the area runs from -3 to 1.
    if (_flipY) area.y = -area.yMax();
    return area;
}

Bounds SpriteRenderer::GetBounds() const {
    const Node* node = GetNode();
    if (!node) return {};
    if (!_sprite) return {node->Position(), {}};
    Rect area = LocalRect();
    const Vector2 corners[4] = {
        area.Min(), {area.xMin(), area.yMax()}, area.Max(), {area.xMax(), area.yMin()}};
    // Starting from a corner keeps the node's origin out of the box unless the sprite covers it;
    // all four corners are needed because the node may be rotated.
    Bounds bounds{node->TransformPoint(corners[0]), {}};
    for (const Vector2& corner : corners) bounds.Encapsulate(node->TransformPoint(corner));
    return bounds;
}

void SpriteRenderer::Render(WorldDrawContext& context) {
    const Sprite* sprite = _sprite.Get();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture) return;
    Rect area = LocalRect();
    Rect uv = sprite->UvRect();
    // Flipping swaps which texture edge lands on which side, so the picture mirrors in place.
    float uLeft = _flipX ? uv.xMax() : uv.xMin(), uRight = _flipX ? uv.xMin() : uv.xMax();
    float vBottom = _flipY ? uv.yMax() : uv.yMin(), vTop = _flipY ? uv.yMin() : uv.yMax();
    const Node& node = *GetNode();
    Color32 color = Color32::FromColor(_color);
    const WorldVertex vertices[4] = {
        {node.TransformPoint(Vector3(area.xMin(), area.yMin(), 0)), color, {uLeft, vBottom}},
        {node.TransformPoint(Vector3(area.xMin(), area.yMax(), 0)), color, {uLeft, vTop}},
        {node.TransformPoint(Vector3(area.xMax(), area.yMax(), 0)), color, {uRight, vTop}},
        {node.TransformPoint(Vector3(area.xMax(), area.yMin(), 0)), color, {uRight, vBottom}},
    };
    // Reading SharedMaterial instead of calling GetMaterial keeps drawing from creating an own
    // copy.
    context.Submit(SharedMaterial(), texture, vertices, QUAD_INDICES);
}

}  // namespace Engine
