/*
 * Measures and places scene nodes. GetBounds walks the active subtree through BoundsIn, which
 * carries each node's OwnBounds into one common space with LocalToLocal and joins the results that
 * have an area. FitWithinSizes and the width and height functions build on that measurement, so
 * their results depend on the children as well as on the node. The one-coordinate setters read a
 * whole vector, change one part and write it back. Measurements are not cached, so each call walks
 * the subtree again.
 */
#include "framework/utils/TransformExtension.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/BoundsOverride.h"

namespace Framework::Utils {

void TransformExtension::Clear(Engine::Node* node) {
    if (!node) return;
    if (Engine::Scene* scene = node->GetScene()) {
        // The children are copied to a separate list so that the loop calling Destroy does not
        // walk the node's own child list while the scene works on it.
        std::vector<Engine::Node*> children;
        children.reserve(node->ChildCount());
        for (const auto& child : node->Children()) children.push_back(child.get());
        for (Engine::Node* child : children) scene->Destroy(child);
        // Must not fall through: destroyed children still count until the frame ends, so the loop
        // below would detach nodes already handed to the scene.
        return;
    }
    while (node->ChildCount() > 0) node->Child(node->ChildCount() - 1)->Detach();
}

// --- node bounds

namespace {

// Both sides must be positive, so a 100 by 0 line counts as empty and takes no part in a union.
bool HasArea(const Engine::Rect& rect) {
    return rect.width > 0 && rect.height > 0;
}

// Spans from 0 to 10 and from 5 to 20 join into 0 to 20. Callers leave empty rectangles out first,
// because an empty one at the origin would stretch the result to reach it.
Engine::Rect Union(const Engine::Rect& first, const Engine::Rect& second) {
    const float xMin = std::min(first.xMin(), second.xMin()), yMin = std::min(first.yMin(), second.yMin());
    const float xMax = std::max(first.xMax(), second.xMax()), yMax = std::max(first.yMax(), second.yMax());
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// The node's own area in its own units, before its children are added.
Engine::Rect OwnBounds(const Engine::Node& node) {
    // The first source found wins even when its rectangle is empty: a zero-sized BoundsOverride
    // hides the node's own sprite, but its children are still measured.
    if (const auto* authored = node.GetComponent<BoundsOverride>()) return authored->rect;
    if (const auto* rect = node.GetComponent<Engine::RectTransform>()) return rect->GetRect();
    if (const auto* spriteRenderer = node.GetComponent<Engine::SpriteRenderer>()) {
        // A sprite renderer without a sprite does not end the search; the world renderer is tried
        // next.
        if (const Engine::Sprite* sprite = spriteRenderer->GetSprite()) return sprite->Bounds();
    }
    if (const auto* renderer = node.GetComponent<Engine::WorldRenderer>()) {
        const Engine::Bounds box = renderer->GetBounds();
        const Engine::Vector3 scale = node.LossyScale();
        const Engine::Vector3 min = box.Min();
        return {min.x / scale.x, min.y / scale.y, box.size.x / scale.x, box.size.y / scale.y};
    }
    return {};
}

// The target space stays the same all the way down the recursion. Each rectangle is therefore
// boxed once, straight into that space; boxing it again at each rotated level would make the
// result grow.
Engine::Rect BoundsIn(const Engine::Node& node, const Engine::Node& space) {
    const Engine::Rect own = TransformExtension::LocalToLocal(&node, &space, OwnBounds(node));
    // Tells "nothing measured yet" apart from a real rectangle, so the first child with an area
    // replaces the empty default instead of being joined with it.
    bool found = HasArea(own);
    Engine::Rect bounds = found ? own : Engine::Rect();
    for (const auto& child : node.Children()) {
        // An inactive child drops out with its whole subtree. The node the walk starts from is not
        // tested, so an inactive node can still be measured.
        if (!child->ActiveSelf()) continue;
        const Engine::Rect childBounds = BoundsIn(*child, space);
        if (!HasArea(childBounds)) continue;
        bounds = found ? Union(bounds, childBounds) : childBounds;
        found = true;
    }
    return bounds;
}

// Scales the node on x (axis 0) or y (axis 1). The bounds are already in the
// node's own unscaled units, so they are what the local scale multiplies:
// dividing them by the world scale as well would make a second call with the
// same value scale the node again.
void SetAxisSize(Engine::Node* node, int axis, float value, bool additive) {
    if (!node) return;
    const Engine::Rect bounds = TransformExtension::GetBounds(node);
    const float size = axis == 0 ? bounds.width : bounds.height;
    // A size of 50 and a value of 100 give 2, or (50 + 100) / 50 = 3 when additive. A size near
    // zero gives 0, since dividing by it would produce a huge or infinite scale.
    const float factor = std::fabs(size) < 0.001f ? 0.0f : (additive ? size + value : value) / size;
    Engine::Vector3 scale = node->LocalScale();
    (axis == 0 ? scale.x : scale.y) = factor;
    node->SetLocalScale(scale);
}

}  // namespace

// --- one coordinate of the placement

namespace {

float Combined(float current, float value, bool additive) {
    return additive ? current + value : value;
}

// A current scale of 2 with a value of 0.5 gives 1 when multiplying and 0.5 when replacing.
float Scaled(float current, float value, bool multiply) {
    return multiply ? current * value : value;
}

}  // namespace

Engine::Rect TransformExtension::GetBounds(const Engine::Node* node, const Engine::Node* space) {
    if (!node) return {};
    // Null means the node's own space here, whereas in LocalToLocal it means world space, so a
    // null must not be passed on unchanged.
    return BoundsIn(*node, space ? *space : *node);
}

Engine::Rect TransformExtension::LocalToLocal(const Engine::Node* from, const Engine::Node* to,
                                              const Engine::Rect& rect) {
    // Skips the trip through world space, which would add rounding error and change nothing else.
    if (from == to) return rect;
    // All four corners are needed because under rotation any of them can become the outermost: a
    // 10 by 10 square turned by 45 degrees needs a box about 14.14 wide.
    const Engine::Vector3 corners[4] = {{rect.xMin(), rect.yMin(), 0},
                                        {rect.xMin(), rect.yMax(), 0},
                                        {rect.xMax(), rect.yMax(), 0},
                                        {rect.xMax(), rect.yMin(), 0}};
    Engine::Vector2 min, max;
    for (int i = 0; i < 4; ++i) {
        Engine::Vector3 point = from ? from->TransformPoint(corners[i]) : corners[i];
        if (to) point = to->InverseTransformPoint(point);
        // The first corner seeds both ends; starting from zero would pull the origin into every
        // box.
        if (i == 0) {
            min = max = point.XY();
        } else {
            min = {std::min(min.x, point.x), std::min(min.y, point.y)};
            max = {std::max(max.x, point.x), std::max(max.y, point.y)};
        }
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void TransformExtension::FitWithinSizes(Engine::Node* node, float width, float height) {
    if (!node) return;
    const Engine::Rect bounds = GetBounds(node);
    if (!HasArea(bounds)) return;
    // The smaller ratio makes both sides fit: bounds of 400 by 100 in a 200 by 200 box give
    // min(0.5, 2) = 0.5, so the content measures 200 by 50.
    const float scale = std::min(width / bounds.width, height / bounds.height);
    const Engine::Vector2 centre = bounds.Center();
    node->SetLocalScale({scale, scale, scale});
    // The centre is in unscaled units, so it is scaled before being cancelled: a centre at x 10
    // with scale 0.5 puts the node at x -5. The local z is reset to 0.
    node->SetLocalPosition({-centre.x * scale, -centre.y * scale, 0});
}

float TransformExtension::GetWidth(const Engine::Node* node) {
    // Bounds 50 wide with a local scale of 2 give 100. The parents' scales are not counted, and a
    // negative local scale gives a negative width.
    return node ? GetBounds(node).width * node->LocalScale().x : 0;
}

float TransformExtension::GetHeight(const Engine::Node* node) {
    return node ? GetBounds(node).height * node->LocalScale().y : 0;
}

void TransformExtension::SetWidth(Engine::Node* node, float value, bool additive) {
    SetAxisSize(node, 0, value, additive);
}

void TransformExtension::SetHeight(Engine::Node* node, float value, bool additive) {
    SetAxisSize(node, 1, value, additive);
}

void TransformExtension::SetLocalPositionX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.x = Combined(position.x, x, additive);
    node->SetLocalPosition(position);
}

void TransformExtension::SetLocalPositionY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.y = Combined(position.y, y, additive);
    node->SetLocalPosition(position);
}

void TransformExtension::SetLocalPositionZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.z = Combined(position.z, z, additive);
    node->SetLocalPosition(position);
}

// Works on the world position: under an unrotated, unscaled parent at x 10, setting 12 leaves the
// node at local x 2.
void TransformExtension::SetPositionX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.x = Combined(position.x, x, additive);
    node->SetPosition(position);
}

void TransformExtension::SetPositionY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.y = Combined(position.y, y, additive);
    node->SetPosition(position);
}

void TransformExtension::SetPositionZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.z = Combined(position.z, z, additive);
    node->SetPosition(position);
}

void TransformExtension::SetLocalEulerAngleX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.x = Combined(angles.x, x, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetLocalEulerAngleY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.y = Combined(angles.y, y, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetLocalEulerAngleZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.z = Combined(angles.z, z, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetEulerAngleZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->EulerAngles();
    angles.z = Combined(angles.z, z, additive);
    node->SetEulerAngles(angles);
}

void TransformExtension::SetLocalScaleX(Engine::Node* node, float x, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.x = Scaled(scale.x, x, multiply);
    node->SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleY(Engine::Node* node, float y, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.y = Scaled(scale.y, y, multiply);
    node->SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleZ(Engine::Node* node, float z, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.z = Scaled(scale.z, z, multiply);
    node->SetLocalScale(scale);
}

}  // namespace Framework::Utils
