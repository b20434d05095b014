#pragma once
// Helpers on a node's place in the tree.
//   TransformExtension::Clear(_itemsParent);   // before filling it again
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
};

}  // namespace Framework::Utils
