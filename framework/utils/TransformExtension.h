#pragma once
// Helpers on a node's place in the tree, and accessors that change one coordinate of
// its placement and leave the others as they are:
//   TransformExtension::Clear(_itemsParent);   // before filling it again
//   TransformExtension::SetLocalPositionX(node, 2, true);   // two units further right
//   TransformExtension::SetLocalScaleY(node, 0.5f, true);   // half as tall as it was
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
