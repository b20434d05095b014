#pragma once
// Helpers on a node's place in the tree, and on the area its content covers.
//   TransformExtension::Clear(_itemsParent);   // before filling it again
//   TransformExtension::FitWithinSizes(sticker, 200, 200);  // scaled and centred in a 200 box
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
};

}  // namespace Framework::Utils
