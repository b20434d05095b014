#pragma once
// Helpers on a node's place in the tree, on the area its content covers, and
// accessors that change one coordinate of its placement and leave the others:
//   TransformExtension::Clear(_itemsParent);   // before filling it again
//   TransformExtension::FitWithinSizes(sticker, 200, 200);  // scaled and centred in a 200 box
//   TransformExtension::SetLocalPositionX(node, 2, true);   // two units further right
//   TransformExtension::SetLocalScaleY(node, 0.5f, true);   // half as tall as it was
#include "engine/core/Math.h"

namespace Engine {
class Node;
}

namespace Framework::Utils {

class TransformExtension {
public:
    TransformExtension() = delete;

    // Destroys every child of the node at the end of the frame (they are still
    // counted as children until then); children of a node outside any scene
    // are removed and deleted at once. An absent node is skipped.
    static void Clear(Engine::Node* node);

    // --- node bounds
    // The area covered by the node and its active children, in the space of
    // `space` (null: the node's own). The node's own area is its BoundsOverride,
    // else its interface rectangle, else its sprite's rectangle, else its
    // renderer's world box divided by its world scale; empty areas are left out
    // of the union, and nothing at all gives an empty rectangle.
    static Engine::Rect GetBounds(const Engine::Node* node, const Engine::Node* space = nullptr);
    // The box around `rect`'s corners carried from one node's space into
    // another's (null stands for world space).
    static Engine::Rect LocalToLocal(const Engine::Node* from, const Engine::Node* to,
                                     const Engine::Rect& rect);
    // Scales the node evenly so its bounds fit a width × height box and moves
    // it so they are centred on the parent's origin. Empty bounds change nothing.
    static void FitWithinSizes(Engine::Node* node, float width, float height);
    // The bounds' width or height times the node's local scale on that axis.
    static float GetWidth(const Engine::Node* node);
    static float GetHeight(const Engine::Node* node);
    // Scales the node on one axis so it measures `value` there (or its width
    // plus `value` when additive); a node narrower than 0.001 gets scale 0.
    static void SetWidth(Engine::Node* node, float value, bool additive);
    static void SetHeight(Engine::Node* node, float value, bool additive);

    // --- one coordinate of the placement. With `additive` the value is added to the
    // current one (positions, angles), with `multiply` the current one is multiplied
    // by it (scales); otherwise it replaces it. Angles are in degrees. A null node is
    // skipped.
    static void SetLocalPositionX(Engine::Node* node, float x, bool additive = false);
    static void SetLocalPositionY(Engine::Node* node, float y, bool additive = false);
    static void SetLocalPositionZ(Engine::Node* node, float z, bool additive = false);
    static void SetPositionX(Engine::Node* node, float x, bool additive = false);  // world
    static void SetPositionY(Engine::Node* node, float y, bool additive = false);  // world
    static void SetPositionZ(Engine::Node* node, float z, bool additive = false);  // world
    static void SetLocalEulerAngleX(Engine::Node* node, float x, bool additive = false);
    static void SetLocalEulerAngleY(Engine::Node* node, float y, bool additive = false);
    static void SetLocalEulerAngleZ(Engine::Node* node, float z, bool additive = false);
    static void SetEulerAngleZ(Engine::Node* node, float z, bool additive = false);  // world
    static void SetLocalScaleX(Engine::Node* node, float x, bool multiply = false);
    static void SetLocalScaleY(Engine::Node* node, float y, bool multiply = false);
    static void SetLocalScaleZ(Engine::Node* node, float z, bool multiply = false);
};

}  // namespace Framework::Utils
